#pragma once

#include "core/Screen.h"

#include <QDate>

#include <functional>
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

    // Grid events. A day cell lies below the header rows and right of the fixed columns.
    static bool isDayCell(int row, int col) { return row > 2 && col > 3; }
    // Connects the grid's notifications: the scroll hold of every calendar,
    // and the calendar's own handlers (each may be empty).
    void connectGridEvents(std::function<void()> mouseMove, std::function<void()> rowColChange,
                           std::function<void()> click, std::function<void()> dblClick);
    // A press remembers where the calendar is scrolled and the release puts it
    // back, so that a click never scrolls it.
    void vsfgSched_BeforeMouseDown();
    void vsfgSched_MouseUp();
    // The text looked up for the day cell under the pointer, looked up again
    // only when the pointer reaches another cell (or the grid was refilled).
    QString lookupOnce(int row, int col, const std::function<QString()>& lookup);
    // The look-up (tour id, item id) for the booking key at the cell; empty
    // without a booking.
    QString lookupBooking(int row, int col, QString (*lookup)(const QString&, const QString&)) const;
    void forgetLookup();
    // Double-click: the tour of the booking key, or the route of the route key,
    // at the current cell in its editor, after the right its menu asks for.
    void openTourAtCurrentCell();
    void openRouteAtCurrentCell();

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
    int m_savedTop = 0;
    int m_savedLeft = 0;
    int m_lookupRow = -1;
    int m_lookupCol = -1;
    QString m_lookupText;
};

} // namespace schedules
