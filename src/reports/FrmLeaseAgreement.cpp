/*
 * Runs the lease agreement screen. It builds the controls, fills the template and printer lists on
 * load, and fills, saves and prints the lease shown in the rich-text box. The tour number is kept
 * in the hidden txtID, which LoadLease sets, and the fill and database-save handlers read it from
 * there, while printing puts it in the job name; CreateLease refuses to run while it is empty.
 * Template names and their file names sit in two lists filled in the same loop, so an index in
 * cmbLeaseTemplate finds its file name in the hidden cmbLeaseFileName. Closing the screen enables
 * the tour editor again.
 */
#include "reports/FrmLeaseAgreement.h"

#include "core/Globals.h"
#include "core/ScreenWidgets.h"
#include "platform/FileDialogs.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Printers.h"
#include "platform/rtf/RichTextBox.h"
#include "platform/rtf/RtfPrint.h"
#include "reports/LeaseFiles.h"
#include "reports/LeaseStore.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {
// Print margins are passed in twips, and 1440 twips make one inch.
constexpr int kOneInch = 1440; // twips
}

using core::button;

FrmLeaseAgreement::FrmLeaseAgreement()
    : Screen("frmLeaseAgreement")
{
    SetupControls();
    setCaption("Lease Agreement");
}

void FrmLeaseAgreement::SetupControls()
{
    rtbLease = core::named(new platform::RichTextBox, "rtbLease");
    // txtID is hidden and holds the tour number for the other handlers.
    txtID = core::textBox("txtID");
    txtID->setParent(this);
    txtID->hide();

    // These lists have no key handler of their own: a typed letter chooses
    // the first entry beginning with it.
    cmbLeaseTemplate = core::pickList("cmbLeaseTemplate");
    cmbLeaseTemplate->setTypeAheadEnabled(false);
    // Hidden partner of cmbLeaseTemplate: the same index holds that template's file name.
    cmbLeaseFileName = core::pickList("cmbLeaseFileName");
    cmbLeaseFileName->setParent(this);
    cmbLeaseFileName->setTypeAheadEnabled(false);
    cmbLeaseFileName->hide();
    cmbPrinter = core::pickList("cmbPrinter");
    cmbPrinter->setTypeAheadEnabled(false);
    cmbLeaseTemplate->setMinimumWidth(platform::twips(3600));
    cmbPrinter->setMinimumWidth(platform::twips(3600));

    btnRecreate = button("btnRecreate", "Create");
    btnSaveToFile = button("btnSaveToFile", "Save to File");
    btnSave = button("btnSave", "Save to DB");
    btnPrint = button("btnPrint", "Print");
    btnExit = button("btnExit", "Exit");

    auto* rows = new QGridLayout;
    rows->addWidget(core::rightLabel("Select Template:"), 0, 0);
    rows->addWidget(cmbLeaseTemplate, 0, 1);
    rows->addWidget(btnRecreate, 0, 2);
    rows->addWidget(btnSaveToFile, 0, 3);
    rows->addWidget(btnSave, 0, 4);
    rows->addWidget(core::rightLabel("Select Printer:"), 1, 0);
    rows->addWidget(cmbPrinter, 1, 1);
    rows->addWidget(btnPrint, 1, 2);
    rows->addWidget(btnExit, 1, 3);
    rows->setColumnStretch(1, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(rtbLease, 1);
    page->addLayout(rows);

    handle(btnRecreate, &QPushButton::clicked, [this] { btnRecreate_Click(); });
    handle(btnSaveToFile, &QPushButton::clicked, [this] { btnSaveToFile_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnPrint, &QPushButton::clicked, [this] { btnPrint_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmLeaseAgreement::Form_Load()
{
    // The document needs room: the window opens at a page's width.
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(11000), platform::twips(9600));
    // The printer box starts on the default printer's name.
    cmbPrinter->addItems(platform::printerNames());
    cmbPrinter->setText(platform::defaultPrinterName());
    core::guarded([this] {
        // Names and file names are added together so their indexes stay aligned.
        for (const LeaseTemplate& t : LeaseStore::templates()) {
            cmbLeaseTemplate->addItem(t.name);
            cmbLeaseFileName->addItem(t.fileName);
        }
    });
}

void FrmLeaseAgreement::LoadLease(const QString& TourID)
{
    bool ok = false;
    // Surrounding spaces are allowed, so " 42 " gives 42; "0", "abc" or empty text leave the
    // screen untouched.
    const qint64 id = TourID.trimmed().toLongLong(&ok);
    if (!ok || id == 0)
        return;
    txtID->setText(QString::number(id));
    const QString path = savedLeasePath(gLeaseFolder, id);
    // With no saved file, the box keeps what it had; nothing is filled from a template here.
    if (QFileInfo(path).isFile())
        rtbLease->LoadFile(path);
}

void FrmLeaseAgreement::btnRecreate_Click()
{
    // Asks only when the box already has text, so an empty box is filled straight away; any answer
    // but Yes leaves the text alone.
    if (!rtbLease->text().isEmpty() &&
        platform::MsgBox(
            "Are you sure you want to recreate this lease agreement, previous changes will be lost?",
            "Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    CreateLease();
}

void FrmLeaseAgreement::CreateLease()
{
    // The hourglass stays for the whole run, early returns included.
    platform::Hourglass wait;
    if (cmbLeaseTemplate->listIndex() < 0 || txtID->text().isEmpty()) {
        platform::MsgBox("No Lease Template selected.", "No Lease Selected");
        return;
    }
    const CompanyBlock company{gCompanyName, gCompanyAddress1, gCompanyCity,   gCompanyState,
                               gCompanyZip,  gCompanyEmail,    gCompanyWebsite};
    // The tour is read and the replacements are built before the template file is checked.
    const auto replacements =
        leaseReplacements(LeaseStore::tour(txtID->text().toLongLong()), company, QDate::currentDate());

    // The same index in the hidden list gives the chosen template's file name.
    const QString fileName = cmbLeaseFileName->itemText(cmbLeaseTemplate->listIndex());
    const auto path = leaseTemplatePath(gLeaseFolder, fileName);
    // No path, or a path that is not a file, stops before the box is touched, so the earlier text
    // stays.
    if (!path || !QFileInfo(*path).isFile()) {
        platform::MsgBox("Lease Template: " + leaseTemplateShownPath(gLeaseFolder, fileName) +
                             " could not be found.",
                         "File Not Found");
        return;
    }
    rtbLease->LoadFile(*path);
    // Each placeholder in turn is replaced everywhere, in the order leaseReplacements gives them.
    for (const auto& [placeholder, replacement] : replacements)
        ReplacePlaceholder(placeholder, replacement);
    rtbLease->setSelection(1, 0);
}

void FrmLeaseAgreement::ReplacePlaceholder(const QString& placeholder, const QString& replacement)
{
    // Searches from 0 and then from the cursor after each replacement, until Find returns a
    // negative position.
    int at = rtbLease->Find(placeholder, 0);
    while (at >= 0) {
        rtbLease->setSelection(at, int(placeholder.size()));
        rtbLease->replaceSelection(replacement);
        // Go on after the inserted text: it is not searched again.
        at = rtbLease->Find(placeholder, rtbLease->textCursor().position());
    }
}

void FrmLeaseAgreement::btnSave_Click()
{
    if (txtID->text().isEmpty())
        return;
    // Saved under the tour number in the lease folder, the path LoadLease looks at next time.
    rtbLease->SaveFile(savedLeasePath(gLeaseFolder, txtID->text().toLongLong()));
}

void FrmLeaseAgreement::btnSaveToFile_Click()
{
    // An empty name means the dialog was cancelled, so nothing is written.
    const QString fileName = platform::getSaveFileName(QString(), "Rich Text Format (*.rtf)|*.rtf", 1);
    if (fileName.isEmpty())
        return;
    rtbLease->SaveFile(fileName);
}

void FrmLeaseAgreement::btnPrint_Click()
{
    // The printer is chosen for this job only; a name no longer installed
    // prints on the default printer, as the current printer would have.
    std::unique_ptr<QPrinter> printer = platform::printerNamed(cmbPrinter->text());
    if (!printer)
        printer = platform::printerNamed(platform::defaultPrinterName());
    if (!printer) {
        platform::MsgBox("No printer is installed. Install a printer to print the lease agreement.",
                         "No Printer", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    printer->setDocName("Lease Agreement " + txtID->text());
    // One-inch margins on all four sides.
    platform::PrintRTF(rtbLease, kOneInch, kOneInch, kOneInch, kOneInch, printer.get());
}

void FrmLeaseAgreement::btnExit_Click()
{
    Unload();
}

void FrmLeaseAgreement::Form_Unload(bool& cancel)
{
    // cancel is left unchanged, so closing is never refused here.
    Q_UNUSED(cancel);
    if (core::Screen* tourEditor = core::Screens::find("frmRentalEntry"))
        tourEditor->setEnabled(true);
}

} // namespace reports
