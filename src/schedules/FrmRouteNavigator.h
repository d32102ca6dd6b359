#pragma once

#include "schedules/CalendarFrame.h"

class QLineEdit;

namespace schedules {

// "Route Navigator": where every active bus stands on each day of five
// months, each stop of its stored routes a bar in the highlight colour.
class FrmRouteNavigator : public CalendarFrame {
    Q_OBJECT
public:
    FrmRouteNavigator();

    void Form_Load() override;

    void vsfgSched_MouseMove();
    void vsfgSched_RowColChange();
    void vsfgSched_Click();
    void vsfgSched_DblClick();

    static constexpr int vsfgSched2 = 1;

protected:
    int Fill(const QDate& date) override;

private:
    QLineEdit* txtCityState = nullptr;
    // The cell the route box shows, so that moving within it rewrites nothing.
    int m_lastRow = 0;
    int m_lastCol = 0;
};

} // namespace schedules
