#include "customers/CustomerScreens.h"

namespace customers {

void registerScreens() {}

} // namespace customers
