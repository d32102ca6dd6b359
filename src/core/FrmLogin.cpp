/*
 * Runs the login box. Both text boxes select their whole text on focus, and Enter presses the
 * focused button or Login. The box is centred in the main window's client area and is re-centred
 * when that area resizes, until the user moves it. A successful login fills the global user ID,
 * type and name, unlocks the main menu and unloads the screen. Close ends the program.
 */
#include "core/FrmLogin.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/ScreenWidgets.h"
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

FrmLogin::FrmLogin()
    : Screen("frmLogin")
{
    SetupControls();
}

void FrmLogin::SetupControls()
{
    setWindowTitle("Login");
    // The size is given in twips and fixed, so centreInMainWindow can rely on the sub-window's
    // size.
    setFixedSize(platform::twips(3675), platform::twips(1560));

    lblUsername = labelAt(this, "lblUsername", "Username", 240, 240, 855, 255);
    txtUsername = placeAt(textBox("txtUsername"), this, 1200, 240, 2295, 285);
    Label1 = labelAt(this, "Label1", "Password", 240, 600, 855, 255);
    txtPassword = placeAt(textBox("txtPassword"), this, 1200, 600, 2295, 285);
    txtPassword->setEchoMode(QLineEdit::Password);
    btnLogin = placeAt(button("btnLogin", "Login"), this, 1200, 1080, 1095, 375);
    btnLogin->setDefault(true);
    btnCancel = placeAt(button("btnCancel", "Close"), this, 2400, 1080, 1095, 375);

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
    // The viewport filter is installed only by Form_Load. The box is re-centred only while it
    // still stands where it was last centred; once the user drags it elsewhere, the positions
    // differ and it stays put.
    if (event->type() == QEvent::Resize && Screens::mdiArea() && watched == Screens::mdiArea()->viewport()) {
        if (subWindow() && subWindow()->pos() == m_centredAt)
            centreInMainWindow();
        // Returning false lets the viewport handle its own resize as usual.
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // The selection is made on the next event-loop turn, because the line edit sets its own
        // cursor and selection after the filter has seen the event.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return Screen::eventFilter(watched, event);
}

void FrmLogin::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, otherwise "Login"; Esc does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on Close presses Close; from anywhere else, including the text boxes, Enter
        // presses Login.
        if (focusWidget() == btnCancel)
            btnCancel->click();
        else
            btnLogin->click();
        return;
    }
    // Esc is swallowed here, so it never reaches the base screen's key handling.
    if (event->key() == Qt::Key_Escape)
        return;
    Screen::keyPressEvent(event);
}

void FrmLogin::Form_Load()
{
    setFixedBorder();
    // Centring comes first, so m_centredAt holds this position before the viewport filter compares
    // against it.
    centreInMainWindow();
    // The window manager maximises the main window after it is shown: the box
    // follows the client area's size until the user moves it.
    if (QMdiArea* area = Screens::mdiArea())
        area->viewport()->installEventFilter(this);
    txtUsername->setFocus();
}

void FrmLogin::centreInMainWindow()
{
    QMdiSubWindow* w = subWindow();
    QMdiArea* area = Screens::mdiArea();
    if (!w || !area)
        return;
    const QSize client = area->viewport()->size();
    // For example, a 800x600 client area and a 300x120 box give (250, 240). A box larger than the
    // area would get a negative coordinate, which is clamped to 0.
    const QPoint at((client.width() - w->width()) / 2, (client.height() - w->height()) / 2);
    m_centredAt = QPoint(qMax(0, at.x()), qMax(0, at.y()));
    w->move(m_centredAt);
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
    // A database failure during the lookup is shown to the user, and the box stays open.
    guarded([this] {
        const auto user = findLoginUser(txtUsername->text(), txtPassword->text());
        if (!user) {
            platform::MsgBox("Your username and/or password is invalid.", "Invalid Username/Password",
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            // After a failed match both boxes are emptied and the focus goes back to the username.
            txtUsername->clear();
            txtPassword->clear();
            txtUsername->setFocus();
            return;
        }
        // The login state is set before the menu is unlocked and the screen unloads, so anything
        // opened from the menu sees the logged-in user.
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
    // Close ends the whole program rather than just this screen.
    CloseAndEnd();
}

} // namespace core
