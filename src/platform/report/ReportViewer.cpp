/*
 * Shows one rendered report in a toolbar-topped print preview and runs print, PDF export, paging
 * and zoom from the toolbar. setReportSource stores the layout and a Renderer, building one when
 * none is passed, and ViewReport then asks the preview to repaint. The preview calls
 * paintRequested, which paints the held Renderer onto its printer. Print and export reuse that
 * same Renderer; their exceptions go to fail, which passes them to the handler set with
 * setErrorHandler, if any.
 */
#include "platform/report/ReportViewer.h"

#include "platform/FileDialogs.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform::report {

// The screen-resolution printer serves only as the preview's paint target.
ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName("CRViewer");
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("tbrViewer");
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName("pvwReport");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_toolBar);
    box->addWidget(m_preview, 1);

    // Each action gets an object name so it can be found by name.
    auto add = [this](const QString& name, const QString& text, auto slot) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actPrint", tr("Print..."), [this] { printReport(); });
    add("actExport", tr("Export PDF..."), [this] { exportReport(); });
    m_toolBar->addSeparator();
    add("actFirstPage", tr("First"), [this] { m_preview->setCurrentPage(1); });
    add("actPreviousPage", tr("Previous"),
        [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    add("actNextPage", tr("Next"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    add("actLastPage", tr("Last"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    m_toolBar->addSeparator();
    add("actFitWidth", tr("Page Width"), [this] { Zoom(1); });
    add("actZoomIn", tr("Zoom In"), [this] { m_preview->zoomIn(); });
    add("actZoomOut", tr("Zoom Out"), [this] { m_preview->zoomOut(); });

    // The preview paints only through this signal.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintRequested);
}

// Members are destroyed before QWidget deletes its children, so the printer would otherwise go
// before the preview that paints on it.
ReportViewer::~ReportViewer()
{
    // The preview paints through the printer: it goes first.
    delete m_preview;
    m_preview = nullptr;
}

// The layout's page format goes to the preview printer so the preview shows the report's paper.
void ReportViewer::setReportSource(std::shared_ptr<const ReportLayout> layout,
                                   std::shared_ptr<const Renderer> rendered)
{
    m_layout = std::move(layout);
    m_rendered = std::move(rendered);
    if (m_layout && !m_rendered)
        m_rendered = std::make_shared<Renderer>(*m_layout);
    if (m_layout)
        m_printer->setPageLayout(m_layout->pageLayout());
}

void ReportViewer::ViewReport()
{
    // Repaints through paintRequested, then shows the first page.
    m_preview->updatePreview();
    m_preview->setCurrentPage(1);
}

void ReportViewer::Zoom(int level)
{
    if (level == 1) {
        m_preview->fitToWidth();
        return;
    }
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // A level of 150 gives a zoom factor of 1.5.
    m_preview->setZoomFactor(level / 100.0);
}

int ReportViewer::pageCount() const
{
    return m_rendered ? m_rendered->pageCount() : 0;
}

// Without a report the preview stays blank.
void ReportViewer::paintRequested(QPrinter* printer)
{
    if (!m_rendered)
        return;
    try {
        m_rendered->paint(printer);
    } catch (const std::exception& e) {
        fail(e);
    }
}

// One copy on the printer picked in the dialog; an empty choice means the dialog was cancelled.
void ReportViewer::printReport()
{
    if (!m_rendered)
        return;
    try {
        const QString printer = platform::choosePrinter(tr("Print"));
        if (printer.isEmpty())
            return;
        platform::report::printReport(*m_rendered, 1, printer);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void ReportViewer::exportReport()
{
    if (!m_rendered)
        return;
    try {
        // Suggests the layout's name with ".pdf" as the file name.
        const QString file =
            platform::getSaveFileName(tr("Export"), "PDF Files (*.pdf)", 1, m_layout->layoutName() + ".pdf");
        if (file.isEmpty())
            return;
        exportPdf(*m_rendered, file);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void ReportViewer::fail(const std::exception& e)
{
    if (m_onError)
        m_onError(e);
}

} // namespace platform::report
