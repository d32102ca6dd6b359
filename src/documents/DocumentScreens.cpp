#include "documents/DocumentScreens.h"

namespace documents {

void registerScreens() {}

} // namespace documents
