#pragma once

#include "platform/CalendarGrid.h"
#include "schedules/CalendarRules.h"

#include <QMouseEvent>
#include <QtTest>

// Drives a calendar grid as the mouse does, offscreen: the events reach the
// grid's viewport at the centre of the cell (not of its merged run).
namespace calendartest {

inline QPoint centreOf(platform::CalendarGrid* g, int row, int col)
{
    const QRect r = g->cellRect(row, col, false);
    if (r.isEmpty())
        qFatal("cell %d,%d is not in view", row, col);
    return r.center();
}

inline void hover(platform::CalendarGrid* g, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), g->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
}

inline void hover(platform::CalendarGrid* g, int row, int col)
{
    hover(g, centreOf(g, row, col));
}

inline void click(platform::CalendarGrid* g, const QPoint& at)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void click(platform::CalendarGrid* g, int row, int col)
{
    click(g, centreOf(g, row, col));
}

// A booking line as the calendar statements return it.
inline schedules::CalendarBooking booking(qint64 rowId, qint64 tour, qint64 item, const QString& status,
                                          const QDate& start, const QDate& end, int in, int out)
{
    schedules::CalendarBooking b;
    b.rowId = rowId;
    b.tourId = tour;
    b.itemId = item;
    b.customerName = QStringLiteral("Act %1").arg(tour);
    b.tourName = QStringLiteral("Tour %1").arg(tour);
    b.status = status;
    b.start = start;
    b.end = end;
    b.travelIn = in;
    b.travelOut = out;
    return b;
}

inline void doubleClick(platform::CalendarGrid* g, int row, int col)
{
    const QPoint at = centreOf(g, row, col);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace calendartest
