#pragma once

#include "core/Screen.h"

class QDateEdit;
class QPushButton;

namespace platform {
class Grid;
class PickList;
} // namespace platform

namespace customers {

// The task list: invoices falling due, tour starts and ends and the user's
// tasks within a window of days, in date order. While it is open the tour
// editor's save rebuilds it through ReloadGrid.
class FrmTaskNavigator : public core::Screen {
    Q_OBJECT

public:
    FrmTaskNavigator();
    ~FrmTaskNavigator() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Rebuilds the grid from the filter and the window as they stand.
    Q_INVOKABLE void ReloadGrid();

    void btnRefresh_Click();
    void btnPrint_Click();
    void btnExit_Click();
    void vsfgSched_DblClick();
    void Form_Resize();

    platform::PickList* cmbType = nullptr;
    QDateEdit* dtStart = nullptr;
    QDateEdit* dtEnd = nullptr;
    QPushButton *btnRefresh = nullptr, *btnPrint = nullptr, *btnExit = nullptr;
    platform::Grid* vsfgSched = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void SetupAgendaGrid();
    void FillAgenda();
    void SortAgenda();
    QWidget* filterRow = nullptr;
};

} // namespace customers
