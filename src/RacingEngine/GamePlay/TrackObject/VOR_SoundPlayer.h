// VOR_SoundPlayer: a placed sound marker (class 35) with an impact cue
// name, a range and a loop flag. It never collides and is never filed in a
// collision sub-space.
#pragma once
#include <cstdint>
#include <string>

#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class VOR_SoundPlayer : public PlacedTrackObject<ECO_SoundPlayer> {
public:
    // The place ("tracksectionindex", "sidedistance", "fowarddistance";
    // refused, traced, outside the track), "soundid" (0 "imp_metal", 1
    // "imp_scrape", any other no cue), "range" in whole units and "loop".
    Boolean init(const SResource* entry, TextureManager*) override;
    void update(fx32) override { updateVisibility(); }
    // Never in a sub-space.
    void reset() override {}

    std::string mCueName;
    uint8_t mLoop = 0;
    fx32 mRange = 30 * 4096;
};
