// Test bench of the menu screens: a headless GL context, an audio device over
// the audio stand-in on the virtual clock with the interface cues, and a
// user-interface archive packed by the archive tool from files the test
// writes (sprites through the sprite tool), handed to the GUI.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "General/Math/Fixed.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace menu_test {

// One colour per frame of a sprite; every frame width x height pixels.
struct SpriteFrames {
    unsigned width = 16, height = 16;
    std::vector<qzk_test::Rgba> colours;
};

class MenuBench : public qzk_test::GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the archive's source folder.
    void put(const std::string& name, const std::string& bytes);
    // Writes "Page/<name>".
    void page(const std::string& name, const std::string& xml) { put("Page/" + name, xml); }
    // Writes "<path>.tga", a w x h picture of one colour.
    void picture(const std::string& path, int w, int h, qzk_test::Rgba colour);
    // Writes the sprite "UIAnimation/<name>/..." with one looping animation
    // that shows the frames in turn, each for one second.
    void putSprite(const std::string& name, const SpriteFrames& frames);
    // Packs the source folder and hands the archive to the GUI.
    void openArchive();

    // Moves the virtual clock, then updates the audio device.
    void tick(fx32 dt);
    // Sets the input manager's touch screen to a touch at (x, y) (down) or
    // lifted, as the frame's input update does.
    static void touchScreen(int x, int y, bool down);
    // File names of the sounds the stand-in started, in order.
    std::vector<std::string> started() const;
    // How often the cue's sound was started.
    int startedCount(const std::string& soundFile) const;

    // The archive's files ("src" of its folder) and the archive; the folder
    // is also the title folder of the audio device.
    std::optional<pagefix::UIArchiveFixture> ui;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    qzk_test::Services life;
};

// The sound file each interface cue plays in the bench's project.
inline const char* kBubbles = "bubbles.wav";
inline const char* kTransition = "transition.wav";
inline const char* kSelect = "select.wav";
inline const char* kCancel = "cancel.wav";
inline const char* kLevelUp = "levelup.wav";

}  // namespace menu_test
