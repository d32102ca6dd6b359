/*
 * Checks that a document attached on the ticket or action screen is mapped to that record, is
 * listed again when the record is reloaded, and appears in the bus screen's document tree under
 * that bus's tickets or actions. init() sets the rights, a local mail listener, a fixed clock, a
 * temporary document folder with two categories, and two buses. saveRecord() creates the record on
 * the chosen screen, and treeLines() flattens the fgTree grid into strings for comparison.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "documents/DocumentStore.h"
#include "fleet/FleetScreens.h"
#include "maintenance/Clock.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using testsupport::MessageScript;
using testsupport::SmtpListener;

// A document attached on the ticket or action screen: how it is mapped, how
// the screen lists it when the record is opened again, and where the bus
// screen's tree shows it.
class TestMaintenanceDocuments : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // The screen the helpers act on; it is replaced each time the test moves to another screen.
    core::Screen* m_form = nullptr;
    std::unique_ptr<SmtpListener> m_smtp;
    // Holds the source image and the docs folder; resetting it in cleanup() removes the directory,
    // because QTemporaryDir deletes itself by default.
    std::unique_ptr<QTemporaryDir> m_dir;
    qint64 m_bus = 0;

    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Returns null when the menu item did not open a screen of that form name.
    core::Screen* openFromMenu(const char* item, const char* form)
    {
        m_mdi->item(item)->trigger();
        return core::Screens::find(form);
    }
    // The tree as "level:text" for node rows and "  text.type" for documents.
    QStringList treeLines()
    {
        auto* tree = control<platform::Grid>("fgTree");
        QStringList out;
        for (int r = 0; r < tree->rows(); ++r) {
            // Column 1 holds a document's type and is empty for node rows, so a node becomes
            // "1:Damage Photos" and a document becomes "  Dented bay door.png".
            const QString type = tree->textMatrix(r, 1);
            out << (tree->isSubtotal(r) ? QString::number(tree->rowOutlineLevel(r)) + ":" : QString("  ")) +
                       tree->textMatrix(r, 0) + (type.isEmpty() ? QString() : "." + type);
        }
        return out;
    }
    // The record saved on the screen of `kind`, its id as lblID shows it.
    QString saveRecord(const QString& kind)
    {
        // A ticket is entered through the menu screen with the required fields. An action first
        // needs a ticket, which is inserted straight into the database, and the action screen is
        // then loaded and bound to that ticket with SetTicketID.
        if (kind == "ticket") {
            m_form = openFromMenu("TicketEntry", "frmServologTicketEntry");
            control<platform::PickList>("cmbBus")->setText("Coach 7");
            control("txtMiles")->setText("1300");
            control("txtLocation")->setText("Nashville, TN");
            control<QPlainTextEdit>("txtDescription")->setPlainText("Alternator whine.");
        } else {
            const qint64 ticket = db::insert("ServologTicket", {{"BusID", m_bus}, {"Status", "Open"}});
            m_form = core::Screens::load("frmServologActionEntry");
            QMetaObject::invokeMethod(m_form, "SetTicketID", Q_ARG(QString, QString::number(ticket)));
            control<QPlainTextEdit>("txtDescription")->setPlainText("Replaced the alternator.");
        }
        click("btnSave");
        // lblID shows the new record's id after a successful save and stays empty if the save was
        // refused.
        return control<QLabel>("lblID")->text();
    }

private slots:
    void initTestCase()
    {
        maintenance::registerScreens();
        fleet::registerScreens();
    }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User",
                             {"Servolog Ticket Entry", "Servolog Ticket Entry/Edit",
                              "Servolog Action Entry/Edit", "Bus/Trailer Entry/Edit"},
                             "clerk");
        m_smtp = std::make_unique<SmtpListener>();
        gEmailServer = m_smtp->server();
        gEmailFromAddress = "office@brenlow.example";
        gMaintenanceEmail = "shop@brenlow.example";
        maintenance::setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); });
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath("docs");
        // Attached files go to a docs folder inside the temporary directory, so nothing outlives
        // the test.
        gDocumentFolder = m_dir->path() + "/docs/";
        // std::nullopt as the id creates a new category; the test files its document under "Damage
        // Photos".
        documents::saveCategory(std::nullopt, "Permits");
        documents::saveCategory(std::nullopt, "Damage Photos");
        m_bus = db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}});
        // A second bus with no documents, used to show that the attachment does not appear under
        // another bus.
        db::insert("Bus", {{"Name", "Coach 8"}, {"Type", "Bus"}});
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        maintenance::setClock({});
        m_smtp.reset();
        m_dir.reset();
    }

    void attachedDocumentFollowsItsRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mapType");
        QTest::addColumn<QStringList>("busTree");
        QTest::newRow("ticket") << "ticket"
                                << "SV Ticket"
                                << QStringList{"0:Bus Documents", "0:Servolog Tickets", "1:Damage Photos",
                                               "  Dented bay door.png", "0:Servolog Actions"};
        QTest::newRow("action") << "action"
                                << "SV Action"
                                << QStringList{"0:Bus Documents", "0:Servolog Tickets", "0:Servolog Actions",
                                               "1:Damage Photos", "  Dented bay door.png"};
    }
    void attachedDocumentFollowsItsRecord()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mapType);
        QFETCH(QStringList, busTree);
        // This script spans the whole test with no expectations, so the later shown() check proves
        // that no message box appeared while attaching.
        MessageScript messages;
        const QString id = saveRecord(kind);
        QVERIFY(!id.isEmpty());

        // A 30 by 20 yellow PNG written to the temporary directory serves as the file to attach.
        const QString source = m_dir->path() + "/dent.png";
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        QVERIFY(picture.save(source, "PNG"));
        control<QTabWidget>("SSTab1")->setCurrentIndex(1);
        {
            // Answers the Browse file dialog with the image's path.
            testsupport::FileDialogScript dialogs;
            dialogs.answer(source);
            click("btnBrowse");
        }
        control("txtDoc_Name")->setText("Dented bay door");
        control<platform::PickList>("cmbDoc_Category")->setText("Damage Photos");
        click("btnUpdateDocument");
        QVERIFY(messages.shown().isEmpty());

        // Exactly one map row is expected, typed by the screen kind and pointing at the id lblID
        // showed.
        const auto map = db::select("SELECT MapType, MapID FROM DocumentMap");
        QCOMPARE(int(map.size()), 1);
        QCOMPARE(map[0].text("MapType"), mapType);
        QCOMPARE(QString::number(map[0].integer("MapID")), id);

        // Opened again after the screen was closed: listed under its category.
        click("btnExit");
        if (kind == "ticket") {
            m_form = openFromMenu("TicketEntry", "frmServologTicketEntry");
            QMetaObject::invokeMethod(m_form, "LoadTicket", Q_ARG(QString, id));
        } else {
            m_form = core::Screens::load("frmServologActionEntry");
            QMetaObject::invokeMethod(m_form, "LoadAction", Q_ARG(QString, id));
        }
        QCOMPARE(treeLines(), (QStringList{"0:Documents", "1:Damage Photos", "  Dented bay door.png"}));

        // On the bus screen, under the bus's tickets or actions; not on another bus.
        m_form = openFromMenu("BusEntry", "frmBusEntry");
        control<platform::PickList>("cmbBus")->setText("Coach 7");
        QCOMPARE(treeLines(), busTree);
        control<platform::PickList>("cmbBus")->setText("Coach 8");
        QCOMPARE(treeLines(), (QStringList{"0:Bus Documents", "0:Servolog Tickets", "0:Servolog Actions"}));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestMaintenanceDocuments)
#include "tst_maintenancedocuments.moc"
