/*
 * Hosts the report viewer control in a child window, sizes a new window to 90% of the MDI
 * viewport, and keeps the control filling the window on every resize.
 */
#include "reports/Viewer.h"

#include "core/Errors.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace reports {

Viewer::Viewer()
    : core::Screen("Viewer")
{
    setCaption("Report Viewer");
    CRViewer = new platform::report::ReportViewer(this);
    CRViewer->setErrorHandler([](const std::exception& e) { core::reportError(e); });
}

void Viewer::Form_Load()
{
    // A new viewer opens large enough to read a page.
    if (QMdiSubWindow* w = subWindow()) {
        if (QMdiArea* area = w->mdiArea()) {
            const QSize room = area->viewport()->size();
            // Only viewports larger than 200 in both dimensions resize the window. For example, a
            // 1000×800 viewport gives a 900×720 window.
            if (room.width() > 200 && room.height() > 200)
                w->resize(room.width() * 9 / 10, room.height() * 9 / 10);
        }
    }
    Form_Resize();
}

void Viewer::showReport(std::shared_ptr<const platform::report::ReportLayout> layout,
                        std::shared_ptr<const platform::report::Renderer> rendered)
{
    CRViewer->setReportSource(std::move(layout), std::move(rendered));
    CRViewer->ViewReport();
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    core::Screen::resizeEvent(event);
    Form_Resize();
}

void Viewer::Form_Resize()
{
    CRViewer->move(0, 0);
    CRViewer->resize(width(), height());
    CRViewer->Zoom(1);
}

} // namespace reports
