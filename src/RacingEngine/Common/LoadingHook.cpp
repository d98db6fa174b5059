// LoadingHook: the registered loading-screen operations.
#include "RacingEngine/Common/LoadingHook.h"

namespace LoadingHook {

namespace {
// The three registered operations start null, so every Loading call does nothing until the game
// manager registers them; registering again replaces the previous pointer.
UpdateFunc gUpdate = nullptr;
StartFunc gStart = nullptr;
UpdateFunc gFinish = nullptr;
}  // namespace

void SetLoadingUpdate(UpdateFunc update) { gUpdate = update; }

void SetLoadingStartFinish(StartFunc start, UpdateFunc finish) {
    gStart = start;
    gFinish = finish;
}

void LoadingUpdate() {
    if (gUpdate != nullptr) gUpdate();
}

void LoadingStart(int loadingType) {
    if (gStart != nullptr) gStart(loadingType);
}

void LoadingFinish() {
    if (gFinish != nullptr) gFinish();
}

}  // namespace LoadingHook
