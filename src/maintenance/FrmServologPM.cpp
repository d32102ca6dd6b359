/*
 * Builds the Servolog PM screen: a date picker, a Create Tickets button and a three-column grid of
 * the tickets created. After a Yes to the confirmation, Run passes today to testPmRules, which
 * calls back once per firing; each call writes a ticket through a FiringWriter for the current
 * user, mails it, and appends a bus, action and ticket row to the grid. FormatGrid is applied
 * again when the run ends, whether or not it finished.
 */
#include "maintenance/FrmServologPM.h"

#include "core/Globals.h"
#include "core/MaintenanceNotices.h"
#include "core/ScreenWidgets.h"
#include "maintenance/Clock.h"
#include "maintenance/ServologStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"

#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace maintenance {

using namespace core;

FrmServologPM::FrmServologPM()
    : Screen("frmServologPM")
{
    SetupControls();
    setCaption("Servolog PM");
}

void FrmServologPM::SetupControls()
{
    Label1 = labelAt(this, "Label1", "Date", 120, 165, 600, 285);
    dtDate = placeAt(datePicker("dtDate", "Date"), this, 720, 120, 1695, 315);
    btnExecute = placeAt(button("btnExecute", "Create Tickets"), this, 2640, 90, 1575, 375);
    btnExit = placeAt(button("btnExit", "Exit"), this, 4320, 90, 1215, 375);
    vsfgTickets = placeAt(named(new platform::Grid, "vsfgTickets"), this, 120, 600, 5415, 5160);
    handle(btnExecute, &QPushButton::clicked, [this] { btnExecute_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmServologPM::Form_Load()
{
    // The sub-window keeps its frame allowance and gets a client area of 5655 x 5880 twips.
    if (QMdiSubWindow* w = subWindow())
        w->resize(w->size() - size() + QSize(platform::twips(5655), platform::twips(5880)));
    dtDate->setDate(today());
    vsfgTickets->setRows(0);
    vsfgTickets->setCols(3);
    // Row 0 is the header; FormatGrid makes it fixed, and Run appends ticket rows below it.
    vsfgTickets->addItem(QStringList{"Bus Name", "Action", "Ticket ID"});
    FormatGrid();
}

void FrmServologPM::FormatGrid()
{
    for (int c = 0; c < 3; ++c) {
        vsfgTickets->setColAlignment(c, Qt::AlignCenter);
        vsfgTickets->setFixedAlignment(c, Qt::AlignCenter);
    }
    // Columns 0 to 2 are fitted to their contents, which is why the formatting is run again after
    // rows are added.
    vsfgTickets->autoSize(0, 2);
    vsfgTickets->setFixedRows(1);
    vsfgTickets->setFixedCols(0);
}

void FrmServologPM::btnExecute_Click()
{
    if (platform::MsgBox("This will generate Servolog Tickets for each bus that needs maintenance. Are you sure "
                         "you want to continue?",
                         "Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    platform::Hourglass wait;
    // A run that stops on a failure still leaves its lines formatted.
    struct Format {
        FrmServologPM* screen;
        ~Format() { screen->FormatGrid(); }
    } format{this};
    Run();
}

void FrmServologPM::Run()
{
    // The picker is not read: the run tests and stamps with today.
    const QDate day = today();
    FiringWriter writer(gUsername);
    testPmRules(day, [&](const PmWorkingRow& row, const PmFiring& firing) {
        // write returns the new ticket's id, which is both shown in the grid and used for the
        // email.
        const QString ticket = QString::number(writer.write(row, firing, day, now()));
        // Mailed once the ticket and its values are stored together.
        SendServologTicketEmail(ticket, true);
        vsfgTickets->addItem(QStringList{row.busName, firing.action, ticket});
    });
}

void FrmServologPM::btnExit_Click()
{
    Unload();
}

} // namespace maintenance
