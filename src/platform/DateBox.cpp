#include "platform/DateBox.h"

#include "platform/DateText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

namespace platform {

namespace {

// The entry as shown: typed separators kept, or digits laid out as MM/dd/yyyy.
QString entryText(const QString& entry)
{
    if (entry.contains(QLatin1Char('/')) || entry.size() <= 2)
        return entry;
    QString shown = entry.left(2) + QLatin1Char('/') + entry.mid(2, 2);
    if (entry.size() > 4)
        shown += QLatin1Char('/') + entry.mid(4);
    return shown;
}

QStringList entryParts(const QString& entry)
{
    return entryText(entry).split(QLatin1Char('/'));
}

// Whether one more character keeps the entry within month/day/year shape.
bool fits(const QString& entry)
{
    if (!entry.contains(QLatin1Char('/')))
        return entry.size() <= 8;
    const QStringList parts = entry.split(QLatin1Char('/'));
    if (parts.size() > 3)
        return false;
    for (int i = 0; i < parts.size(); ++i) {
        const int most = i < 2 ? 2 : 4;
        if (parts[i].size() > most || (i < parts.size() - 1 && parts[i].isEmpty()))
            return false;
    }
    return true;
}

} // namespace

DateBox::DateBox(QWidget* parent)
    : QDateEdit(parent)
{
    setUp();
}

DateBox::DateBox(const QDate& date, QWidget* parent)
    : QDateEdit(date, parent)
{
    setUp();
}

void DateBox::setUp()
{
    lineEdit()->installEventFilter(this);
}

bool DateBox::event(QEvent* event)
{
    releaseSignals();
    if (event->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab leave the box, as they leave any field: the spin
        // box would step through month, day and year first, and a date typed
        // after one Tab would go into this box's day.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(forward);
            key->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit())
        releaseSignals();
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::releaseSignals()
{
    // While an entry is typed the spin box must not hear of it: it would put
    // its last good date back at each move of the cursor.
    if (m_typed.isNull() && lineEdit()->signalsBlocked())
        lineEdit()->blockSignals(false);
}

QDate DateBox::typedDate(const QString& entry)
{
    // A date only once typed whole: month, day and a four-digit year.
    return readDate(entryText(entry), kSlashedDate);
}

bool DateBox::entryComplete() const
{
    const QStringList parts = entryParts(m_typed);
    return parts.size() == 3 && parts[2].size() == 4;
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && typeKey(event)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::typeKey(QKeyEvent* event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_typed.isNull())
            return false;
        // What is shown is not a date: nothing may run on the last good one.
        markInvalid(true);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (m_typed.isNull())
            return false;
        endEntry();
        return true;
    }
    QString entry;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        entry = m_typed.isNull() ? lineEdit()->text() : m_typed;
        entry.chop(1);
    } else {
        const QString typed = event->text();
        if (typed.size() != 1 || !typed[0].isPrint())
            return false;
        // A date is digits and separators; other characters are dropped.
        if (!(typed[0].isDigit() || typed[0] == QLatin1Char('/')))
            return true;
        // A complete entry that is no date is typed over, as a new one.
        const bool restart = m_fresh || m_typed.isNull() || entryComplete();
        entry = (restart ? QString() : m_typed) + typed;
        if (!fits(entry))
            return true; // the entry is full: the key is dropped
    }
    m_fresh = false;
    showEntry(entry);
    return true;
}

void DateBox::showEntry(const QString& entry)
{
    lineEdit()->blockSignals(true);
    m_typed = entry.isNull() ? QString(QLatin1String("")) : entry;
    if (entryComplete()) {
        const QDate d = typedDate(m_typed);
        if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
            dropEntry();
            lineEdit()->blockSignals(false);
            setDate(d);
            return;
        }
    }
    m_shown = entryText(m_typed);
    lineEdit()->setText(m_shown);
    lineEdit()->setCursorPosition(int(m_shown.size()));
    markInvalid(entryComplete());
}

void DateBox::dropEntry()
{
    m_typed = QString();
    m_shown.clear();
    m_fresh = true;
    markInvalid(false);
}

void DateBox::endEntry()
{
    if (m_typed.isNull())
        return;
    dropEntry();
    lineEdit()->blockSignals(false);
    // The same date again: the box writes its text anew.
    setDate(date());
}

void DateBox::markInvalid(bool invalid)
{
    if (property("invalidEntry").toBool() == invalid)
        return;
    setProperty("invalidEntry", invalid);
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Text, invalid ? QColor(Qt::red) : palette().color(QPalette::Text));
    lineEdit()->setPalette(p);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    m_fresh = true;
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    if (m_typed.isNull()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box would put the last good date back in sight: the entry
    // stays, marked, for the user to correct.
    markInvalid(true);
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
}

QValidator::State DateBox::validate(QString& text, int& pos) const
{
    if (!m_typed.isNull()) {
        if (text == m_shown)
            return QValidator::Intermediate;
        // The box writes a date of its own (set by the program, chosen from
        // the calendar): the entry is over.
        const_cast<DateBox*>(this)->dropEntry();
    }
    return QDateEdit::validate(text, pos);
}

void DateBox::fixup(QString& text) const
{
    // A typed entry is never mended into some other date.
    if (m_typed.isNull())
        QDateEdit::fixup(text);
}

} // namespace platform
