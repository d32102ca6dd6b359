#pragma once

#include "core/Screen.h"

#include <QDate>

#include <vector>

class QDateEdit;
class QLabel;
class QPushButton;

namespace platform {
class CalendarGrid;
} // namespace platform

namespace schedules {

// What the three calendar screens do differently with the one frame.
struct CalendarLayout {
    QString formName;
    QString caption;
    int twins = 0;
    std::vector<int> hiddenFixedCols; // hidden by the layout
    std::vector<int> shownFixedCols;  // set visible by the layout
    bool mergeEveryRow = true;        // else only the month titles merge
    int gridLeft = 0;                 // twips
    int gridTop = 600;
    int heightMargin = 1100; // the outer height less this is the grid's height
    int exitLeft = 7200;
};

// The frame the bus, driver and route calendars share: the navigation strip
// (month back and forward, jump to a date, print, exit), the visible grid
// with its hidden twins, the date it was last filled for, the layout after
// every fill and the grid following the window's size. The fill is the
// calendar's own.
class CalendarFrame : public core::Screen {
    Q_OBJECT
public:
    explicit CalendarFrame(CalendarLayout layout);

    // Fills for the date in the picker.
    Q_INVOKABLE void Reload();
    // Makes the date the chosen one, refills every grid and lays out the visible one.
    Q_INVOKABLE void JumpTo(const QDate& date);
    QDate CurrentDate() const { return m_currentDate; }

    // Lays the visible grid out and scrolls leftColumn to the first place beside the fixed columns.
    void FormatScheduleGrid(int leftColumn);
    void Form_Resize();

    void btnBack_Click();
    void btnForward_Click();
    void btnJumpTo_Click();
    void btnPrint_Click();
    void btnExit_Click();

protected:
    // Rebuilds every grid for the window around the date; returns the date's column.
    virtual int Fill(const QDate& date) = 0;
    // Sizes the window to the main window's client area and puts it at its top left.
    void placeWindow();
    void resizeEvent(QResizeEvent* event) override;
    // Controls laid out in a row at their twip positions, for another font:
    // labels and check boxes are widened to show their captions, and each
    // control moves right where the one before it now reaches, so that none
    // covers the next.
    static void keepApart(const std::vector<QWidget*>& row);

    QPushButton* btnBack = nullptr;
    QPushButton* btnForward = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* dtJumpTo = nullptr;
    QPushButton* btnJumpTo = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExit = nullptr;
    platform::CalendarGrid* vsfgSched = nullptr;

private:
    CalendarLayout m_layout;
    QDate m_currentDate;
};

} // namespace schedules
