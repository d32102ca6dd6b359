#pragma once

#include "platform/CalendarGrid.h"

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

inline void doubleClick(platform::CalendarGrid* g, int row, int col)
{
    const QPoint at = centreOf(g, row, col);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace calendartest
