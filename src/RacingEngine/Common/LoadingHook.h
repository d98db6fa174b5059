// LoadingHook: lets loaders below the game (the track) advance the loading
// screen, which the game manager owns: it registers its update at start-up.
// Without a registered update the calls do nothing.
#pragma once

namespace LoadingHook {

typedef void (*UpdateFunc)();
void SetLoadingUpdate(UpdateFunc update);
// Calls the registered update, if any.
void LoadingUpdate();

}  // namespace LoadingHook
