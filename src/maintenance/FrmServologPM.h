#pragma once

#include "core/Screen.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace platform {
class Grid;
} // namespace platform

namespace maintenance {

// "Servolog PM": opens a ticket for every active bus whose service interval
// or yearly due date has come, and lists the tickets it opened.
class FrmServologPM : public core::Screen {
    Q_OBJECT
public:
    FrmServologPM();

    void Form_Load() override;

    // Event handlers, connected to their controls.
    void btnExecute_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void FormatGrid();
    void Run();

    QLabel* Label1 = nullptr;
    QDateEdit* dtDate = nullptr;
    QPushButton* btnExecute = nullptr;
    QPushButton* btnExit = nullptr;
    platform::Grid* vsfgTickets = nullptr;
};

} // namespace maintenance
