#include "tours/TourScreens.h"

namespace tours {

void registerScreens()
{
}

} // namespace tours
