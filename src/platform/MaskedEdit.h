#pragma once

#include <QLineEdit>

namespace platform {

// A text box with a display format and no input mask. While it has the focus
// it shows the stored text and takes free text of up to 64 characters; without
// the focus it shows the stored text through the format ("(###) ###-####",
// "$#,##0.00;($#,##0.00)", "#,##0.0%"). The stored text, as typed, is what
// the program reads and writes.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 64;

    explicit MaskedEdit(QWidget* parent = nullptr);
    explicit MaskedEdit(const QString& format, QWidget* parent = nullptr);

    QString format() const { return m_format; }
    void setFormat(const QString& format);

    QString storedText() const { return m_stored; }
    // A different text raises changed() once, as a user edit does; the same text raises nothing.
    void setStoredText(const QString& text);

    // These hide QLineEdit's own so that screens read and write the stored
    // text, never the formatted one; displayText() gives what is shown.
    QString text() const { return m_stored; }
    void setText(const QString& text) { setStoredText(text); }

signals:
    // The stored text changed, by the user or by the program. Showing the
    // formatted text on leaving and the stored one on entering is no change.
    void changed();
    void gotFocus();
    void lostFocus();
    // Raised before the box handles a key; a handler that sets `handled` keeps it from the box.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool& handled);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showStored();
    void showFormatted();
    void edited(const QString& text);

    QString m_stored;
    QString m_format;
    bool m_showingStored = false;
};

} // namespace platform
