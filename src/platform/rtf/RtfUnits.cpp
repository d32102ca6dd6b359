#include "platform/rtf/RtfUnits.h"

#include <QtGui/qtguiglobal.h>

// The resolution the text layout takes its logical pixels in; it scales
// margins and tab stops by a device's resolution over this one.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace platform {

qreal twipsToLayoutUnits(qreal twips)
{
    return twips * qt_defaultDpiY() / 1440.0;
}

qreal layoutUnitsToTwips(qreal units)
{
    return units * 1440.0 / qt_defaultDpiY();
}

} // namespace platform
