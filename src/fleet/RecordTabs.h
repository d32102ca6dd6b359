#pragma once

class QTabWidget;
class QWidget;

namespace documents {
class DocumentPanel;
} // namespace documents

// The tab control of a record screen that hosts the document panel (bus,
// driver, and the maintenance ticket and action screens): how it follows
// the window's size.
namespace fleet {

// Puts the panel on its tab page, filling it edge to edge.
void placeDocumentPanel(QWidget* page, documents::DocumentPanel* panel);

// The window's resize rule, in twips: the tab control is 300 narrower and
// 1200 lower than the window, the document viewer 5040 narrower and 2760
// lower than the tab control, the document tree 600 lower. A size is set
// only when it comes out above 0, the viewer's and tree's only when the tab
// control's was. Nothing changes while the window is minimised.
void fitRecordTabs(const QWidget* window, QTabWidget* tabs, documents::DocumentPanel* panel);

} // namespace fleet
