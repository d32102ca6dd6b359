#include "core/Globals.h"
#include "core/Screen.h"
#include "platform/FileDialogs.h"
#include "platform/PickList.h"
#include "platform/Printers.h"
#include "platform/db/Database.h"
#include "platform/rtf/RichTextBox.h"
#include "reports/FrmLeaseAgreement.h"
#include "reports/LeaseStore.h"
#include "reports/ReportScreens.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

using reports::FrmLeaseAgreement;
using testsupport::control;

namespace {

constexpr qint64 kTour = 40000; // above what a 16-bit tour number holds

// Collects every entry of a pick list in display order, so a test can compare the whole list and
// its order in one QCOMPARE.
QStringList items(const platform::PickList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Returns the plain text of each block in document order, so paragraph breaks and empty paragraphs
// show up as separate and empty entries.
QStringList blockTexts(const QTextDocument* doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Gives the character format at the start of the first case-sensitive match. A missing text stops
// the whole run through qFatal rather than failing one test.
QTextCharFormat formatOf(const QTextDocument* doc, const QString& text)
{
    const QTextCursor found = doc->find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        qFatal("text not found: %s", qPrintable(text));
    // Selecting exactly the first matched character leaves the cursor position just after it.
    // charFormat() then reports that character, not the one before the match.
    QTextCursor c(const_cast<QTextDocument*>(doc));
    c.setPosition(found.selectionStart());
    c.setPosition(found.selectionStart() + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// Reads a file from the test data folder; ZV_TEST_DATA is a string literal joined to the slash at
// compile time.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(ZV_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Invoice ids as db::insert returned them, so expected payment lines use the stored ids rather
// than the literals passed in.
struct TourIds {
    qint64 firstInvoice = 0;
    qint64 secondInvoice = 0;
};

// The tour of the lease: two coaches, one of them without owner, lines and
// invoices written out of their id order.
TourIds addTour()
{
    // Coach One has an owner and Coach Two has OwnerID 0. The expected owner list therefore has
    // one name, and the detail line for Coach Two shows an empty owner.
    const qint64 customer = db::insert("Customer", {{"Name", "Acme"}, {"LegalName", "Acme Touring LLC"}});
    const qint64 owner = db::insert("Owner", {{"Name", "Lone Star Coaches"}});
    const qint64 one =
        db::insert("Bus", {{"Name", "Coach One"}, {"Model", "Prevost H3-45"}, {"OwnerID", owner}});
    const qint64 two = db::insert("Bus", {{"Name", "Coach Two"}, {"Model", "Featherlite"}, {"OwnerID", 0}});
    db::insertRow("Tour",
                  {{"ID", kTour}, {"CustomerID", customer}, {"Contact1", "Pat Doe"}, {"TourName", "Spring"}});
    db::insertRow("TourItems", {{"TourID", kTour},
                                {"ID", 2},
                                {"BusID", two},
                                {"StartDate", QDate(2026, 3, 7)},
                                {"EndDate", QDate(2026, 3, 15)},
                                {"TravelDaysIn", 0},
                                {"TravelDaysOut", 3},
                                {"BusRate", 987.5},
                                {"BusTotal", 1000.05},
                                {"EngineTotal", 0.25}});
    db::insertRow("TourItems", {{"TourID", kTour},
                                {"ID", 1},
                                {"BusID", one},
                                {"StartDate", QDate(2026, 3, 10)},
                                {"EndDate", QDate(2026, 3, 20)},
                                {"TravelDaysIn", 2},
                                {"TravelDaysOut", 1},
                                {"BusRate", 1500},
                                {"BusTotal", 1234.5},
                                {"EngineTotal", 250}});
    TourIds ids;
    // Invoice 902, due in December, is inserted before 901, due in March. The expected schedule
    // lists the March one first.
    ids.secondInvoice = db::insert(
        "Invoice", {{"ID", 902}, {"TourID", kTour}, {"DueDate", QDate(2026, 12, 5)}, {"InvoiceTotal", 99.0}});
    ids.firstInvoice = db::insert(
        "Invoice",
        {{"ID", 901}, {"TourID", kTour}, {"DueDate", QDate(2026, 3, 1)}, {"InvoiceTotal", 12345.6}});
    // Belongs to the next tour number. It must not appear in this tour's payment schedule, which
    // shows only two invoices.
    db::insert("Invoice",
               {{"ID", 903}, {"TourID", kTour + 1}, {"DueDate", QDate(2026, 3, 1)}, {"InvoiceTotal", 5.0}});
    return ids;
}

} // namespace

// The lease agreement: filling a template for a tour, saving, printing and
// closing, on both database engines.
class TestLeaseAgreement : public QObject {
    Q_OBJECT

    QMdiArea* area = nullptr;
    // Created fresh in init() and deleted in cleanup(), so each test gets an empty lease folder;
    // gLeaseFolder points into it.
    QTemporaryDir* folder = nullptr;
    FrmLeaseAgreement* form = nullptr;
    platform::RichTextBox* rtbLease = nullptr;
    platform::PickList* cmbLeaseTemplate = nullptr;

    // Writes a template relative to the leases folder. "../standard.rtf" lands in the parent temp
    // folder, outside the lease folder. A failed QVERIFY here returns from this helper only.
    void writeTemplate(const QString& fileName, const QByteArray& rtf)
    {
        QFile f(folder->filePath("leases/" + fileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(rtf);
    }

    // Must run before press() or any control access, since it sets form and the cached control
    // pointers the tests use.
    void open()
    {
        form = core::Screens::load<FrmLeaseAgreement>("frmLeaseAgreement");
        QVERIFY(form);
        rtbLease = control<platform::RichTextBox>(form, "rtbLease");
        cmbLeaseTemplate = control<platform::PickList>(form, "cmbLeaseTemplate");
    }

    void press(const char* name) { control<QPushButton>(form, name)->click(); }

    // Opens the lease of the tour and fills the "Standard" template.
    void fillStandard()
    {
        // LoadLease comes first because Create works on the loaded tour. The box is still empty,
        // so Create asks no confirmation.
        open();
        form->LoadLease(QString::number(kTour));
        cmbLeaseTemplate->setText("Standard");
        press("btnRecreate");
    }

private slots:
    void initTestCase()
    {
        // Must run once before any screen is loaded by name; the MDI area is shown so subwindow
        // close and enable state behave as on screen.
        reports::registerScreens();
        // A stand-in for the tour editor, which the lease finds by its form name.
        core::Screens::registerScreen("frmRentalEntry", [] { return new core::Screen("frmRentalEntry"); });
        area = new QMdiArea;
        area->resize(1200, 900);
        area->show();
    }

    // cleanup() has already reset the screens after each test, so only the area remains to delete
    // here.
    void cleanupTestCase() { delete area; }

    void init()
    {
        // Screens are reset and the database rebuilt before the folder exists. The globals then
        // point at the new folder, so no test sees another test's files or leases.
        testsupport::resetProgramState();
        core::Screens::setMdiArea(area);
        ZV_FRESH_DATABASE();
        folder = new QTemporaryDir;
        QDir(folder->path()).mkdir("leases");
        gLeaseFolder = folder->path() + "/leases/";
        gCompanyName = "Coach Leasing Co";
        gCompanyAddress1 = "1 Depot Rd";
        gCompanyCity = "Nashville";
        gCompanyState = "TN";
        gCompanyZip = "37201";
        gCompanyEmail = "office@example.com";
        gCompanyWebsite = "www.example.com";
        platform::setPrinterStandIns(
            {{"Office Laser", folder->filePath("laser.pdf")}, {"Front Desk", folder->filePath("desk.pdf")}},
            "Front Desk");
        // Only Standard has a real file. Missing names an absent file, Absolute names a path
        // outside the folder, and Climbing names a path that climbs out of it. templateNotFound
        // expects all three to be refused.
        db::insert("LeaseTemplate", {{"Name", "Standard"}, {"LeaseFileName", "standard.rtf"}});
        db::insert("LeaseTemplate", {{"Name", "Missing"}, {"LeaseFileName", "missing.rtf"}});
        db::insert("LeaseTemplate", {{"Name", "Absolute"}, {"LeaseFileName", "/etc/hostname"}});
        db::insert("LeaseTemplate", {{"Name", "Climbing"}, {"LeaseFileName", "../standard.rtf"}});
        writeTemplate("standard.rtf", fixture("lease_template.rtf"));
    }

    void cleanup()
    {
        // Screens are closed before the folder goes, so no open form still refers to files inside
        // it.
        core::Screens::reset();
        delete folder;
        folder = nullptr;
    }

    void opensWithTemplatesAndPrinters()
    {
        open();
        QCOMPARE(form->caption(), QString("Lease Agreement"));
        // Template names come sorted by name, and the hidden file-name list follows the same row
        // order rather than its own sort.
        QCOMPARE(items(cmbLeaseTemplate), QStringList({"Absolute", "Climbing", "Missing", "Standard"}));
        QCOMPARE(items(control<platform::PickList>(form, "cmbLeaseFileName")),
                 QStringList({"/etc/hostname", "../standard.rtf", "missing.rtf", "standard.rtf"}));
        // No template is chosen when the screen opens, which is what noTemplateOrNoTour relies on
        // for its first row.
        QCOMPARE(cmbLeaseTemplate->listIndex(), -1);
        auto* printers = control<platform::PickList>(form, "cmbPrinter");
        // Printers appear in the order they were registered, with the default one preselected.
        QCOMPARE(items(printers), QStringList({"Office Laser", "Front Desk"}));
        QCOMPARE(printers->text(), QString("Front Desk"));
        QVERIFY(control<QLineEdit>(form, "txtID")->isHidden());
        QVERIFY(control<platform::PickList>(form, "cmbLeaseFileName")->isHidden());
        const std::pair<const char*, const char*> buttons[] = {{"btnRecreate", "Create"},
                                                               {"btnSaveToFile", "Save to File"},
                                                               {"btnSave", "Save to DB"},
                                                               {"btnPrint", "Print"},
                                                               {"btnExit", "Exit"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(control<QPushButton>(form, name)->text(), QString(caption));
    }

    void fillsTheTemplate()
    {
        const TourIds ids = addTour();
        open();
        form->LoadLease(QString::number(kTour));
        // The hidden ID box holds the tour number as given, 40000, above the 16-bit range.
        QCOMPARE(control<QLineEdit>(form, "txtID")->text(), QString("40000"));
        QVERIFY(rtbLease->text().isEmpty());
        cmbLeaseTemplate->setText("Standard");
        testsupport::MessageScript msgs; // an empty box asks nothing
        press("btnRecreate");

        // The signing date is today's date, so it is computed here rather than fixed.
        const QString today = QDate::currentDate().toString("M/d/yyyy");
        const QStringList expected{
            "Acme Touring LLC leases coaches from",
            "Coach Leasing Co",
            "1 Depot Rd",
            "Nashville, TN 37201",
            "office@example.com",
            "www.example.com",
            "Client: Acme Touring LLC (contact Pat Doe), signed " + today + ".",
            "Lease period: 3/7/2026 through 3/21/2026, 15 days. Deposit: [DEPOSIT].",
            "Coaches:",
            "Prevost H3-45 @ $1,500.00",
            "Featherlite @ $987.50",
            "",
            "Owners:",
            "Lone Star Coaches",
            "",
            "",
            "Owner detail:",
            "Coach One - Owner: Lone Star Coaches - Bus Total: $1,111.05 - Engine Total: $225.00",
            "Coach Two - Owner:  - Bus Total: $900.04 - Engine Total: $0.22",
            "",
            "Payment schedule:",
            QString("Invoice %1\t\tDue: 03/01/2026\t\t$12,345.60").arg(ids.firstInvoice),
            QString("Invoice %1\t\tDue: 12/05/2026\t\t$99.00").arg(ids.secondInvoice),
            "",
            "Signed for Acme Touring LLC.",
        };
        QCOMPARE(blockTexts(rtbLease->document()), expected);

        // Each replacement keeps the format of the placeholder it replaced.
        const QTextDocument* doc = rtbLease->document();
        QCOMPARE(formatOf(doc, "Acme Touring LLC leases").fontWeight(), int(QFont::Normal));
        for (const char* line : {"Coach Leasing Co", "1 Depot Rd", "www.example.com"}) {
            const QTextCharFormat f = formatOf(doc, line);
            QCOMPARE(f.fontWeight(), int(QFont::Bold));
            QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Arial"});
            QCOMPARE(f.fontPointSize(), 11.0);
        }
        // Block 5 (the website) and block 1 (the company name) share a left margin, so the
        // inserted lines keep the indentation of the address placeholder.
        QCOMPARE(doc->findBlockByNumber(5).blockFormat().leftMargin(),
                 doc->findBlockByNumber(1).blockFormat().leftMargin());
        const QTextCharFormat client = formatOf(doc, "Acme Touring LLC (contact");
        QCOMPARE(client.fontWeight(), int(QFont::Bold));
        QCOMPARE(client.foreground().color(), QColor(0, 0, 128));
        // Only the name within the client line is bold; the text after it keeps the normal weight,
        // so the format change stops at the placeholder's end.
        QCOMPARE(formatOf(doc, " (contact").fontWeight(), int(QFont::Normal));
        QVERIFY(formatOf(doc, "Coach Two - Owner").fontItalic());
        QVERIFY(!formatOf(doc, "Payment schedule").fontItalic());

        // The insertion point stands after the first character, nothing selected.
        QCOMPARE(rtbLease->textCursor().position(), 1);
        QVERIFY(!rtbLease->textCursor().hasSelection());
        // Create saves nothing.
        QVERIFY(!QFile::exists(folder->filePath("leases/40000.rtf")));
    }

    // The tour editor reaches the screen by its form name and calls LoadLease by name.
    void loadLeaseByName()
    {
        // After saving and unloading, the second load finds the saved file, so the text must match
        // the filled lease without pressing Create.
        addTour();
        fillStandard();
        press("btnSave");
        const QString filled = rtbLease->text();
        form->Unload();
        core::Screen* screen = core::Screens::load("frmLeaseAgreement");
        // invokeMethod succeeds only if LoadLease is reachable through the meta-object system, as
        // the tour editor calls it through a plain core::Screen pointer.
        QVERIFY(QMetaObject::invokeMethod(screen, "LoadLease", Q_ARG(QString, QString::number(kTour))));
        QCOMPARE(control<QLineEdit>(screen, "txtID")->text(), QString("40000"));
        QCOMPARE(control<platform::RichTextBox>(screen, "rtbLease")->text(), filled);
    }

    void noTemplateOrNoTour_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<QString>("chosen");
        // Both rows expect the same message: no template chosen, or tour "0" even with a valid
        // template.
        QTest::addRow("no template chosen") << QString::number(kTour) << "";
        QTest::addRow("tour number 0") << "0"
                                       << "Standard";
    }
    void noTemplateOrNoTour()
    {
        QFETCH(QString, tour);
        QFETCH(QString, chosen);
        addTour();
        open();
        form->LoadLease(tour);
        if (!chosen.isEmpty())
            cmbLeaseTemplate->setText(chosen);
        testsupport::MessageScript msgs;
        // The message names the missing template even for tour 0, so the test pins the wording
        // rather than a tour message.
        msgs.expect("No Lease Template selected.", "No Lease Selected");
        press("btnRecreate");
        QVERIFY(msgs.allMet());
        // The box is shown with no icon.
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        QVERIFY(rtbLease->text().isEmpty());
        QVERIFY(!QApplication::overrideCursor()); // the hourglass is gone after the message
    }

    void templateNotFound_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown"); // after the lease folder
        QTest::addRow("missing file") << "Missing"
                                      << "missing.rtf";
        QTest::addRow("absolute name") << "Absolute"
                                       << "/etc/hostname";
        QTest::addRow("climbs out of the folder") << "Climbing"
                                                  << "../standard.rtf";
    }
    // The box holds "kept", so Create asks to confirm first. The answer Yes then leads to the file
    // check, and the text must survive the refusal.
    void templateNotFound()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        addTour();
        // Puts a real standard.rtf outside the lease folder, so the Climbing row is refused for
        // leaving the folder, not for a missing file.
        writeTemplate("../standard.rtf", fixture("lease_template.rtf"));
        open();
        form->LoadLease(QString::number(kTour));
        rtbLease->setPlainText("kept");
        cmbLeaseTemplate->setText(chosen);
        testsupport::MessageScript msgs;
        msgs.expect("Are you sure you want to recreate this lease agreement, previous changes will be lost?",
                    "Confirmation", platform::MsgResult::Yes)
            .expect("Lease Template: " + folder->path() + "/leases/" + shown + " could not be found.",
                    "File Not Found");
        press("btnRecreate");
        QVERIFY(msgs.allMet());
        QCOMPARE(rtbLease->text(), QString("kept"));
    }

    // A template the layout could not print in reasonable time is refused
    // with a message saying why; the lease on screen stays.
    void aTemplateTooLargeToLayOutIsRefused()
    {
        addTour();
        db::insert("LeaseTemplate", {{"Name", "Long table"}, {"LeaseFileName", "long.rtf"}});
        // 5001 rows is one more than the 5,000 the expected message names as the limit.
        writeTemplate("long.rtf", "{\\rtf1 " +
                                      QByteArray("\\trowd\\cellx2000\\intbl a\\cell\\row\n").repeated(5001) +
                                      "}");
        open();
        form->LoadLease(QString::number(kTour));
        rtbLease->setPlainText("kept");
        cmbLeaseTemplate->setText("Long table");
        testsupport::MessageScript msgs;
        // The refusal arrives as an error box titled with the program name, after the
        // confirmation, and the earlier text stays.
        msgs.expect("Are you sure you want to recreate this lease agreement, previous changes will be lost?",
                    "Confirmation", platform::MsgResult::Yes)
            .expect("Error: " + folder->path() +
                        "/leases/long.rtf: The document holds more than 5,000 table rows, "
                        "more than the program lays out and prints.",
                    "Zelvanto");
        press("btnRecreate");
        QVERIFY(msgs.allMet());
        QCOMPARE(rtbLease->text(), QString("kept"));
    }

    void savedLeaseOpensAndRecreateAsks()
    {
        addTour();
        fillStandard();
        press("btnSave");
        // Save to DB writes the lease into the lease folder under the tour number; its bytes are
        // kept to check later that Create leaves them alone.
        const QString saved = folder->filePath("leases/40000.rtf");
        QVERIFY(QFile::exists(saved));
        QFile f(saved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = f.readAll();
        f.close();
        const QString filled = rtbLease->text();
        form->Unload();

        // Reopening the tour's lease loads the saved document, text and formats.
        open();
        form->LoadLease("40000");
        QCOMPARE(rtbLease->text(), filled);
        QCOMPARE(formatOf(rtbLease->document(), "Coach Leasing Co").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatOf(rtbLease->document(), "Acme Touring LLC (contact").foreground().color(),
                 QColor(0, 0, 128));

        // Create over text asks first; No keeps the text.
        QTextCursor c(rtbLease->document());
        c.insertText("Edited. ");
        cmbLeaseTemplate->setText("Standard");
        testsupport::MessageScript msgs;
        msgs.expect("Are you sure you want to recreate this lease agreement, previous changes will be lost?",
                    "Confirmation", platform::MsgResult::No);
        press("btnRecreate");
        QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        QVERIFY(rtbLease->text().startsWith("Edited. "));
        // The second Create answers Yes and refills from the template. With the same template and
        // data, the result equals the first fill.
        msgs.expect({}, "Confirmation", platform::MsgResult::Yes);
        press("btnRecreate");
        QCOMPARE(rtbLease->text(), filled);
        // The saved file changes only on Save to DB.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), savedBytes);
    }

    void saveToDbNeedsATour()
    {
        // No LoadLease here, so there is no tour. Pressing Save leaves the folder with only the
        // template.
        open();
        rtbLease->setPlainText("text");
        press("btnSave");
        QCOMPARE(QDir(gLeaseFolder).entryList({"*.rtf"}, QDir::Files), QStringList({"standard.rtf"}));
    }

    void saveToFileOffersRtf()
    {
        addTour();
        fillStandard();
        QList<platform::FileDialogRequest> asked;
        QString answer;
        // The responder records each request and returns the current answer; an empty answer acts
        // as a cancelled dialog.
        platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
            asked << r;
            return answer;
        });
        press("btnSaveToFile"); // cancelled
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, platform::FileDialogKind::Save);
        // The filter uses the pipe-separated description|pattern form, with index 1 selecting its
        // first pair.
        QCOMPARE(asked[0].filter, QString("Rich Text Format (*.rtf)|*.rtf"));
        QCOMPARE(asked[0].filterIndex, 1);
        QVERIFY(asked[0].title.isEmpty());
        QCOMPARE(QDir(gLeaseFolder).entryList({"*.rtf"}, QDir::Files), QStringList({"standard.rtf"}));

        // A real path this time, so the copy is written and read back through a separate
        // RichTextBox to compare text.
        answer = folder->filePath("copy.rtf");
        press("btnSaveToFile");
        platform::RichTextBox copy;
        copy.LoadFile(answer);
        QCOMPARE(copy.text(), rtbLease->text());
    }

    void printsOnTheChosenPrinter()
    {
        addTour();
        fillStandard();
        control<platform::PickList>(form, "cmbPrinter")->setText("Office Laser");
        press("btnPrint");
        // The default printer got no job, so the choice in the box overrides the default.
        QVERIFY(!QFile::exists(folder->filePath("desk.pdf")));
        QCOMPARE(testsupport::pdfPageCount(folder->filePath("laser.pdf")), 1);
        const QString text = testsupport::pdfText(folder->filePath("laser.pdf"));
        QVERIFY2(text.contains("Acme Touring LLC leases coaches from"), qPrintable(text));
        // The next job without a choice goes to the default printer again.
        control<platform::PickList>(form, "cmbPrinter")->setText("Front Desk");
        press("btnPrint");
        QCOMPARE(testsupport::pdfPageCount(folder->filePath("desk.pdf")), 1);
    }

    // A page break in the template starts one new page on paper, also from
    // the agreement saved and opened again.
    void pageBreakPrintsOnePage()
    {
        addTour();
        // A minimal template with one \page between the payment schedule and the signature line,
        // in Times New Roman at 12 points (fs24 is half-points).
        writeTemplate("standard.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
                                      "\\pard\\plain\\f0\\fs24 Lease for [CLIENT].\\par\n"
                                      "[PAYMENT_SCHEDULE]\\par\n\\page\nPage two: signatures.\\par\n}");
        fillStandard();
        control<platform::PickList>(form, "cmbPrinter")->setText("Office Laser");
        press("btnPrint");
        QCOMPARE(testsupport::pdfPageCount(folder->filePath("laser.pdf")), 2);
        press("btnSave");
        // Closing and resetting the screens before reopening makes the second print come from the
        // saved file, not from the text still in memory.
        form->close();
        core::Screens::reset();
        open();
        form->LoadLease(QString::number(kTour));
        QVERIFY(rtbLease->text().contains("Page two: signatures."));
        control<platform::PickList>(form, "cmbPrinter")->setText("Front Desk");
        press("btnPrint");
        QCOMPARE(testsupport::pdfPageCount(folder->filePath("desk.pdf")), 2);
        const QString text = testsupport::pdfText(folder->filePath("desk.pdf"));
        QVERIFY2(text.contains("Page two: signatures."), qPrintable(text));
    }

    void noPrinterInstalled()
    {
        // An empty printer list with no default; the box stays empty and Print must explain
        // instead of printing.
        platform::setPrinterStandIns({}, QString());
        open();
        QCOMPARE(control<platform::PickList>(form, "cmbPrinter")->count(), 0);
        rtbLease->setPlainText("text");
        testsupport::MessageScript msgs;
        msgs.expect("No printer is installed. Install a printer to print the lease agreement.", "No Printer");
        press("btnPrint");
        QVERIFY(msgs.allMet());
    }

    void closingEnablesTheTourEditor_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::addRow("Exit") << true;
        QTest::addRow("close box") << false;
    }
    void closingEnablesTheTourEditor()
    {
        QFETCH(bool, byExit);
        // A plain frmRentalEntry screen stands in for the tour editor; it is disabled here to
        // check that closing the lease turns it back on.
        core::Screen* tourEditor = core::Screens::load("frmRentalEntry");
        open();
        form->LoadLease(QString::number(kTour));
        tourEditor->setEnabled(false);
        if (byExit)
            press("btnExit");
        else
            form->subWindow()->close();
        // Both close paths must remove the screen from the registry, not just hide it.
        QVERIFY(!core::Screens::find("frmLeaseAgreement"));
        QVERIFY(tourEditor->isEnabled());
    }

    void closingWithoutATourEditorOpen()
    {
        open();
        // With no tour editor loaded, closing must still work and unregister the screen.
        form->subWindow()->close();
        QVERIFY(!core::Screens::find("frmLeaseAgreement"));
    }

    // What the store reads for a tour without lines, and for a number without a tour.
    void storeReadsToursWithoutLines()
    {
        const qint64 customer = db::insert("Customer", {{"Name", "Solo"}, {"LegalName", "Solo Act Inc"}});
        db::insertRow("Tour", {{"ID", 5}, {"CustomerID", customer}, {"Contact1", "Sam"}});
        // An invoice for tour 6, which has no Tour row, so tour(6) reports not found but still
        // returns that invoice.
        db::insert("Invoice", {{"TourID", 6}, {"DueDate", QDate(2026, 4, 1)}, {"InvoiceTotal", 10.0}});
        const reports::LeaseTour withoutLines = reports::LeaseStore::tour(5);
        QVERIFY(withoutLines.found);
        QCOMPARE(withoutLines.legalName, QString("Solo Act Inc"));
        QCOMPARE(withoutLines.contact1, QString("Sam"));
        QVERIFY(withoutLines.lines.empty());
        const reports::LeaseTour none = reports::LeaseStore::tour(6);
        QVERIFY(!none.found);
        QVERIFY(none.legalName.isEmpty());
        // Invoices are read by tour number alone, whether or not the tour row exists.
        QCOMPARE(none.invoices.size(), size_t(1));
    }

    void aTourWithoutLinesFillsEmptyTexts()
    {
        const qint64 customer = db::insert("Customer", {{"Name", "Solo"}, {"LegalName", "Solo Act Inc"}});
        db::insertRow("Tour", {{"ID", 5}, {"CustomerID", customer}, {"Contact1", "Sam"}});
        // A template that uses only the date, day-count and owner-detail placeholders, which
        // depend on tour lines.
        writeTemplate("short.rtf",
                      "{\\rtf1 [CLIENT]: [START_DATE]-[END_DATE] ([TOTAL_DAYS]) [BUS_OWNER_DETAIL]}");
        db::insert("LeaseTemplate", {{"Name", "Short"}, {"LeaseFileName", "short.rtf"}});
        open();
        form->LoadLease("5");
        cmbLeaseTemplate->setText("Short");
        press("btnRecreate");
        // With no lines, each line-based placeholder becomes empty text. The literal punctuation
        // stays, giving "Solo Act Inc: - () ".
        QCOMPARE(rtbLease->text(), QString("Solo Act Inc: - () "));
    }
};

// Builds the test entry point from this class. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
ZV_TEST_MAIN_BOTH_ENGINES(TestLeaseAgreement)
#include "tst_leaseagreement.moc"
