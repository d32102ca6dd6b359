#pragma once

#include "fleet/RecordScreen.h"

#include <initializer_list>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class PickList;
} // namespace platform

namespace maintenance {

// The ticket and action screens' field columns and rows, in twips.
inline constexpr int kLabelLeft = 120;
inline constexpr int kLabelWidth = 1800;
inline constexpr int kBoxLeft = 2040;
inline constexpr int kRow = 405;

// Where the window's height puts "New", "Save" and "Exit" (twips from the
// top): 960 above the bottom, or nothing while the window is too low.
std::optional<int> ticketButtonsTop(int windowHeight);
// Moves the buttons to ticketButtonsTop of the window's height; nothing while
// the window is minimised.
void followWindowBottom(const QWidget* window, std::initializer_list<QPushButton*> buttons);

// "Servolog Ticket Entry": one maintenance ticket of a bus, with its
// documents. Every save moves the bus's current miles up to the ticket's.
class FrmServologTicketEntry : public fleet::RecordScreen {
    Q_OBJECT
public:
    FrmServologTicketEntry();

    void Form_Load() override;
    void Form_Resize() override;

    // Shows the ticket; an empty id only clears the fields.
    Q_INVOKABLE void LoadTicket(const QString& TicketID);

    // Event handlers, connected to their controls.
    void btnNew_Click();
    void btnOpen_Click();
    void btnClose_Click();
    void btnVoid_Click();
    void btnSave_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void SetupTicketInfo(QWidget* page);
    void FillTicketLists();
    void ClearTicket();
    void setStatus(const QString& status);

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
    // The stored driver and additional driver when their boxes cannot show
    // them (made inactive since): kept by a save until the user picks in the box.
    std::optional<qint64> m_unlistedDriver;
    std::optional<qint64> m_unlistedAddDriver;
};

} // namespace maintenance
