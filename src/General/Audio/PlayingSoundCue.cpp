// The started-cue record.
#include "General/Audio/PlayingSoundCue.h"

// The project owns cues that come from it, so mFromProject tells the destructor whether this entry
// must delete its cue.
PlayingSoundCue::PlayingSoundCue(SoundCue* cue, bool fromProject) : mSoundCue(cue), mFromProject(fromProject) {}

PlayingSoundCue::~PlayingSoundCue() {
    clearInstances();
    if (!mFromProject) delete mSoundCue;
}

Fixed PlayingSoundCue::VolumeFromPercent(int percent) {
    // Example: 50 gives 50 x 2^24 / 409600 = 2048, half of 4096 (1.0).
    return Fixed::fromRaw(static_cast<fx32>(((static_cast<int64_t>(percent) << 12) << 12) / 409600));
}

void PlayingSoundCue::clearInstances() {
    for (AudioInstance* i : mAllAudioInstance) delete i;
    mAllAudioInstance.clear();
}
