#pragma once

#include "schedules/CalendarFrame.h"

class QCheckBox;
class QLineEdit;

namespace schedules {

// "Schedule Navigator": every active bus's contracted bookings and active
// quotes over five months, with travel days, overlaps and the route city of
// each day. Open while gScheduleNavigatorOpen is set, so that saving a tour
// refills it through Reload.
class FrmScheduleNavigator : public CalendarFrame {
    Q_OBJECT
public:
    FrmScheduleNavigator();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void chkOther_Click();

    // Grid events.
    void vsfgSched_MouseMove();
    void vsfgSched_RowColChange();
    void vsfgSched_DblClick();

    // The bus calendar's twins: booking keys and route cities.
    static constexpr int vsfgSched2 = 1;
    static constexpr int vsfgSched3 = 2;

protected:
    int Fill(const QDate& date) override;

private:
    int FillBusSchedule(const QDate& date);
    // The driver names of the booking whose key is at the cell, or "".
    QString driversAt(int row, int col);

    QCheckBox* chkOther = nullptr;
    QLineEdit* txtDriver = nullptr;
    QLineEdit* txtCityState = nullptr;
};

} // namespace schedules
