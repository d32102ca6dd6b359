#pragma once

#include "core/Screen.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Grid;
class PickList;
} // namespace platform

namespace maintenance {

struct TicketCriteria;

// The sizes the resize rules set, in twips.
struct NavigatorLayout {
    int framesWidth = 0; // the Tickets and Actions frames
    int gridsWidth = 0;
    int ticketsHeight = 0; // the Tickets frame
    int ticketGridHeight = 0;
    int actionsTop = 0; // the Actions frame
    int actionsHeight = 0;
    int actionGridHeight = 0;
};
// The resize rules for a window of width x height twips (not minimised)
// whose criteria frame is criteriaHeight high and whose Tickets frame stands
// at ticketsTop; sizes whose rule does not apply keep those in `current`.
NavigatorLayout navigatorLayout(const NavigatorLayout& current, int width, int height, int criteriaHeight,
                                int ticketsTop);

// "Servolog Navigator": finds maintenance tickets by up to ten criteria and
// lists the actions of the ticket moved onto. It only reads.
class FrmServologNavigator : public core::Screen {
    Q_OBJECT
public:
    FrmServologNavigator();

    void Form_Load() override;
    void Form_Resize();

    // Lists the tickets that meet the criteria and empties the action grid.
    void UpdateGrids();
    // Fills the action grid for the ticket of the ticket grid's current row.
    void FillActionsGrid();

    void btnFind_Click();
    void btnClear_Click();
    void btnNewTicket_Click();
    void btnExit_Click();
    void vsfgTickets_DblClick();
    void vsfgActions_DblClick();
    void vsfgTickets_MouseUp(Qt::MouseButton button, const QPoint& pos);

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    platform::PickList *cmbBus = nullptr, *cmbBusID = nullptr;
    platform::PickList *cmbDriver = nullptr, *cmbDriverID = nullptr, *cmbAddDriver = nullptr;
    platform::PickList *cmbStatus = nullptr, *cmbPriority = nullptr;
    platform::PickList *cmbOwner = nullptr, *cmbOwnerID = nullptr;
    QLineEdit *txtTicketNumber = nullptr, *txtSearch = nullptr;
    QCheckBox *chkTicketDate = nullptr, *chkActionDate = nullptr;
    QDateEdit *dtTicketStartDate = nullptr, *dtTicketEndDate = nullptr;
    QDateEdit *dtActionStartDate = nullptr, *dtActionEndDate = nullptr;
    QPushButton *btnNewTicket = nullptr, *btnFind = nullptr, *btnClear = nullptr, *btnExit = nullptr;
    platform::Grid *vsfgTickets = nullptr, *vsfgActions = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void SetupCriteria();
    void FillCriteriaLists();
    TicketCriteria criteria() const;
    // Opens the screen and shows the record of column 0 of the grid's current
    // row, when the user may see it and the double-click was on a data row.
    void openFromGrid(platform::Grid* grid, const QStringList& rights, const QString& screen,
                      const char* procedure);
};

} // namespace maintenance
