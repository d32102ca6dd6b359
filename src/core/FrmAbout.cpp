#include "core/FrmAbout.h"

#include "core/Branding.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace core {

using platform::twipsRect;

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

FrmAbout::FrmAbout()
    : Screen("frmAbout")
{
    SetupControls();
}

void FrmAbout::SetupControls()
{
    setFixedSize(platform::twips(5730), platform::twips(3650));
    auto* Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(productLogo());
    Image1->setGeometry(twipsRect(240, 240, 720, 720));

    lblTitle = label(this, "lblTitle", QString(), twipsRect(1080, 240, 3885, 480));
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = label(this, "lblVersion", QString(), twipsRect(1080, 780, 3885, 225));
    label(this, "lblDescription", "Designed and Written By:", twipsRect(1080, 1125, 3885, 225));
    QLabel* maker = label(this, "Label1", "Zelvanto Software", twipsRect(1080, 1400, 3885, 300));
    QFont serif("Times New Roman");
    serif.setPointSize(maker->font().pointSize() + 3);
    maker->setFont(serif);
    label(this, "Label2", "1200 Music Row, Suite 300", twipsRect(1080, 1720, 3885, 225));
    label(this, "Label3", "Nashville, TN 37203", twipsRect(1080, 1950, 3885, 225));
    label(this, "Label4", "Phone: (615) 555-0142", twipsRect(1080, 2180, 3885, 225));
    label(this, "Label5", "Fax: (615) 555-0143", twipsRect(1080, 2410, 3885, 225));
    label(this, "Label6", "www.zelvanto.example", twipsRect(1080, 2640, 3885, 225));

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipsRect(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1245, 345));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void FrmAbout::Form_Load()
{
    setFixedBorder();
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
    if (enter && focusWidget() == cmdSysInfo) {
        cmdSysInfo->click();
        return;
    }
    if (event->key() == Qt::Key_Escape || enter) {
        cmdOK->click();
        return;
    }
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
