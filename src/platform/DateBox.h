#pragma once

#include <QDateEdit>

namespace platform {

// A date box with its calendar drop-down. A date is typed whole, as digits
// ("02282027" or "2/28/2027"); the box takes it only once it is a real date.
// Until then (an impossible date such as 02/31/2027, or one half typed) the
// box shows what was typed, marked as not a date, and date() keeps the last
// good date: a typed date never turns silently into another; a digit typed
// after a complete entry starts a new one. Enter is held
// back while the entry is not a date; Esc, a date set by the program or one
// chosen from the calendar gives the box a good date again. The box is one
// stop of Tab's: Tab and Shift+Tab leave it, an entry that is not a date
// staying marked; the arrow keys move among month, day and year.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    // True while the box shows a typed entry that is not (yet) a date.
    bool hasInvalidEntry() const { return !m_typed.isNull(); }

    // The date a typed entry stands for: month, day and a four-digit year,
    // or an invalid date when it is not complete or not a date.
    static QDate typedDate(const QString& entry);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

private:
    void setUp();
    bool typeKey(QKeyEvent* event);
    void showEntry(const QString& entry);
    void endEntry();
    void dropEntry();
    void releaseSignals();
    void markInvalid(bool invalid);
    bool entryComplete() const;

    QString m_typed;     // null while the box shows its date
    QString m_shown;     // the text the entry put in the box
    bool m_fresh = true; // the next digit starts a new entry
};

} // namespace platform
