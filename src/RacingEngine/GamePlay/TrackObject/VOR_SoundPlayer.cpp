// VOR_SoundPlayer: reading the marker's place, cue, range and loop flag.
#include "RacingEngine/GamePlay/TrackObject/VOR_SoundPlayer.h"

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"

Boolean VOR_SoundPlayer::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    const int32_t sound = entry->getInt32(MemberName("soundid"));
    mCueName = sound == 0 ? "imp_metal" : sound == 1 ? "imp_scrape" : "";
    // Whole units to fx32; the shift keeps the low bits of a huge range.
    mRange = static_cast<fx32>(static_cast<uint32_t>(entry->getInt32(MemberName("range"))) << 12);
    mLoop = entry->getBool(MemberName("loop")) ? 1 : 0;
    return True;
}
