#pragma once

class QEvent;
class QObject;
class QWidget;

// Focus rules shared by the screens that act when a box is left.
namespace core {

// True when the event is the user moving the focus from a box to another
// control of the screen. A message box, a drop-down list, another window or
// the screen closing take the focus without the box being left.
bool movesToAnotherControl(const QWidget* screen, const QEvent* event);

// For a box (or editable combo box) that has no select-on-entry handler:
// when the event is its being tabbed into, drops the selection a plain Qt
// text box would make of its whole text.
void keepSelectionOnTab(QObject* watched, const QEvent* event);

} // namespace core
