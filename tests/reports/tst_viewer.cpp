/*
 * Checks that report procedures show their output in a single viewer subwindow of an MDI area.
 * Later reports reuse that viewer, and a new one is built after it closes. init gives each test a
 * reset program state, a fresh database, a shown 1000 by 800 area registered with Screens, and one
 * tour with one dated item. cleanup clears Screens and unhooks the area before deleting it, then
 * empties the default printer. Each test runs a procedure by name with the tour id and true, then
 * finds the viewer through the area and reads its CRViewer control, whose report source's layout
 * name tells which report is loaded.
 */
#include "core/Errors.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "reports/ReportScreens.h"
#include "reports/Viewer.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

using reports::Viewer;

namespace {

// Keeps only subwindows whose widget casts to Viewer, in the area's subwindow order, so a plain
// screen in front of the viewer is not counted.
QList<Viewer*> viewers(QMdiArea& area)
{
    QList<Viewer*> out;
    for (QMdiSubWindow* w : area.subWindowList())
        if (auto* v = qobject_cast<Viewer*>(w->widget()))
            out << v;
    return out;
}

void runReport(const QString& name, const QVariantList& args)
{
    // A false result from core::guarded fails the test, but QVERIFY returns from this helper only,
    // so the calling test still runs its next line.
    QVERIFY(core::guarded([&] { core::Procedures::run(name, args); }));
}

} // namespace

// The one report viewer window: replaced in place, made anew after closing,
// filling its window, and its toolbar's print and export.
class TestViewer : public QObject {
    Q_OBJECT

    QMdiArea* area = nullptr;
    qint64 tour = 0;
    // Shared by every test of this object; only the print and export test writes here, and it
    // counts the files it finds.
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        reports::registerScreens();
        // A plain screen that the replacement test brings in front of the viewer.
        core::Screens::registerScreen("frmOther", [] { return new core::Screen("frmOther"); });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        area = new QMdiArea;
        area->resize(1000, 800);
        area->show();
        core::Screens::setMdiArea(area);
        tour = db::insert("Tour", {{"TourName", "Viewer Tour"}});
        db::insertRow("TourItems", {{"TourID", tour}, {"ID", 1}, {"StartDate", QDate(2026, 3, 1)}});
    }

    void cleanup()
    {
        core::Screens::reset();
        core::Screens::setMdiArea(nullptr);
        delete area;
        platform::report::setDefaultPrinter({});
    }

    void aSecondReportReplacesTheFirstInPlace()
    {
        runReport("ShowQuoteReport", {tour, true});
        QCOMPARE(viewers(*area).size(), 1);
        Viewer* v = viewers(*area).first();
        QCOMPARE(v->subWindow()->windowTitle(), QString("Report Viewer"));
        QCOMPARE(v->CRViewer->objectName(), QString("CRViewer"));
        QCOMPARE(v->CRViewer->reportSource()->layoutName(), QString("crptQuoteReport"));

        // Another window in front; the viewer stays behind it and where it is.
        core::Screen* other = core::Screens::load("frmOther");
        area->setActiveSubWindow(other->subWindow());
        const QRect where = v->subWindow()->geometry();
        runReport("ShowDriverPickupSheet", {tour, true});
        // The same Viewer pointer and still only one: the second report loads into the existing
        // window without activating or moving it.
        QCOMPARE(viewers(*area), QList<Viewer*>{v});
        QCOMPARE(v->CRViewer->reportSource()->layoutName(), QString("crptDriverPickupSheet"));
        QCOMPARE(area->activeSubWindow(), other->subWindow());
        QCOMPARE(v->subWindow()->geometry(), where);
    }

    void closingTheViewerMakesTheNextReportOpenANewOne()
    {
        runReport("ShowQuoteReport", {tour, true});
        QPointer<Viewer> first = viewers(*area).first();
        first->Unload();
        // The viewer may be destroyed only after Unload returns, so QTRY_VERIFY processes events
        // until the guarded pointer clears.
        QTRY_VERIFY(first.isNull());
        QVERIFY(viewers(*area).isEmpty());
        runReport("ShowCCAuthReport", {tour, true});
        QCOMPARE(viewers(*area).size(), 1);
        QCOMPARE(viewers(*area).first()->CRViewer->reportSource()->layoutName(), QString("crptCCAuthReport"));
    }

    void theViewerControlFillsTheWindowAtPageWidth()
    {
        runReport("ShowQuoteReport", {tour, true});
        Viewer* v = viewers(*area).first();
        // Zooming to 150 leaves fit-to-width; the resize below must both refill the viewer's rect
        // and bring FitToWidth back.
        v->CRViewer->Zoom(150);
        QCOMPARE(v->CRViewer->preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        v->subWindow()->resize(640, 480);
        // QTRY_COMPARE because the control's geometry follows the resize through the event loop.
        QTRY_COMPARE(v->CRViewer->geometry(), v->rect());
        QCOMPARE(v->CRViewer->preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        v->subWindow()->showMinimized();
        v->subWindow()->showNormal();
        QTRY_COMPARE(v->CRViewer->geometry(), v->rect());
    }

    void theToolbarPrintsAndExportsThroughTheDialogServices()
    {
        runReport("ShowQuoteReport", {tour, true});
        Viewer* v = viewers(*area).first();
        const QString printed = dir.filePath("printed.pdf");
        const QString exported = dir.filePath("exported.pdf");
        {
            testsupport::FileDialogScript dialogs;
            // Answers the next three file dialogs in order, and the empty string cancels the
            // third. The script ends with this block, before the files are read.
            dialogs.answer(printed).answer(exported).answer(QString());
            v->CRViewer->findChild<QAction*>("actPrint")->trigger();
            v->CRViewer->findChild<QAction*>("actExport")->trigger();
            v->CRViewer->findChild<QAction*>("actExport")->trigger(); // cancelled
        }
        QVERIFY(testsupport::pdfText(printed).contains("Viewer Tour"));
        QVERIFY(testsupport::pdfText(exported).contains("QUOTE"));
        // Exactly two files, because the cancelled export wrote nothing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
};

ZV_TEST_MAIN(TestViewer)
#include "tst_viewer.moc"
