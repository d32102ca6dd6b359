#pragma once

#include "core/Screen.h"

class QLabel;
class QPushButton;

namespace core {

// The about box: product name and version, the maker's lines, and a button
// for the system-information tool (which this platform does not have).
class FrmAbout : public Screen {
    Q_OBJECT
public:
    FrmAbout();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupControls();
};

} // namespace core
