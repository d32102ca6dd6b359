#pragma once

#include "fleet/RecordScreen.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
} // namespace platform

namespace maintenance {

// "Servolog Action Entry": one piece of work done on a maintenance ticket,
// with its documents. An action is begun only for a ticket (SetTicketID).
class FrmServologActionEntry : public fleet::RecordScreen {
    Q_OBJECT
public:
    FrmServologActionEntry();

    void Form_Load() override;
    void Form_Resize() override;

    // Shows the action; an empty id only clears the fields.
    Q_INVOKABLE void LoadAction(const QString& ActionID);
    // Begins a new action for the ticket.
    Q_INVOKABLE void SetTicketID(const QString& TicketID);

    // Event handlers, connected to their controls.
    void btnSave_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void SetupActionInfo(QWidget* page);
    void ClearAction();
    void FillCategoryList();

    QLabel* lblID = nullptr;
    QLabel* lblTicketID = nullptr;
    QDateEdit* dtDate = nullptr;
    QCheckBox* chkEmailNotification = nullptr;
    QLineEdit* txtAddEmailNotify = nullptr;
    QCheckBox* chkBillable = nullptr;
    platform::MaskedEdit* txtAmount = nullptr;
    QLabel* lblEntered = nullptr;
    QLabel* lblEdited = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace maintenance
