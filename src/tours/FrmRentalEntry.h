#pragma once

#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "tours/Pricing.h"

#include <QStringList>
#include <QVariantList>

#include <array>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class Grid;
class MaskedEdit;
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace tours {

namespace store {
struct TourHeader;
}

// The tour editor: the tour header with its customer, the bus-line grid, the
// bus-line editor that prices one line at a time, the pickup details and the
// tour's invoices and payments. One shared instance, opened by name.
class FrmRentalEntry : public core::Screen {
    Q_OBJECT

public:
    FrmRentalEntry();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Reprices the line in the editor and the tour totals over the grid.
    void RecalculateItem();
    // Empties the bus-line editor and fills in the company's defaults.
    void ResetItemEditor();
    // Refills the tour chooser and chooses the tour shown, if any.
    void FillTourList();
    // Blanks the tour header, the bus-line grid and the invoice list.
    void ClearTourHeader();
    // Loads the tour with this id (decimal text) into the editor; an empty id,
    // or one that names no tour, leaves the editor cleared. Shows nothing.
    Q_INVOKABLE void FillForm(const QString& TourID);
    // Opens the tour contacts screen for the tour shown and disables the editor
    // until that screen closes (the "Tour Contacts" button and the pop-up menu).
    Q_INVOKABLE void LoadContacts();
    void btnContacts_Click();
    void SetupItemsGrid();
    void FormatItemsGrid();
    void SetupInvoiceGrid();
    void AddInvoiceTotalsRow();
    // Lists the payments received against the shown tour's invoices with
    // their total; with no tour shown, the header and the totals row only.
    Q_INVOKABLE void FillPaymentsGrid();
    // Lists the invoices of the shown tour with their totals row.
    Q_INVOKABLE void FillInvoiceGrid();
    // The invoice numbers of the selected invoice rows, "1012,1013"; empty without any.
    QString selectedInvoiceNumbers() const;

    // Form-level state shared by the editor's procedures.
    bool IsRecalculating = false;
    bool IsLoadingTour = false;
    QString LoadedStatus;
    // The tour as last loaded, for the save: its name, and the bus name of
    // each loaded line (entry i for grid row i + 1). Replaced whole on every load.
    QString OrigTourName;
    QStringList OrigBusNames;

    // Tour chooser and header.
    platform::PickList* cmbTour = nullptr; // ids: the tour ids (cmbTourID)
    QLineEdit* txtID = nullptr;
    platform::PickList* cmbCustomer = nullptr; // ids: the customer ids (cmbCustomerID)
    QLineEdit* txtTour = nullptr;
    platform::PickList* cmbStatus = nullptr;
    QLineEdit *txtAddress1 = nullptr, *txtAddress2 = nullptr, *txtCity = nullptr, *txtZip = nullptr;
    platform::PickList* cmbState = nullptr;
    QLineEdit *txtContact1 = nullptr, *txtPhone1 = nullptr, *txtFax1 = nullptr, *txtCell1 = nullptr,
              *txtEmail1 = nullptr;
    QPlainTextEdit* txtEmail1a = nullptr;
    QLineEdit *txtContact2 = nullptr, *txtPhone2 = nullptr, *txtFax2 = nullptr, *txtCell2 = nullptr,
              *txtEmail2 = nullptr;
    QPlainTextEdit* txtEmail2a = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QCheckBox* chkAllInclusive = nullptr;
    platform::MaskedEdit *txtTotalTourBudget = nullptr, *txtTotalContract = nullptr,
                         *txtTotalDriver = nullptr, *txtTotalClient = nullptr;
    QLabel *lblEnteredBy = nullptr, *lblEditedBy = nullptr;
    platform::Grid* vsfgItems = nullptr;
    QTabWidget* SSTab1 = nullptr;

    // Bus-line editor.
    QLineEdit* txtTourItemID = nullptr;
    platform::PickList* cmbBus = nullptr; // ids: the bus ids (cmbBusID)
    // Beside cmbBus, position by position: the owner's commission per day and its share.
    QStringList cmbBusCommRate;
    QStringList cmbBusCommRatePercent;
    platform::PickList* cmbDriver = nullptr;    // ids: the driver ids (cmbDriverID)
    platform::PickList* cmbAddDriver = nullptr; // the same drivers and ids
    QDateEdit *dtStart = nullptr, *dtEnd = nullptr;
    QLineEdit *txtDiscountDays = nullptr, *txtTravelIn = nullptr, *txtTravelOut = nullptr;
    QLineEdit *txtTourDays = nullptr, *txtBilledDays = nullptr, *txtBilledMonths = nullptr;
    platform::SelectAllLineEdit *txtBusDays = nullptr, *txtSatDays = nullptr, *txtIntDays = nullptr;
    QLineEdit *txtBusMonths = nullptr, *txtSatMonths = nullptr, *txtIntMonths = nullptr;
    platform::MaskedEdit* txtTotalMiles = nullptr;
    QLineEdit* txtPriceNotes = nullptr;
    platform::PickList *cmbBusRateType = nullptr, *cmbDOTRateType = nullptr, *cmbSatelliteRateType = nullptr,
                       *cmbInternetRateType = nullptr;
    // The nineteen charges by Charge: rate box (computed charges), total box,
    // the three payer options and, for the four free ones, a description.
    std::array<platform::MaskedEdit*, ChargeCount> rateBox{};
    std::array<platform::MaskedEdit*, ChargeCount> totalBox{};
    std::array<core::PayerOptions, ChargeCount> payer{};
    std::array<QLineEdit*, ChargeCount> descBox{};
    platform::MaskedEdit *txtBusBudget = nullptr, *txtBusContract = nullptr, *txtBusDriver = nullptr,
                         *txtBusClient = nullptr;
    platform::MaskedEdit *txtCommission = nullptr, *txtCommissionPerMonth = nullptr;
    // Named on the editor but holding nothing of the line: never shown, never read.
    platform::MaskedEdit* txtAdminFeeRate = nullptr;
    platform::PickList *cmbBusRate = nullptr, *cmbDriverRate = nullptr;

    // Pickup and drop-off details of the line.
    QLabel* lblPickupCaption = nullptr;
    QLineEdit *txtPickupDate = nullptr, *txtPickupLocation = nullptr, *txtPickupAddress = nullptr,
              *txtPickupCity = nullptr, *txtPickupZip = nullptr, *txtPickupPhone = nullptr,
              *txtPickupContact = nullptr, *txtHotelRoom = nullptr, *txtFirstDrive = nullptr;
    platform::PickList* cmbPickupState = nullptr;
    QLineEdit *txtEndDate = nullptr, *txtEndLocation = nullptr, *txtEndAddress = nullptr,
              *txtEndCity = nullptr, *txtEndZip = nullptr, *txtEndPhone = nullptr;
    platform::PickList* cmbEndState = nullptr;
    QLineEdit *txtMinBunks = nullptr, *txtPassengers = nullptr;
    QPlainTextEdit* txtPickupNote = nullptr;

    // Invoices and payments.
    platform::Grid *vsfgInvoices = nullptr, *vsfgPayments = nullptr;

    // Commands.
    QPushButton *btnNew = nullptr, *btnSave = nullptr, *btnExit = nullptr;
    QPushButton *btnBuggyUp = nullptr, *btnBuggyDown = nullptr;
    QPushButton *btnContacts = nullptr, *btnCCAuthorization = nullptr, *btnInvestorReport = nullptr,
                *btnLeaseAgreement = nullptr, *btnOnBoardLease = nullptr, *btnPickupSheet = nullptr,
                *btnQuoteSheet = nullptr;
    QPushButton *btnUpdate = nullptr, *btnNewBus = nullptr, *btnRemove = nullptr, *btnGetMiles = nullptr,
                *btnUpdate2 = nullptr;
    QPushButton *btnEditInvoice = nullptr, *btnManualInvoice = nullptr, *btnDeleteInvoice = nullptr,
                *btnCalculate = nullptr, *btnPrintInvoices = nullptr, *btnDeletePayment = nullptr;

    // The line editor's boxes as the pricing reads them.
    LineInput lineInput() const;

    // Event handlers.
    void cmbBus_Click();
    void cmbBusRateType_Click();
    void txtBusRate_Change();
    void txtBilledDays_Change();
    void txtBilledMonths_Change();
    void dtStartEnd_Change();

    // The tour header.
    void FillCustomerInfo();
    void cmbCustomer_Click();
    void cmbStatus_Click();
    void cmbTour_Click();
    // Warns of stored tours that book the editor's bus on overlapping dates.
    void CheckScheduleConflicts();

    // Saving the tour.
    void btnSave_Click();
    void SaveTour();

    // The invoice tab.
    void btnEditInvoice_Click();
    void vsfgInvoices_DblClick();
    void btnManualInvoice_Click();
    void btnCalculate_Click();
    void btnDeleteInvoice_Click();
    void btnDeletePayment_Click();
    void btnPrintInvoices_Click();

    // The tour commands.
    void btnNew_Click();
    void btnExit_Click();
    void btnLeaseAgreement_Click();
    void btnInvestorReport_Click();
    void btnGetMiles_Click();

    // The bus-line editor and the grid.
    void btnUpdate_Click();
    void btnUpdate2_Click();
    void btnNewBus_Click();
    void btnRemove_Click();
    void btnBuggyUp_Click();
    void btnBuggyDown_Click();
    // Exchanges grid rows row - 1 and row (row and row + 1), columns 1 on,
    // or all columns with wholeRow, and selects the row moved to.
    void MoveItemRowUp(int row, bool wholeRow);
    void MoveItemRowDown(int row, bool wholeRow);
    // Copies the grid's current line back into the bus-line editor.
    void LoadItemFromGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupControls();
    QWidget* setupTourChooser();
    QWidget* setupCustomerTab();
    QWidget* setupItemsFrame();
    QWidget* setupPricingTab();
    QWidget* setupChargeRows();
    QWidget* setupPickupTab();
    QWidget* setupScheduleTab();
    QWidget* setupCommandRow();
    void connectHandlers();
    void connectTourHandlers();
    void connectCommandHandlers();
    void setupDownArrowChain();

    void fillPickLists();
    // The editor's line as grid cells, column 0 left empty.
    QStringList editorLine() const;
    // The editor follows its line when the arrows move it.
    void followMovedLine(int from, int to);
    void selectGridRow(int row);
    void fillHeader(const store::TourHeader& t);
    // The four tour totals of the lines in the grid, by the pricing's rule.
    TourTotals gridTotals() const;
    void showLoadedDriverTotal();
    // Has the invoice generator recalculate the shown tour's invoices.
    void recalculateInvoices();
    // Disables the editor and opens the invoice screen on the shown tour.
    void openForTour(const char* formName);
    // A printed document of the shown tour, behind its permission.
    void showTourDocument(const QString& permission, const QString& procedure);
    // Runs a report procedure of a later subsystem by name.
    static bool runProcedure(const QString& name, const QVariantList& args);
    // Runs a list procedure of the invoice tab when the editor has it.
    void callIfPresent(const char* procedure);
    // The commission by rate type: share × bus rate into the per-day or the per-month box.
    void applyCommissionByRateType();
    QString chosenBusShare() const;
    void setPayer(Charge c, Payer p);
    Payer payerOf(Charge c) const;
    QString pickupCaption() const;

    QList<QWidget*> downArrowChain;
};

} // namespace tours
