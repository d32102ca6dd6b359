/*
 * Paints the logo at run time on a 48-pixel square: a filled rounded rectangle, three white
 * squares across its upper part, two dark circles along its bottom edge.
 */
#include "core/Branding.h"

#include <QPainter>

namespace core {

QPixmap productLogo()
{
    QPixmap pm(48, 48);
    // The fill makes everything outside the shapes transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 8, 44, 28, 6, 6);
    p.setBrush(Qt::white);
    for (int x : {8, 18, 28})
        p.drawRect(x, 13, 8, 8);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(8, 32, 10, 10);
    p.drawEllipse(30, 32, 10, 10);
    return pm;
}

} // namespace core
