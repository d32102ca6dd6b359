#include "core/FocusHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace core {

bool movesToAnotherControl(const QWidget* screen, const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // The focus has already moved on when the box hears of it.
    const QWidget* next = QApplication::focusWidget();
    return next && screen->isAncestorOf(next);
}

void keepSelectionOnTab(QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            box = combo->lineEdit();
    // The box selects its text after the filters have seen the event, so the selection goes on the next turn.
    if (box)
        QTimer::singleShot(0, box, [box] { box->deselect(); });
}

} // namespace core
