/*
 * Registers every screen first, then returns core::Main's result as the exit code.
 */
#include "app/wiring.h"
#include "core/Startup.h"

int main(int argc, char** argv)
{
    app::registerScreens();
    return core::Main(argc, argv);
}
