#pragma once

#include <QLineEdit>

namespace platform {

// A text box that selects its whole text when it gets the focus, by the
// keyboard or by a mouse click alike.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SelectAllLineEdit(QWidget* parent = nullptr);

signals:
    // Raised only when the text really changes, by the user or the program:
    // setText() with the text already there raises nothing (QLineEdit's
    // textChanged behaves so, and this follows it).
    void changed();
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_selectOnPress = false;
};

} // namespace platform
