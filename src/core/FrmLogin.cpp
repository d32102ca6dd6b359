#include "core/FrmLogin.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Startup.h"
#include "core/Users.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace core {

using platform::twipsRect;

FrmLogin::FrmLogin()
    : Screen("frmLogin")
{
    SetupControls();
}

void FrmLogin::SetupControls()
{
    setWindowTitle("Login");
    setFixedSize(platform::twips(3675), platform::twips(1560));

    lblUsername = new QLabel("Username", this);
    lblUsername->setObjectName("lblUsername");
    lblUsername->setGeometry(twipsRect(240, 240, 855, 255));
    txtUsername = new QLineEdit(this);
    txtUsername->setObjectName("txtUsername");
    txtUsername->setGeometry(twipsRect(1200, 240, 2295, 285));

    Label1 = new QLabel("Password", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(twipsRect(240, 600, 855, 255));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setGeometry(twipsRect(1200, 600, 2295, 285));
    txtPassword->setEchoMode(QLineEdit::Password);

    btnLogin = new QPushButton("Login", this);
    btnLogin->setObjectName("btnLogin");
    btnLogin->setGeometry(twipsRect(1200, 1080, 1095, 375));
    btnLogin->setDefault(true);
    btnCancel = new QPushButton("Close", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(twipsRect(2400, 1080, 1095, 375));

    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, btnLogin);
    setTabOrder(btnLogin, btnCancel);

    // Both boxes select their whole text when they get the focus.
    txtUsername->installEventFilter(this);
    txtPassword->installEventFilter(this);

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLogin_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return Screen::eventFilter(watched, event);
}

void FrmLogin::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, otherwise "Login"; Esc does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == btnCancel)
            btnCancel->click();
        else
            btnLogin->click();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    Screen::keyPressEvent(event);
}

void FrmLogin::Form_Load()
{
    // Centred on the main window, whose outer size (title bar and menu included) is the reference.
    setFixedBorder();
    QMdiSubWindow* w = subWindow();
    if (w && MDI::instance()) {
        const QRect outer = MDI::instance()->frameGeometry();
        const int top = (outer.height() - platform::twips(600)) / 2 - w->height() / 2;
        const int left = outer.width() / 2 - w->width() / 2;
        w->move(qMax(0, left), qMax(0, top));
    }
    txtUsername->setFocus();
}

void FrmLogin::btnLogin_Click()
{
    if (txtUsername->text().isEmpty()) {
        platform::MsgBox("You must enter a username", "Invalid Username", platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        txtUsername->setFocus();
        return;
    }
    if (txtPassword->text().isEmpty()) {
        platform::MsgBox("You must enter a password", "Invalid Password", platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        txtPassword->setFocus();
        return;
    }
    guarded([this] {
        const auto user = findLoginUser(txtUsername->text(), txtPassword->text());
        if (!user) {
            platform::MsgBox("Your username and/or password is invalid.", "Invalid Username/Password",
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            txtUsername->clear();
            txtPassword->clear();
            txtUsername->setFocus();
            return;
        }
        gUserID = user->id;
        gUserType = user->type;
        gUsername = user->username;
        if (MDI* mdi = MDI::instance())
            mdi->unlockMenu();
        Unload();
    });
}

void FrmLogin::btnCancel_Click()
{
    CloseAndEnd();
}

} // namespace core
