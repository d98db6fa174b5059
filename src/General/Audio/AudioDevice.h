// AudioDevice: the game's one sound system object. This is the least form the
// racing engine needs so far: the device singleton and starting a cue by name.
// Until the sound project and the device back end are in place, a started cue
// is only recorded in the device's event log, which tests read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef uint32_t SoundCueID;

class AudioDevice {
public:
    AudioDevice() = default;
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device; asserts "sAudioDevice != 0" when none was created.
    static AudioDevice* sInstance();
    // Makes the device singleton (when none exists) and answers it.
    static AudioDevice* sCreate();
    // Deletes the device and clears the singleton; nothing when there is none.
    static void sDestroy();

    // Starts the named cue; the id of the started cue, 0 for an empty name.
    SoundCueID PlaySoundCue(const char* name);

    // Event log: the names of the cues started, in order.
    const std::vector<std::string>& getPlayedCues() const { return mPlayedCues; }
    void clearPlayedCues() { mPlayedCues.clear(); }

    static AudioDevice* sAudioDevice;

private:
    std::vector<std::string> mPlayedCues;
    static SoundCueID sCurrentIDIndex;
};
