#pragma once

#include "core/Screen.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportViewer.h"

#include <memory>

namespace platform::report {
class Renderer;
}

namespace reports {

// The one report viewer window: a child window holding the viewer control
// CRViewer, which fills it. A new report replaces the one shown, in place.
class Viewer : public core::Screen {
    Q_OBJECT
public:
    Viewer();

    void Form_Load() override;
    // Gives CRViewer the report and shows it; the window is neither raised
    // nor moved.
    void showReport(std::shared_ptr<const platform::report::ReportLayout> layout,
                    std::shared_ptr<const platform::report::Renderer> rendered = {});

    platform::report::ReportViewer* CRViewer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
};

} // namespace reports
