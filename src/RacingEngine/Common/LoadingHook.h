// LoadingHook: lets loaders below the game (the track, the race flows)
// show, advance and finish the loading screen, which the game manager owns:
// it registers its operations at start-up. Without registered operations
// the calls do nothing.
#pragma once

namespace LoadingHook {

typedef void (*UpdateFunc)();
typedef void (*StartFunc)(int loadingType);
void SetLoadingUpdate(UpdateFunc update);
// The loading screen's start (with its picture's type, 0 to 7) and finish;
// null withdraws them.
void SetLoadingStartFinish(StartFunc start, UpdateFunc finish);
// Calls the registered update, if any.
void LoadingUpdate();
void LoadingStart(int loadingType);
void LoadingFinish();

}  // namespace LoadingHook
