#pragma once

#include <QtGlobal>

namespace platform {

// Indents, spacing and tab stops of a text document are kept in the layout's
// logical pixels, which the layout scales to the device it draws on; RTF
// gives them in twips. These convert between the two.
qreal twipsToLayoutUnits(qreal twips);
qreal layoutUnitsToTwips(qreal units);

} // namespace platform
