#pragma once

#include "core/Screen.h"

#include <QDate>
#include <QSize>

#include <memory>

class QDateEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class Grid;
}
namespace platform::accounting {
class Kit;
class Ledger;
} // namespace platform::accounting

namespace accounting_sync {

// Sizes of the screen's parts in twips, as the resize rules set them.
struct SyncLayout {
    int tabWidth = 0;
    int tabHeight = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int exitLeft = 0;
    int exitTop = 0;
};
// The resize rules for a window of w x h twips (not minimised); parts whose
// rule does not apply keep the sizes in `current`.
SyncLayout resizeLayout(const SyncLayout& current, int w, int h);

// "Dated Before:" on opening: today plus one calendar month (a day the next
// month lacks becomes its last day).
QDate initialDatedBefore(const QDate& today);

// The sync screen: five work lists of pending work for the books.
class FrmQBSync : public core::Screen {
    Q_OBJECT
public:
    FrmQBSync();
    ~FrmQBSync() override;

    void Form_Load() override;
    void Form_Resize();

    // The books the kit posts to: set before Form_Load (tests), else the
    // office's own ledger is opened then.
    void useLedger(platform::accounting::Ledger* ledger);
    platform::accounting::Kit& kit();

    QTabWidget* SSTab1 = nullptr;
    platform::Grid* vsfgNew = nullptr;
    platform::Grid* vsfgUpdate = nullptr;
    platform::Grid* vsfgDelete = nullptr;
    platform::Grid* vsfgNewPayment = nullptr;
    platform::Grid* vsfgDeletePayments = nullptr;
    QDateEdit* dtNewDate = nullptr;
    QPushButton* btnExit = nullptr;

    void LoadUpdateGrid();
    void LoadNewGrid();
    void LoadDeleteGrid();
    void LoadNewPaymentGrid();
    void LoadDeletePaymentGrid();

    void btnNewSelectAll_Click();
    void btnNewSelectNone_Click();
    void btnUpdateSelectAll_Click();
    void btnUpdateSelectNone_Click();
    void btnDeleteSelectAll_Click();
    void btnDeleteSelectNone_Click();
    void btnUpdatePaymentSelectAll_Click();
    void btnUpdatePaymentSelectNone_Click();
    void btnDeletePaymentSelectAll_Click();
    void btnDeletePaymentSelectNone_Click();

    void btnRefreshNew_Click();
    void btnRefreshUpdate_Click();
    void btnRefreshDeleteGrid_Click();
    void btnRefreshNewPaymentGrid_Click();
    void btnRefreshDeletePaymentGrid_Click();

    void vsfgNew_DblClick();
    void vsfgUpdate_DblClick();
    void vsfgDelete_DblClick();
    void btnExit_Click();

    // Sizes every column to its contents, one fixed row, no fixed column,
    // repaint: the end of every run and removal.
    void fitColumns(platform::Grid* grid);
    // The end of a posting run: the columns fitted, then the list scrolled
    // sideways so that its Result column is in view.
    void endRun(platform::Grid* grid, int resultCol);

    // Posting (FrmQBSyncPosting.cpp).
    void btnSendNewInvoices_Click();
    void btnUpdatePayments_Click();
    // Updating and deleting (FrmQBSyncUpdate.cpp, FrmQBSyncDelete.cpp).
    void btnUpdateExistingInvoices_Click();
    void btnDeleteOldInvoices_Click();
    void btnDeletePayments_Click();
    // Remove From List (FrmQBSyncRemove.cpp).
    void btnRemoveFromListInvoice_Click();
    void btnRemoveFromListUpdate_Click();
    void btnRemoveFromListDelete_Click();
    void btnRemoveFromListPayments_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    QWidget* makeTab(int index, const QString& prefix, platform::Grid*& grid);
    void openInvoiceTour(platform::Grid* grid, int invoiceCol);
    std::unique_ptr<platform::accounting::Ledger> m_ownLedger;
    platform::accounting::Ledger* m_ledger = nullptr;
    std::unique_ptr<platform::accounting::Kit> m_kit;
};

} // namespace accounting_sync
