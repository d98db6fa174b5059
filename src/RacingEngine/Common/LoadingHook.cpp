// LoadingHook: the registered loading-screen update.
#include "RacingEngine/Common/LoadingHook.h"

namespace LoadingHook {

namespace {
UpdateFunc gUpdate = nullptr;
}

void SetLoadingUpdate(UpdateFunc update) { gUpdate = update; }

void LoadingUpdate() {
    if (gUpdate != nullptr) gUpdate();
}

}  // namespace LoadingHook
