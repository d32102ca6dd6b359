#pragma once

#include "core/Screen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Grid;
} // namespace platform

namespace customers {

// The post-tour follow-up e-mails: the pending entries, a ready-made message
// for the chosen one, sent from the installation's own sender and recorded.
class FrmEmailManager : public core::Screen {
    Q_OBJECT

public:
    FrmEmailManager();

    void Form_Load() override;

    void vsfgTours_AfterRowColChange();
    void btnSend_Click();
    void btnExit_Click();

    // The body as it is sent and stored: its lines ended by CR LF.
    QString bodyText() const;

    platform::Grid* vsfgTours = nullptr;
    QLineEdit* txtID = nullptr; // hidden
    QLineEdit* txtTo = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QPushButton *btnSend = nullptr, *btnExit = nullptr;

private:
    void LoadDropGrid();
};

} // namespace customers
