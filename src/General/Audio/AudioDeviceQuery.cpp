// What the audio device can tell about its cues and channels.
#include "General/Audio/AudioDevice.h"
#include "General/Audio/AudioDeviceHelpers.h"
#include "General/Debug/Assert.h"

// This is a linear search of the playing list only. Queued sequential entries that have not
// started are not found, so IsSoundCuePlaying reports false for their ids.
PlayingSoundCue* AudioDevice::FindSondCueByID(SoundCueID id) const {
    if (id == 0) return nullptr;
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mID == id) return e;
    return nullptr;
}

bool AudioDevice::IsSoundCuePlaying(SoundCueID id) const { return FindSondCueByID(id) != nullptr; }

// Matching by name is true if any playing entry of that cue matches, whichever start it came from.
bool AudioDevice::IsSoundCuePlaying(const std::string& name) const {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) return true;
    return false;
}

bool AudioDevice::IsSoundCuePaused(SoundCueID id) const {
    PlayingSoundCue* e = FindSondCueByID(id);
    return e != nullptr && e->mPaused;
}

bool AudioDevice::IsSoundCuePaused(const std::string& name) const {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name && e->mPaused) return true;
    return false;
}

bool AudioDevice::IsSoundTypePlaying(EAudioUsage usage) const {
    // The range check guards the array index, so an out-of-range usage reads as false.
    return usage >= 0 && usage < EAU_Max && mUsagePlaying[usage];
}

SoundCue* AudioDevice::getSoundCue(const std::string& name) const {
    return mSoundProject == nullptr ? nullptr : mSoundProject->getSoundCueByName(name);
}

std::string AudioDevice::getSoundCueNameByHashValue(uint32_t hash) const {
    return mSoundProject == nullptr ? std::string() : mSoundProject->getSoundCueNameByHashValue(hash);
}

void AudioDevice::MarkAudioType(EAudioUsage usage) {
    if (usage >= 0 && usage < EAU_Max) mUsagePlaying[usage] = true;
}

// The count is the entry's instance records, each of which is counted against its type's channel
// limit.
int AudioDevice::getUseChannelNum(const PlayingSoundCue& entry) const {
    return static_cast<int>(entry.mAllAudioInstance.size());
}
