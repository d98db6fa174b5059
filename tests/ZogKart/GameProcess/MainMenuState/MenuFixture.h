// The menu state's test bench: a headless GL context, an audio device over
// the audio stand-in on the virtual clock with every cue of the front end
// (each cue plays a file named after it), a splash archive and a
// user-interface archive made by the archive tool, and a main menu state
// stepped frame by frame as the game manager steps it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AudioMPI.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

struct waf_archive;

namespace menu_test {

// The colours of the splash pictures.
const qzk_test::Rgba kWhite{255, 255, 255, 255};
const qzk_test::Rgba kTitleColour{40, 200, 90, 255};

struct BenchOptions {
    bool splashPictures = true;
    // Length of the spoken title, in seconds.
    double titleVoice = 1.0;
    // Cues left out of the sound project.
    std::vector<std::string> missingCues;
};

// One frame at 60 Hz in 20.12 seconds.
constexpr int32_t kFrame = 68;

class MenuBench : public qzk_test::GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the sound project and the archives and makes the state.
    void build(const BenchOptions& options = {});
    // One frame: the virtual clock, the audio device, the state.
    void frame(int32_t dt = kFrame);
    void frames(int n, int32_t dt = kFrame);
    // Steps until the predicate holds, at most limit frames; false when it never did.
    template <class Pred>
    bool frameUntil(Pred pred, int limit = 5000, int32_t dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frame(dt);
        }
        return pred();
    }
    // Enters the state as the game manager does: entry, then one update.
    void enter();
    // A key press as the game manager hands it on: the home key first to
    // the state's own handler, then every key to the top scene.
    void press(uint32_t key);
    void touch(int x, int y);

    // The class names of the stacked scenes, bottom first ("PopupMsg" for a popup).
    std::vector<std::string> stack() const;
    // The cues started so far, in order (the stand-in's file names without extension).
    static std::vector<std::string> started();
    // Start time (microseconds of the virtual clock) of the first start of the cue; 0 when none.
    static uint64_t startTime(const std::string& cue);
    // How often the cue was started.
    static int startCount(const std::string& cue);
    // Whether a channel that played the cue is still running.
    static bool cuePlaying(const std::string& cue);

    std::optional<qzk_test::TempFolder> folder;
    std::filesystem::path oldCwd;
    waf_archive* uiArchive = nullptr;
    waf_archive* splashArchive = nullptr;
    std::unique_ptr<MainMenuState> state;
};

}  // namespace menu_test
