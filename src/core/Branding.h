#pragma once

#include <QPixmap>

namespace core {

// The product's logo: the about box and every window's icon.
QPixmap productLogo();

} // namespace core
