/*
 * Builds a fixed-size about box from absolutely placed labels, a logo and two buttons, then fills
 * the title and version text and focuses OK when the screen loads. keyPressEvent routes Enter and
 * Esc so that both press OK, except that Enter while System Info has the focus presses System
 * Info. OK unloads the screen. System Info only shows a message saying the tool is unavailable.
 */
#include "core/FrmAbout.h"

#include "core/Branding.h"
#include "core/ScreenWidgets.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace core {

FrmAbout::FrmAbout()
    : Screen("frmAbout")
{
    SetupControls();
}

void FrmAbout::SetupControls()
{
    // The size is given in twips and converted by platform::twips; a fixed size keeps the box from
    // being resized.
    setFixedSize(platform::twips(5730), platform::twips(3650));
    QLabel* Image1 = labelAt(this, "Image1", QString(), 240, 240, 720, 720);
    Image1->setPixmap(productLogo());

    lblTitle = labelAt(this, "lblTitle", QString(), 1080, 240, 3885, 480);
    QFont big = lblTitle->font();
    // The title uses the label's own font, six points larger and bold.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = labelAt(this, "lblVersion", QString(), 1080, 780, 3885, 225);
    labelAt(this, "lblDescription", "Designed and Written By:", 1080, 1125, 3885, 225);
    QLabel* maker = labelAt(this, "Label1", "Zelvanto Software", 1080, 1400, 3885, 300);
    QFont serif("Times New Roman");
    serif.setPointSize(maker->font().pointSize() + 3);
    maker->setFont(serif);
    labelAt(this, "Label2", "1200 Music Row, Suite 300", 1080, 1720, 3885, 225);
    labelAt(this, "Label3", "Nashville, TN 37203", 1080, 1950, 3885, 225);
    labelAt(this, "Label4", "Phone: (615) 555-0142", 1080, 2180, 3885, 225);
    labelAt(this, "Label5", "Fax: (615) 555-0143", 1080, 2410, 3885, 225);
    labelAt(this, "Label6", "www.zelvanto.example", 1080, 2640, 3885, 225);

    cmdOK = placeAt(button("cmdOK", "OK"), this, 4245, 2625, 1260, 345);
    cmdOK->setDefault(true);
    cmdSysInfo = placeAt(button("cmdSysInfo", "&System Info..."), this, 4260, 3075, 1245, 345);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void FrmAbout::Form_Load()
{
    setFixedBorder();
    // Only when the screen sits in an MDI sub-window is it pinned to the top-left corner of the
    // client area.
    if (QMdiSubWindow* w = subWindow())
        w->move(0, 0);
    setCaption("About Screen");
    lblVersion->setText("Version 15.08 8/25/25");
    lblTitle->setText("Zelvanto");
    cmdOK->setFocus();
}

void FrmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is both the default and the cancel button; Enter on System Info presses that one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // This test must come before the Esc/Enter branch, or Enter on System Info would close the box
    // instead of pressing that button.
    if (enter && focusWidget() == cmdSysInfo) {
        cmdSysInfo->click();
        return;
    }
    if (event->key() == Qt::Key_Escape || enter) {
        cmdOK->click();
        return;
    }
    // Any other key gets the base screen's handling.
    Screen::keyPressEvent(event);
}

void FrmAbout::cmdOK_Click()
{
    Unload();
}

void FrmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void FrmAbout::StartSysInfo()
{
    // This platform has no system-information tool to start.
    platform::MsgBox("System Information Is Unavailable At This Time");
}

} // namespace core
