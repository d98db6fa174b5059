// Test bench of the garage round: the curriculum world (profile, learning
// log, curriculum manager with a small garage curriculum, audio device on the
// virtual clock with the round's cues), a headless GL context, a
// user-interface archive with the sample title's round page and jellyfish
// sprite (or a page a test gives), and the garage state in slot 6 of a game
// manager's slots, stepped as the game manager steps it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "General/BaseFramework/GameManager.h"
#include "General/Math/Fixed.h"
#include "General/StateMachine/XState.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

class RovaDararObjectsContainer;
namespace XGUI {
class UIImageButton;
}  // namespace XGUI

namespace round_test {

// One 60 Hz frame and one second, 20.12.
constexpr fx32 kFrame = 68;
constexpr fx32 kSecond = 4096;

// The sound files of the cues the round plays.
inline const char* kBuzzerSound = "buzzer.wav";
inline const char* kMusicSound = "gadget_loop.wav";
inline const char* kCoinSound = "coin.wav";
inline const char* kHintSound = "hint.wav";
inline const char* kTuneUpSound = "tune_up.wav";

// The host's lines and the sounds of the flows, each played from a file of
// its own name (cue + ".wav"), so the event log tells which cue started.
extern const std::vector<std::string> kFlowCues;

// A front end that records the returns asked of it, registered while it
// lives.
class RecordingFrontEnd : public IFrontEndReturn {
public:
    RecordingFrontEnd() { FrontEndReturn::Register(this); }
    ~RecordingFrontEnd() { FrontEndReturn::Withdraw(this); }
    RecordingFrontEnd(const RecordingFrontEnd&) = delete;
    RecordingFrontEnd& operator=(const RecordingFrontEnd&) = delete;
    bool ReturnToFrontEnd(int32_t returnScene) override {
        returns.push_back(returnScene);
        return true;
    }
    bool EnterDeveloper() override {
        ++developer;
        return true;
    }
    std::vector<int32_t> returns;
    int developer = 0;
};

class RoundBench : public curriculum_test::CurriculumEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Packs the archive with the page (the sample title's round page unless
    // a page body is given), the level-up, badge and bonus round pages and,
    // with sprite, the sample jellyfish, lug nut and wrench sprites; starts the curriculum manager on a garage
    // curriculum of letters (or of the level body given) at each of its four levels.
    void build(const std::string& pageBody = "", bool sprite = true, const std::string& garageLevel = "");
    // The sample title's round page file.
    static std::string samplePage();
    // Enters the garage state from there, then one update of 0 s (the push
    // takes effect).
    void enter(EEnterRovaDararFrom from = ERDF_MAIN_MENU);
    // One frame: the virtual clock, the audio device, the state.
    void frame(fx32 dt = kFrame);
    void frames(int n, fx32 dt = kFrame);
    // A key press handed to the state.
    void press(uint32_t key);

    RovadararGadget* page() const;
    // The class names of the stacked scenes, bottom first.
    std::vector<std::string> stack() const;
    // How often the sound file was started since the log was cleared.
    static int startedCount(const std::string& file);
    // The label's text, or "none" without the label.
    std::string timeText() const;

    // The bonus round page is the bottom of the stack (its start notice may
    // lie over it).
    bool inBonus() const {
        const std::vector<std::string> names = stack();
        return !names.empty() && names[0] == "RovadararBonusScene";
    }
    // The flow cues started since the log was cleared, in order.
    static std::vector<std::string> cuesStarted();
    static int cueCount(const std::string& cue);
    bool inFlow(const TypeInfo& flow) const;
    // Frames until done answers true (checked before each frame); false
    // when it never does within maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000, fx32 dt = kFrame);
    // Frames until the round waits for a tap (no other flow asked for).
    bool untilWaiting();
    RovaDararObjectsContainer* objects() const;
    // A shown, enabled nut with the question's right answer, or a wrong one.
    XGUI::UIImageButton* nut(bool right) const;
    // Taps the nut (as the page does when a touch lifts over it); the
    // waiting flow reads it in the next frame.
    void tap(XGUI::UIImageButton* nut);
    // A touch down at (x, y) read by the next frame's touch update, or lifted.
    static void touchAt(int x, int y, bool down);

    // When set before build, the whole round page file in place of the
    // sample's.
    std::string wholePage;
    // Cues a test's fixture adds to the bench's own (set before SetUp).
    std::vector<qzk_test::CueFile> extraCues;
    VeskOpenGLConfig gl{4, 12};
    qzk_test::Services modules;
    std::optional<pagefix::UIArchiveFixture> ui;
    GameManager manager;
    RovadararState garage;
    GameState* slots[8] = {};
};

}  // namespace round_test
