// Scaffolding of the audio tests: tone files written with libsndfile, and a
// fixture that runs a real audio device over the audio service stand-in in a
// temporary title folder on the virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "Platform/AudioMPI.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace qzk_test {

// A mono 8 kHz sine tone of the given length, as 16-bit WAV or Ogg Vorbis
// after the path's extension (".ogg" gives Ogg). False when not written.
bool writeTone(const std::string& path, double seconds);

// Fixed-point seconds in microseconds of the virtual clock (rounded).
uint64_t fxToMicroseconds(fx32 t);

// Makes folder the working title for an audio device on the virtual clock:
// the audio stand-in and the system data reset, the title path set to folder
// and the working folder moved there. Returns the working folder it left.
std::filesystem::path enterAudioTitle(const std::filesystem::path& folder);
// Undoes it: the stand-in and the system data reset, and the working folder
// back to previous (kept when empty). The audio device must be gone by then
// (deleted by the services that made it); a device left fails the test.
void leaveAudioTitle(const std::filesystem::path& previous);

// A cue of a project and the sound file it plays.
struct CueFile {
    const char* cue;
    const char* file;
    const char* usage = nullptr;  // the cue's Usage ("EAU_Voice" ...), none when null
};
// Writes a 0.05 s tone per cue as "<folder>/Data/Sound/<file>" and the project
// "Data/Sound/QuorinZogKart.soundproject" naming them, then makes the audio
// device through services (a running device replaced) and loads it; the
// device is deleted when they stop. The failure names the file not written.
::testing::AssertionResult loadCueTones(Services& services, const std::filesystem::path& folder,
                                        const std::vector<CueFile>& cues);

class AudioDeviceFixture : public TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the project below the title folder and makes a new device that
    // loads it (the device made before deleted).
    void loadProject(const std::string& xml);
    // Writes "Data/Sound/<name>" with a tone of the given length.
    void sound(const std::string& name, double seconds);
    // Moves the virtual clock by dt and updates the device (and then runs extra()).
    void step(fx32 dt = 136);
    void steps(int n, fx32 dt = 136);
    // What the stand-in logged for one operation.
    static std::vector<Platform::Audio::LogEntry> logged(Platform::Audio::Op op) { return Platform::Audio::events(op); }
    size_t playingEntries() const { return device->getPlayingSoundCues().size(); }

    CasporeAudioDevice* device = nullptr;
    std::function<void()> extra;

private:
    std::filesystem::path oldCwd_;
    Services life_;  // the device
};

// A project with one group (volume 100) holding the given cue elements.
std::string project(const std::string& cues, int groupVolume = 100);

// The audio stand-in's starts of the sound files named stem (the cue's file
// without folder or extension), in order, since the log was cleared.
std::vector<Platform::Audio::LogEntry> startsOfFile(const std::string& stem);

}  // namespace qzk_test
