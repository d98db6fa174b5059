// The popup's test bench: a headless GL context, an audio device over the
// audio stand-in on the virtual clock, a user-interface archive made by the
// archive tool holding font 1 (20-pixel lines, 5-pixel 'A' and space) and the
// two popup pictures, and a game state that shows the popup.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "Platform/AudioMPI.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

struct waf_archive;

namespace popup_test {

// The panel picture: 256 x 256; each cell of the nine-slice layout filled
// with its own colour, every other texel magenta.
enum Cell { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, TOP_EDGE, BOTTOM_EDGE, LEFT_EDGE, RIGHT_EDGE };
qzk_test::Rgba cellColour(Cell c);
const qzk_test::Rgba kOutside{255, 0, 255, 255};
// Frames of 68 ms until the popup has opened: 19 x 68 = 1292 is the first sum reaching 1229.
const int kOpenFrames = 19;
// The button picture: 64 x 64, one colour per quarter.
const qzk_test::Rgba kOkPressed{10, 200, 10, 255};    // u 0..0.5, v 0..0.5
const qzk_test::Rgba kOkNormal{10, 10, 200, 255};     // u 0..0.5, v 0.5..1
const qzk_test::Rgba kNoPressed{200, 200, 10, 255};   // u 0.5..1, v 0..0.5
const qzk_test::Rgba kNoNormal{10, 200, 200, 255};    // u 0.5..1, v 0.5..1

// A scene that counts what its stack did to it (the screen under the popup).
class CountingScene : public IScene {
public:
    bool Update(Fixed) override {
        ++updates;
        return true;
    }
    bool InputMsgHandler(const InputMessage&) override {
        ++inputs;
        return true;
    }
    int updates = 0;
    int inputs = 0;
};

class PopupBench : public qzk_test::GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes and opens the archive; without a picture when its flag is off.
    void makeArchive(bool panel = true, bool button = true);
    // One frame of the game: the virtual clock, the audio device, the state.
    void frame(fx32 dt = 68);
    void frames(int n, fx32 dt = 68);
    // The popup now on top of the state's stack, or null.
    PopupMsg* top() const;
    // Paths of the sound files the stand-in started, in order.
    std::vector<std::string> started() const;
    static InputMessage key(uint32_t k) { return InputMessage{IMT_KEY_DOWN, k, 0, 0}; }
    static InputMessage touch(int x, int y) {
        return InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }

    // The game manager and the render modules.
    qzk_test::Services life;
    std::optional<qzk_test::TempFolder> folder;
    std::filesystem::path oldCwd;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    waf_archive* archive = nullptr;
    GameState state;
    CountingScene below;
};

}  // namespace popup_test
