#pragma once

#include "core/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// The login screen: checks a user name and password, fills the login state,
// unlocks the main window's menu and closes itself. Close ends the program.
class FrmLogin : public Screen {
    Q_OBJECT
public:
    FrmLogin();

    void Form_Load() override;
    // Centres the box in the main window's client area as the user sees it.
    void centreInMainWindow();
    void btnLogin_Click();
    void btnCancel_Click();

    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupControls();
    QPoint m_centredAt{-1, -1}; // where the box was last centred; elsewhere, the user moved it
    QLabel* lblUsername = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace core
