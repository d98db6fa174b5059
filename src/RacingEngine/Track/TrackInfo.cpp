// The loaded track's image.
#include "RacingEngine/Track/TrackInfo.h"

TrackInfo* gTrackInfo = nullptr;
