#pragma once

#include "schedules/CalendarFrame.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class PickList;
} // namespace platform

namespace schedules {

// "Driver Navigator": every active driver's bookings over five months, with
// the route city of each day, and the co-driver assignments: a frame to
// edit them and spans on the driver's Contracts row.
class FrmDriverNavigator : public CalendarFrame {
    Q_OBJECT
public:
    FrmDriverNavigator();

    void Form_Load() override;

    // Co-driver assignments (FrmDriverNavigatorCoDriver.cpp).
    void ClearCoDriver();
    void LoadCoDriver(const QString& ID);
    void btnSaveCoDriver_Click();
    void btnDeleteCoDriver_Click();

    // Grid events.
    void vsfgSched_MouseMove();
    void vsfgSched_RowColChange();
    void vsfgSched_Click();
    void vsfgSched_DblClick();

    static constexpr int vsfgSched2 = 1;
    static constexpr int vsfgSched3 = 2;
    static constexpr int vsfgSched4 = 3;
    static constexpr int vsfgSched5 = 4;

protected:
    int Fill(const QDate& date) override;

private:
    void SetupCoDriverFrame();
    void FillCoDriverLists();
    // The bus of the booking whose key is at the cell, or "".
    QString busAt(int row, int col);

    QLineEdit* txtDriver = nullptr;
    QLineEdit* txtCityState = nullptr;
    QLineEdit* txtCoDriverHover = nullptr;

    QGroupBox* Frame1 = nullptr;
    QDateEdit* dtCoDriveStart = nullptr;
    QDateEdit* dtCoDriveEnd = nullptr;
    QPlainTextEdit* txtCoDriveNotes = nullptr;
    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    platform::PickList* cmbTour = nullptr;
    platform::PickList* cmbTourID = nullptr;
    QPushButton* btnSaveCoDriver = nullptr;
    QPushButton* btnDeleteCoDriver = nullptr;
    QLineEdit* txtDriverID = nullptr;
    QLineEdit* txtCoDriveID = nullptr;

};

} // namespace schedules
