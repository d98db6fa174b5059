// AudioDevice: the singleton and the cue start with its event log.
#include "General/Audio/AudioDevice.h"

#include "General/Debug/Assert.h"

AudioDevice* AudioDevice::sAudioDevice = nullptr;
SoundCueID AudioDevice::sCurrentIDIndex = 0;

AudioDevice::~AudioDevice() = default;

AudioDevice* AudioDevice::sInstance() {
    QZK_ASSERT_MSG(sAudioDevice != nullptr, "sAudioDevice != 0");
    return sAudioDevice;
}

AudioDevice* AudioDevice::sCreate() {
    if (sAudioDevice == nullptr) sAudioDevice = new AudioDevice();
    return sAudioDevice;
}

void AudioDevice::sDestroy() {
    delete sAudioDevice;
    sAudioDevice = nullptr;
}

SoundCueID AudioDevice::PlaySoundCue(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    mPlayedCues.emplace_back(name);
    return ++sCurrentIDIndex;
}
