// The race display's creation hooks, registered when the test program
// starts, as the game manager registers them at its start-up: a kart a test
// makes gets its renderer and its chase camera as in the game. Compiled into
// every program that links qzk_test_race_display.
#include "RacingEngine/Display/CarRender/CarRenderHook.h"
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"

namespace {

const bool gRaceDisplayRegistered = [] {
    CarRenderHook::Register();
    ChaseCameraHook::Register();
    return true;
}();

}  // namespace
