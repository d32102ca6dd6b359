#pragma once

#include "core/Screen.h"
#include "documents/DocumentPanel.h"

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class PickList;
} // namespace platform

namespace maintenance {

// Where the window's height puts "New", "Save" and "Exit" (twips from the
// top): 960 above the bottom, or nothing while the window is too low.
std::optional<int> ticketButtonsTop(int windowHeight);

// "Servolog Ticket Entry": one maintenance ticket of a bus, with its
// documents. Every save moves the bus's current miles up to the ticket's.
class FrmServologTicketEntry : public core::Screen, public documents::DocumentHost {
    Q_OBJECT
public:
    FrmServologTicketEntry();

    void Form_Load() override;
    void Form_Resize();

    // Shows the ticket; an empty id only clears the fields.
    Q_INVOKABLE void LoadTicket(const QString& TicketID);
    void FillDocumentTree();

    // Event handlers, connected to their controls.
    void btnNew_Click();
    void btnOpen_Click();
    void btnClose_Click();
    void btnVoid_Click();
    void btnSave_Click();
    void btnExit_Click();

    documents::HostKind documentHostKind() const override { return documents::HostKind::Ticket; }
    bool documentRecordOnShow() const override;
    QString documentRecordId() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void SetupTicketInfo(QWidget* page);
    void FillTicketLists();
    void ClearTicket();
    void setStatus(const QString& status);

    QTabWidget* SSTab1 = nullptr;
    documents::DocumentPanel* panel = nullptr;
    QLabel* lblID = nullptr;
    platform::PickList* cmbBus = nullptr;
    platform::PickList* cmbBusID = nullptr;
    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    platform::PickList* cmbAddDriver = nullptr;
    QDateEdit* dtDate = nullptr;
    QLineEdit* txtMiles = nullptr;
    QLineEdit* txtLocation = nullptr;
    platform::PickList* cmbPriority = nullptr;
    QLabel* lblStatus = nullptr;
    QCheckBox* chkEmailNotification = nullptr;
    QLineEdit* txtAddEmailNotify = nullptr;
    QLineEdit* txtAltReplyEmail = nullptr;
    QLabel* lblEntered = nullptr;
    QLabel* lblEdited = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnVoid = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace maintenance
