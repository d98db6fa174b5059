// The handheld's audio device: runs the audio device's instances on the
// channels of the device audio service and plays word recordings that are no
// cue of the sound project.
#pragma once
#include <string>

#include "General/Audio/AudioDevice.h"

namespace Ossivant {
namespace Vesk {
class CAudioMPI;
}
}  // namespace Ossivant

class CasporeAudioDevice : public AudioDevice {
public:
    // Makes the device and stores it as the one audio device.
    static CasporeAudioDevice* sCreate();
    ~CasporeAudioDevice() override;

    // The base's set-up, then the service, pointed at the title folder.
    void Initialize(const char* path) override;
    // stopAll(), the service goes, then the base's tear-down.
    void Destroy() override;
    SoundCueID PlayWithoutSoundCue(const std::string& name, bool rawPath) override;
    void playSound(const std::string& fileName, const SoundParams& params) override;
    void RefreshChannelByAudioInstance(AudioInstance* instance) override;
    bool IsAudioInstanceFinished(AudioInstance* instance) override;
    void StopAudioInstance(AudioInstance* instance) override;
    bool PauseAudioInstance(AudioInstance* instance) override;
    bool ResumeAudioInstance(AudioInstance* instance) override;
    void suspend() {}
    void resume() {}

    void ResetAudioDefaultPath();
    // "Data/Sound/Material/word/" + name when a regular file of a sound's
    // size is there, else (naming anything else there) the device's own
    // recording of the word.
    std::string GetPathForWordAudioFile(const std::string& name) const;
    Ossivant::Vesk::CAudioMPI* getSystem() const { return mSystem; }

    // Instance volume (0..1.0) to the service's 0..100 and pan (-1.0..1.0)
    // to -100..100.
    static uint8_t ConvertModifierToVolumeRange(Fixed v);
    static int8_t ConvertModifierToPanRange(Fixed p);

private:
    CasporeAudioDevice() = default;
    // Starts the instance's channel; kNoChannel when the service refuses.
    uint32_t startChannel(const std::string& path, const AudioInstance& instance);

    Ossivant::Vesk::CAudioMPI* mSystem = nullptr;
};
