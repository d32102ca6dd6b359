/*
 * Places the document panel on a record screen's tab page and resizes the tab control, the panel's
 * viewer and its tree from the window's current size each time fitRecordTabs is called.
 */
#include "fleet/RecordTabs.h"

#include "documents/DocumentPanel.h"
#include "platform/DocumentViewer.h"
#include "platform/Grid.h"
#include "platform/Twips.h"

#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fleet {

void placeDocumentPanel(QWidget* page, documents::DocumentPanel* panel)
{
    // The layout is parented to the page, so adding the panel makes it the page's child; margins
    // are zeroed on both layouts so no border shows around the panel.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    if (panel->layout())
        panel->layout()->setContentsMargins(0, 0, 0, 0);
}

void fitRecordTabs(const QWidget* window, QTabWidget* tabs, documents::DocumentPanel* panel)
{
    using platform::twips;
    if (window->isMinimized())
        return;
    // Either child may be missing from the panel; the null checks below then skip it and only the
    // tab control is sized.
    auto* viewer = panel->findChild<platform::DocumentViewer*>("gdViewer");
    auto* tree = panel->findChild<platform::Grid*>("fgTree");
    const int width = window->width() - twips(300);
    if (width > 0) {
        tabs->resize(width, tabs->height());
        if (viewer && width - twips(5040) > 0)
            viewer->setFixedWidth(width - twips(5040));
    }
    const int height = window->height() - twips(1200);
    if (height > 0) {
        tabs->resize(tabs->width(), height);
        if (viewer && height - twips(2760) > 0)
            viewer->setFixedHeight(height - twips(2760));
        if (tree && height - twips(600) > 0)
            tree->setFixedHeight(height - twips(600));
    }
}

} // namespace fleet
