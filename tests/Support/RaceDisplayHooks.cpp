// The race display's creation hooks, registered when the test program
// starts, as the game manager registers them at its start-up: a kart a test
// makes gets its renderer, its chase camera and its controller as in the
// game. Compiled into every program that links qzk_test_race_display.
#include "RacingEngine/Car/Controller/CarControllerHook.h"
#include "RacingEngine/Display/CarRender/CarRenderHook.h"
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"

namespace {

const bool gRaceDisplayRegistered = [] {
    CarRenderHook::Register();
    ChaseCameraHook::Register();
    CarControllerHook::Register();
    return true;
}();

}  // namespace
