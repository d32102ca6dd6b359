/*
 * Tests the lease template entry screen against both database engines: the sorted name list with
 * its hidden id list at matching positions, the required-field and permission checks on Save,
 * stamping and trimming of new records, rewriting of a chosen record, New, Delete with its
 * confirmation, and key handling. Each test starts from init, which resets program state, creates
 * a fresh database and logs in as "clerk" with the entry right. A test seeds rows with addTemplate
 * before calling open, because open loads the screen and caches its controls. Every other helper
 * and check relies on those cached pointers.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "reports/FrmLeaseTemplateEntry.h"
#include "reports/ReportScreens.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using reports::FrmLeaseTemplateEntry;
using testsupport::control;

namespace {

// Collects a pick list's entries in display order, so a whole list can be compared in one step.
QStringList items(const platform::PickList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Stamps each seeded row with a fixed date and the user "earlier", so a test can tell whether a
// later save rewrote those stamps.
qint64 addTemplate(const QString& name, const QString& fileName)
{
    return db::insert("LeaseTemplate", {{"Name", name},
                                        {"LeaseFileName", fileName},
                                        {"DateEntered", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))},
                                        {"EnteredBy", "earlier"}});
}

int templateCount()
{
    return db::scalar("SELECT COUNT(*) FROM LeaseTemplate").toInt();
}

} // namespace

// The register of lease templates, on both database engines.
class TestLeaseTemplates : public QObject {
    Q_OBJECT

    FrmLeaseTemplateEntry* form = nullptr;
    // Visible list of template names. The entry at each position belongs to the id in cmbDriverID
    // at the same position.
    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtFileName = nullptr;

    // Must run after the rows are seeded, since the screen fills its lists when it loads. QVERIFY
    // returns from open only, so a failed load stops the test at the first use of a control.
    void open()
    {
        form = core::Screens::load<FrmLeaseTemplateEntry>("frmLeaseTemplateEntry");
        QVERIFY(form);
        cmbDriver = control<platform::PickList>(form, "cmbDriver");
        cmbDriverID = control<platform::PickList>(form, "cmbDriverID");
        txtID = control<QLineEdit>(form, "txtID");
        txtName = control<QLineEdit>(form, "txtName");
        txtFileName = control<QLineEdit>(form, "txtFileName");
    }

    // Clicks the named button on the form loaded by open.
    void press(const char* name) { control<QPushButton>(form, name)->click(); }

private slots:
    void initTestCase() { reports::registerScreens(); }

    // Runs before each test, so every test starts with an empty LeaseTemplate table and a user who
    // holds only the entry right.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Lease Template Entry/Edit"}, "clerk");
    }

    // Drops the loaded screens so the next open builds a fresh form.
    void cleanup() { core::Screens::reset(); }

    void opensWithTheListByName()
    {
        const qint64 b = addTemplate("standard", "Standard.rtf");
        const qint64 a = addTemplate("Band Lease", "Band.rtf");
        const qint64 c = addTemplate("Band Lease", "Band2.rtf"); // names are not unique
        open();
        QCOMPARE(form->caption(), QString("Lease Template Entry"));
        QCOMPARE(control<QGroupBox>(form, "Frame1")->title(), QString("Template Info"));
        // The names are sorted, and the two equal names keep a before c. That order is what lets
        // the id list line up by position.
        QCOMPARE(items(cmbDriver), QStringList({"Band Lease", "Band Lease", "standard"}));
        QCOMPARE(items(cmbDriverID),
                 QStringList({QString::number(a), QString::number(c), QString::number(b)}));
        // Nothing is chosen at open, so the boxes start empty.
        QCOMPARE(cmbDriver->listIndex(), -1);
        QVERIFY(cmbDriverID->isHidden());
        QCOMPARE(txtName->maxLength(), 100);
        QCOMPARE(txtFileName->maxLength(), 500);
        QVERIFY(txtID->isReadOnly());

        // Each of two templates of one name keeps its own id through its position.
        cmbDriver->setListIndex(1);
        // Position 1 is c's "Band Lease". Choosing it fills c's id and file name, not a's.
        QCOMPARE(txtID->text(), QString::number(c));
        QCOMPARE(txtFileName->text(), QString("Band2.rtf"));
        cmbDriver->setListIndex(0);
        QCOMPARE(txtID->text(), QString::number(a));
        QCOMPARE(txtName->text(), QString("Band Lease"));
        QCOMPARE(txtFileName->text(), QString("Band.rtf"));
    }

    // Each row leaves one or both required boxes empty.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addRow("no name") << ""
                                 << "Standard.rtf";
        QTest::addRow("no file name") << "Standard"
                                      << "";
        QTest::addRow("neither") << ""
                                 << "";
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        open();
        txtName->setText(name);
        txtFileName->setText(fileName);
        testsupport::MessageScript msgs;
        // Any missing field gives this one message.
        msgs.expect("Lease Name and File Name are required before saving.", "Required Fields");
        press("btnSave");
        QVERIFY(msgs.allMet());
        // The required-field message carries no icon, while the permission message further down
        // carries an exclamation icon.
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        QCOMPARE(templateCount(), 0);
        QCOMPARE(txtName->text(), name); // nothing cleared
    }

    void saveWithoutPermissionWritesNothing()
    {
        // Logs in again with no rights, which replaces the user set up by init.
        testsupport::loginAs("User", {}, "visitor");
        open();
        txtName->setText("Standard");
        txtFileName->setText("Standard.rtf");
        testsupport::MessageScript msgs;
        msgs.expect("You do not have permission to save this record.", "Invalid Permission");
        press("btnSave");
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        QCOMPARE(templateCount(), 0);
    }

    void newTemplateIsStampedAndStoredTrimmed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        // The "blanks only" row shows that the required check sees the untrimmed text: three
        // blanks pass it and are stored as an empty name.
        QTest::addRow("blanks around") << "  Band Lease  "
                                       << "Band Lease";
        QTest::addRow("blanks only") << "   "
                                     << "";
    }
    void newTemplateIsStampedAndStoredTrimmed()
    {
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        open();
        press("btnNew");
        txtName->setText(name);
        txtFileName->setText(" Leases\\Band Lease.rtf ");
        // A two-second margin on each side of the save absorbs clock granularity in the stored
        // timestamp.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        press("btnSave");
        const auto row = db::selectFirst("SELECT * FROM LeaseTemplate");
        QVERIFY(row);
        QCOMPARE(row->text("Name"), storedName);
        // Only the name is trimmed. The file name is stored exactly as typed, blanks and backslash
        // included.
        QCOMPARE(row->text("LeaseFileName"), QString(" Leases\\Band Lease.rtf "));
        // EnteredBy is the login name given to loginAs in init.
        QCOMPARE(row->text("EnteredBy"), QString("clerk"));
        QVERIFY(row->dateTime("DateEntered") >= before);
        QVERIFY(row->dateTime("DateEntered") <= QDateTime::currentDateTime().addSecs(2));
        // The screen is empty again; the list holds the new template, none chosen.
        QVERIFY(txtID->text().isEmpty());
        QVERIFY(txtName->text().isEmpty());
        QVERIFY(txtFileName->text().isEmpty());
        QCOMPARE(items(cmbDriver), QStringList({storedName}));
        QCOMPARE(cmbDriver->listIndex(), -1);
    }

    void savingAChosenTemplateRewritesIt()
    {
        // "Old" sorts before "Other", so position 0 below is this row.
        const qint64 id = addTemplate("Old", "old.rtf");
        addTemplate("Other", "other.rtf");
        open();
        cmbDriver->setListIndex(0);
        txtName->setText("Renamed");
        txtFileName->setText("new.rtf");
        press("btnSave");
        QCOMPARE(templateCount(), 2);
        const auto row = db::selectFirst("SELECT * FROM LeaseTemplate WHERE ID = ?", {id});
        QCOMPARE(row->text("Name"), QString("Renamed"));
        QCOMPARE(row->text("LeaseFileName"), QString("new.rtf"));
        // A rewrite changes only the name and file name. The seeded stamps stay as they were.
        QCOMPARE(row->text("EnteredBy"), QString("earlier"));
        QCOMPARE(row->dateTime("DateEntered"), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        // After the save the list is refilled and sorted again, so "Other" now comes before
        // "Renamed".
        QCOMPARE(items(cmbDriver), QStringList({"Other", "Renamed"}));
        QCOMPARE(cmbDriver->listIndex(), -1);
        QVERIFY(txtID->text().isEmpty());
    }

    void newEmptiesTheScreen()
    {
        addTemplate("Standard", "Standard.rtf");
        open();
        form->show();
        cmbDriver->setListIndex(0);
        QVERIFY(!txtID->text().isEmpty());
        press("btnNew");
        QCOMPARE(cmbDriver->listIndex(), -1);
        QVERIFY(txtID->text().isEmpty());
        QVERIFY(txtName->text().isEmpty());
        QVERIFY(txtFileName->text().isEmpty());
    }

    void deleteAsksAndLeavesTheFile()
    {
        QTemporaryDir folder;
        // Points the lease folder at a temporary directory. The trailing slash makes the folder
        // path and file name join into a full path.
        gLeaseFolder = folder.path() + "/";
        QFile file(folder.filePath("Standard.rtf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 Standard}");
        file.close();
        addTemplate("Standard", "Standard.rtf");
        addTemplate("Tour", "Tour.rtf");
        open();

        testsupport::MessageScript msgs;
        // No expectation is set, so pressing Delete with nothing chosen shows no confirmation and
        // deletes nothing.
        press("btnDelete"); // nothing chosen: nothing asked, nothing deleted
        QCOMPARE(templateCount(), 2);

        cmbDriver->setListIndex(0);
        msgs.expect("Are you sure you want to permanently delete the selected Lease Template?",
                    "Delete Confirmation", platform::MsgResult::No);
        press("btnDelete");
        // The confirmation offers Yes and No. Answering No keeps both the record and the filled
        // boxes.
        QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        QCOMPARE(templateCount(), 2);
        QCOMPARE(txtName->text(), QString("Standard"));

        msgs.expect("Are you sure you want to permanently delete the selected Lease Template?",
                    "Delete Confirmation", platform::MsgResult::Yes);
        press("btnDelete");
        QVERIFY(msgs.allMet());
        QCOMPARE(templateCount(), 1);
        QCOMPARE(items(cmbDriver), QStringList({"Tour"}));
        QCOMPARE(cmbDriver->listIndex(), -1);
        QVERIFY(txtName->text().isEmpty());
        // Deleting a template removes only its database row. The .rtf file stays on disk.
        QVERIFY(QFile::exists(folder.filePath("Standard.rtf")));
    }

    void aTemplateDeletedMeanwhileClearsTheFields()
    {
        const qint64 id = addTemplate("Standard", "Standard.rtf");
        addTemplate("Tour", "Tour.rtf");
        open();
        // Index 1 is "Tour". Its row stays; only the "Standard" row at index 0 is deleted behind
        // the screen's back.
        cmbDriver->setListIndex(1);
        db::execute("DELETE FROM LeaseTemplate WHERE ID = ?", {id});
        // Choosing a list entry whose row no longer exists empties the boxes rather than keeping
        // the old values.
        cmbDriver->setListIndex(0);
        QVERIFY(txtID->text().isEmpty());
        QVERIFY(txtName->text().isEmpty());
    }

    void boxesSelectTheirTextWhenEntered()
    {
        open();
        form->show();
        // The window must be active for focus changes to deliver the focus-in that selects the
        // text.
        QApplication::setActiveWindow(form);
        txtName->setText("Band Lease");
        txtFileName->setText("Band.rtf");
        txtFileName->setFocus();
        // Shift+Tab moves focus back from the file name box to the name box, and entering the box
        // selects all its text.
        QTest::keyClick(txtFileName, Qt::Key_Backtab);
        QCOMPARE(txtName->selectedText(), QString("Band Lease"));
        QTest::keyClick(txtName, Qt::Key_Tab);
        QCOMPARE(txtFileName->selectedText(), QString("Band.rtf"));
    }

    // The list has no key handler of its own: a typed letter chooses the first
    // name beginning with it, and a second letter starts again.
    void typedLettersChooseByFirstLetter()
    {
        addTemplate("Band Lease", "Band.rtf");
        addTemplate("Bus Lease", "Bus.rtf");
        addTemplate("Standard", "Standard.rtf");
        gKeyPressDelay = 60; // the program-wide type-ahead would make "bu" of the second key
        open();
        form->show();
        cmbDriver->setFocus();
        QTest::keyClick(cmbDriver, 'b');
        QCOMPARE(cmbDriver->text(), QString("Band Lease"));
        // Choosing by key also loads the record into the boxes, as a click does.
        QCOMPARE(txtName->text(), QString("Band Lease"));
        QTest::keyClick(cmbDriver, 'u');
        // No name starts with "u", so the choice stays on "Band Lease".
        QCOMPARE(cmbDriver->text(), QString("Band Lease"));
        QTest::keyClick(cmbDriver, 's');
        QCOMPARE(cmbDriver->text(), QString("Standard"));
    }

    void exitCloses()
    {
        open();
        press("btnExit");
        // Exit closes the screen and removes it from the screen registry.
        QVERIFY(!core::Screens::find("frmLeaseTemplateEntry"));
    }
};

// Runs the whole class once for each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestLeaseTemplates)
#include "tst_leasetemplates.moc"
