#include "platform/MaskedEdit.h"

#include "platform/TextFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace platform {

MaskedEdit::MaskedEdit(QWidget* parent)
    : MaskedEdit(QString(), parent)
{}

MaskedEdit::MaskedEdit(const QString& format, QWidget* parent)
    : QLineEdit(parent)
    , m_format(format)
{
    // Text dropped onto the formatted display would mix with it.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, &MaskedEdit::edited);
}

void MaskedEdit::setFormat(const QString& format)
{
    if (format == m_format)
        return;
    m_format = format;
    if (!m_showingStored)
        showFormatted();
}

void MaskedEdit::setStoredText(const QString& text)
{
    const QString t = text.left(MaxLength);
    if (t == m_stored)
        return;
    m_stored = t;
    if (m_showingStored)
        showStored();
    else
        showFormatted();
    emit changed();
}

void MaskedEdit::edited(const QString& text)
{
    if (text == m_stored)
        return;
    m_stored = text.left(MaxLength);
    emit changed();
}

void MaskedEdit::showStored()
{
    m_showingStored = true;
    setMaxLength(MaxLength);
    QLineEdit::setText(m_stored);
}

void MaskedEdit::showFormatted()
{
    m_showingStored = false;
    // A long number may grow past the typing limit once formatted.
    setMaxLength(32767);
    QLineEdit::setText(FormatText(m_stored, m_format));
    setCursorPosition(0);
}

// The box's own context menu and a change of the active window take the
// focus for a moment only: the box keeps what it shows and raises nothing.
void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_showingStored)
        showStored();
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit gotFocus();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    showFormatted();
    if (event->reason() != Qt::ActiveWindowFocusReason)
        emit lostFocus();
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    emit keyPressed(event->key(), event->modifiers(), event->text(), handled);
    if (handled) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform
