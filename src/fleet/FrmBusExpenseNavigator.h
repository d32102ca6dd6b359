#pragma once

#include "core/Screen.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace platform {
class Grid;
class PickList;
} // namespace platform

namespace fleet {

struct ExpenseFilter;

// "Bus Expense Navigator": the stored bus expenses, filtered by bus, category
// and a date range, printed, and opened in the entry screen by a double-click.
// gBusExpenseNavigatorOpen is set while it is open, so that closing the entry
// screen rebuilds its grid.
class FrmBusExpenseNavigator : public core::Screen {
    Q_OBJECT
public:
    FrmBusExpenseNavigator();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Resize();

    // Rebuilds the grid with the filters as they stand.
    Q_INVOKABLE void ReloadGrid();

    void InitGrid();
    void LoadGrid();
    void FormatGrid();
    // The filters as the controls give them.
    ExpenseFilter filter() const;

    // Event handlers, connected to their controls.
    void btnRefresh_Click();
    void btnPrint_Click();
    void btnExit_Click();
    void vsfgSched_DblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void FillLists();

    QCheckBox* chkDate = nullptr;
    QDateEdit* dtStart = nullptr;
    QDateEdit* dtEnd = nullptr;
    platform::PickList* cmbBus = nullptr;
    platform::PickList* cmbBusID = nullptr;
    platform::PickList* cmbCategory = nullptr;
    platform::PickList* cmbCategoryID = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExit = nullptr;
    platform::Grid* vsfgSched = nullptr;
};

} // namespace fleet
