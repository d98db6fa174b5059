// Volume options as volume modifiers.
#include "ZogKart/GameObjects/PlayerProfile/VolumeOption.h"

#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"

int clampVolumeOption(int option) {
    if (option < 0) return 0;
    if (option > PlayerStatistic::kMaxVolume) return PlayerStatistic::kMaxVolume;
    return option;
}

// Clamped first, so option 12 gives 1.0 and option -3 gives 0; option 7 becomes 0.7f before
// conversion to Fixed.
Fixed optionVolume(int option) { return Fixed(static_cast<float>(clampVolumeOption(option)) / 10.0f); }
