#include "platform/SelectAllLineEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace platform {

SelectAllLineEdit::SelectAllLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &SelectAllLineEdit::changed);
}

// A popup or a change of the active window takes the focus for a moment
// only: the selection stays as it was and nothing is raised.
void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // The press that brought the focus would put the cursor at the click and
    // clear a selection made now, so a click selects after its press.
    if (reason == Qt::MouseFocusReason)
        m_selectOnPress = true;
    else
        selectAll();
    emit gotFocus();
}

void SelectAllLineEdit::focusOutEvent(QFocusEvent* event)
{
    m_selectOnPress = false;
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}

void SelectAllLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress) {
        m_selectOnPress = false;
        selectAll();
    }
}

} // namespace platform
