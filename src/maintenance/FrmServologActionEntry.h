#pragma once

#include "core/Screen.h"
#include "documents/DocumentPanel.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class MaskedEdit;
} // namespace platform

namespace maintenance {

// "Servolog Action Entry": one piece of work done on a maintenance ticket,
// with its documents. An action is begun only for a ticket (SetTicketID).
class FrmServologActionEntry : public core::Screen, public documents::DocumentHost {
    Q_OBJECT
public:
    FrmServologActionEntry();

    void Form_Load() override;
    void Form_Resize();

    // Shows the action; an empty id only clears the fields.
    Q_INVOKABLE void LoadAction(const QString& ActionID);
    void FillDocumentTree();
    // Begins a new action for the ticket.
    Q_INVOKABLE void SetTicketID(const QString& TicketID);

    // Event handlers, connected to their controls.
    void btnSave_Click();
    void btnExit_Click();

    documents::HostKind documentHostKind() const override { return documents::HostKind::Action; }
    bool documentRecordOnShow() const override;
    QString documentRecordId() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void SetupActionInfo(QWidget* page);
    void ClearAction();
    void FillCategoryList();

    QTabWidget* SSTab1 = nullptr;
    documents::DocumentPanel* panel = nullptr;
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
