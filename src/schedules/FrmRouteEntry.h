#pragma once

#include "core/PickLists.h"
#include "core/Screen.h"
#include "platform/RouteMapping.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class Grid;
class PickList;
} // namespace platform

namespace schedules {

struct Leg;
struct RouteValues;
enum class RouteWrite;

// "Route Entry/Edit": the stops of one bus's route on one tour, with the
// miles and driving hours of each leg from the route-mapping application;
// Save and Copy To All store them in TourRoute.
class FrmRouteEntry : public core::Screen {
    Q_OBJECT
public:
    FrmRouteEntry();
    ~FrmRouteEntry() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Chooses the tour and the bus and loads their route (the route calendar's double-click).
    Q_INVOKABLE void FillForm(const QString& TourID, const QString& BusID);
    void FillBusCbox(const QString& TourID);

    void FillTourCombo();
    void LoadRoute(const QString& BusID, const QString& TourID);
    void FormatRouteGrid();
    void UpdateRouteTotals();
    void ClearRouteLine();
    // Miles between the two places, or -1 when either cannot be placed; on
    // success also LegMiles and LegHours.
    int GetDistance(const QString& firstPlace, const QString& secondPlace);

    // Event handlers, connected to their controls.
    void TourCombo_Click();
    void BusCombo_Click();
    void TourCombo_KeyPress(int& KeyAscii);
    void BusCombo_KeyPress(int& KeyAscii);
    void vsfgRouteList_Click();
    void btnAddUpdate_Click();
    void btnBuggyUp_Click();
    void btnBuggyDown_Click();
    void btnClearRow_Click();
    void btnDelete_Click();
    void btnSave_Click();
    void btnCopyToAll_Click();
    void btnPrint_Click();
    void btnViewMap_Click();
    void btnExit_Click();

    qint16 LegMiles = 0;
    double LegHours = 0;

private:
    void SetupControls();
    void StartMap();
    void EnsureMap();
    // Rows 0 to 0: the ten columns and the header row alone.
    void StartGrid();
    void FillTourLists(const std::vector<core::PickEntry>& tours);
    int LineCount() const;
    QString ChosenTourID() const;
    QString ChosenBusID() const;
    std::vector<QStringList> Lines() const;
    // The lines and totals as they are stored, or nothing after the refusal's message.
    std::optional<RouteValues> ValuesToStore(RouteWrite write) const;
    void SwapLines(int a, int b);
    void RecomputeLegs(const std::vector<Leg>& legs);
    // The place the last GetDistance could not place.
    QString m_unplaced;

    std::unique_ptr<platform::MapApplication> MapApp;
    platform::Map* RouteMap = nullptr;
    platform::MapRoute* MapRoute = nullptr;
    platform::MapFindResults LastFindResults;

    platform::PickList* TourCombo = nullptr;
    platform::PickList* TourIDCombo = nullptr;
    platform::PickList* BusCombo = nullptr;
    platform::PickList* BusIDCombo = nullptr;
    QCheckBox* chkCopy = nullptr;
    QLineEdit* txtStartCityState = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* btnAddUpdate = nullptr;
    QPushButton* btnClearRow = nullptr;
    QPushButton* btnDelete = nullptr;
    QLineEdit* txtRowIndex = nullptr;
    QLineEdit* txtNotes = nullptr;
    platform::Grid* vsfgRouteList = nullptr;
    QPushButton* btnBuggyUp = nullptr;
    QPushButton* btnBuggyDown = nullptr;
    QLineEdit* txtTotalMileage = nullptr;
    QLineEdit* txtTotalHours = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCopyToAll = nullptr;
    QPushButton* btnViewMap = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace schedules
