/*
 * Lists the pending tour-drop follow-up emails in a grid. Choosing a row fills the hidden txtID
 * with the entry's id, fills To with its email, and fills Subject and Body with a ready-made
 * message built from the row's contact and the configured sender. Send requires To, Subject, Body
 * and a chosen entry; it mails through core::SendMailAs and then records the entry with
 * markDropEmailSent. It then empties the fields and reloads the grid. The body is shown with plain
 * line breaks and converted to CR LF for sending and storing.
 */
#include "customers/FrmEmailManager.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Mail.h"
#include "core/ScreenWidgets.h"
#include "customers/FollowUpMail.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

namespace {

// These column indexes follow the order of the header list in LoadDropGrid: Contact 5, Email 6,
// TourDropID 7, TourID 8.
constexpr int kColumns = 9;
constexpr int colContact = 5;
constexpr int colEmail = 6;
constexpr int colDropID = 7;
constexpr int colTourID = 8;

} // namespace

FrmEmailManager::FrmEmailManager()
    : Screen("frmEmailManager")
{
    // The grid and text boxes get their parent from the page layout. Only txtID, which is in no
    // layout, is given its parent by hand.
    vsfgTours = core::named(new platform::Grid, "vsfgTours");
    vsfgTours->setSelectionByRow(true);
    vsfgTours->setMinimumHeight(platform::twips(2400));
    txtID = core::textBox("txtID");
    txtID->setParent(this);
    txtID->hide();
    txtTo = core::selectAllBox("txtTo");
    txtSubject = core::selectAllBox("txtSubject");
    txtBody = core::named(new QPlainTextEdit, "txtBody");
    // Tab moves the focus out of the body instead of typing a tab character.
    txtBody->setTabChangesFocus(true);
    txtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBody->setMinimumHeight(platform::twips(3000));
    btnSend = core::button("btnSend", "Send Email");
    btnExit = core::button("btnExit", "Exit");

    auto* fields = new QGridLayout;
    fields->addWidget(core::rightLabel("To:"), 0, 0);
    fields->addWidget(txtTo, 0, 1);
    fields->addWidget(core::rightLabel("Subject:"), 1, 0);
    fields->addWidget(txtSubject, 1, 1);
    fields->addWidget(core::rightLabel("Body"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(txtBody, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSend);
    buttons->addWidget(btnExit);
    auto* page = new QVBoxLayout(this);
    // Stretch factor 1 gives the grid the extra height when the window grows.
    page->addWidget(vsfgTours, 1);
    page->addLayout(fields);
    page->addLayout(buttons);
    setCaption("Tour Drop Emails");

    QWidget* order[] = {vsfgTours, txtTo, txtSubject, txtBody, btnSend, btnExit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    handle(vsfgTours, &platform::Grid::rowColChange, [this] { vsfgTours_AfterRowColChange(); });
    handle(btnSend, &QPushButton::clicked, [this] { btnSend_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmEmailManager::Form_Load()
{
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(11000), platform::twips(9600));
    core::guarded([this] { LoadDropGrid(); });
}

void FrmEmailManager::LoadDropGrid()
{
    platform::Grid* g = vsfgTours;
    // The entries are read before redraw is turned off.
    const std::vector<DropEntry> entries = pendingDropEmails();
    g->setRedraw(false);
    g->setRows(0);
    // The fixed row is dropped while clearing; the new header is added and frozen again at the
    // end.
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(kColumns);
    g->addItem(QStringList{"Customer", "Tour", "Drop Date", "Tour Status", "Email Status", "Contact", "Email",
                           "TourDropID", "TourID"});
    for (const DropEntry& e : entries)
        g->addItem(QStringList{e.customerName, e.tourName,
                               e.dropDate.isValid() ? platform::FormatGeneralDate(e.dropDate) : QString(),
                               e.tourStatus, e.status, e.contact, e.email, QString::number(e.id), e.tourId});
    g->setAllAlignment(Qt::AlignCenter);
    // The two key columns are hidden, so autoSize stops at the Email column.
    g->setColHidden(colDropID, true);
    g->setColHidden(colTourID, true);
    g->autoSize(0, colEmail);
    g->setFixedRows(1);
    g->setRedraw(true);
}

void FrmEmailManager::vsfgTours_AfterRowColChange()
{
    const int r = vsfgTours->row();
    // Ignores the header and any position past the last row. For example, with fixedRows 1, row 0
    // does nothing.
    if (r < vsfgTours->fixedRows() || r >= vsfgTours->rows())
        return;
    // The entry's id is kept in the hidden box; Send reads it to record the message.
    txtID->setText(vsfgTours->textMatrix(r, colDropID));
    txtTo->setText(vsfgTours->textMatrix(r, colEmail));
    txtSubject->setText(kFollowUpSubject);
    // Shown with plain line breaks; sent and stored with CR LF (bodyText).
    QString body = followUpBody(vsfgTours->textMatrix(r, colContact), FollowUpSender::fromSettings());
    // Converts the built body's CR LF to plain line breaks for the editor.
    body.replace("\r\n", "\n");
    txtBody->setPlainText(body);
}

QString FrmEmailManager::bodyText() const
{
    QString body = txtBody->toPlainText();
    // CR LF is folded to LF first, so existing pairs do not become CR CR LF. For example,
    // "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
    body.replace("\r\n", "\n");
    body.replace("\n", "\r\n");
    return body;
}

void FrmEmailManager::btnSend_Click()
{
    platform::Hourglass wait;
    const QString body = bodyText();
    // The body is checked after conversion. A body of only line breaks is not empty.
    if (txtTo->text().isEmpty() || txtSubject->text().isEmpty() || body.isEmpty()) {
        platform::MsgBox("You must enter a To, Subject and Body before sending.",
                         "To, Subject, and Body Required");
        return;
    }
    // Without an entry the message could not be recorded as sent: it is not sent at all.
    const auto id = core::idFromText(txtID->text());
    if (!id) {
        platform::MsgBox("Choose a tour from the list before sending.", "No Tour Chosen");
        return;
    }
    const FollowUpSender sender = FollowUpSender::fromSettings();
    // On a failed send nothing is recorded, and the fields keep their text.
    if (!core::SendMailAs(sender.name, sender.address, txtTo->text(), txtSubject->text(), body)) {
        // The server and user name tell what failed; the password is never shown.
        platform::MsgBox("Error sending email.\r\n" + gEmailServer + " " + gEmailServerUser, "Error");
        return;
    }
    // Recorded only after a successful send, with the CR LF body exactly as sent.
    markDropEmailSent(*id, txtTo->text(), txtSubject->text(), body);
    txtID->clear();
    txtTo->clear();
    txtBody->clear();
    txtSubject->clear();
    LoadDropGrid();
}

void FrmEmailManager::btnExit_Click()
{
    Unload();
}

} // namespace customers
