// The popup over virtual time: the opening fade and the show event, live
// buttons and keys only while open, the information message's display time,
// cancelling handlers, the order of the closing events, the cues in the
// audio stand-in's log and the popup leaving the stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/Base/Event.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/ZogKart/GameProcess/Popup/PopupFixture.h"

using popup_test::PopupBench;
using popup_test::kOpenFrames;

namespace {


// Records what the popup reports, in order, and whether the popup's pop was
// already requested at that moment.
class Listener {
public:
    // Keeps a reference to the bench state so each handler can read the scene stack at the moment
    // it fires.
    explicit Listener(GameState& s) : state(s) {}
    // Adds one delegate to each of the six popup events. It must be called before Show, or the
    // show event is missed.
    void attach(PopupMsg* p) {
        p->mShowEvent.add(new EventDelegate<Listener, PopupMsgEventArgs>(this, &Listener::onShow));
        p->mOKEvent.add(new EventDelegate<Listener, PopupMsgEventArgs>(this, &Listener::onOK));
        p->mYesEvent.add(new EventDelegate<Listener, PopupMsgEventArgs>(this, &Listener::onYes));
        p->mNoEvent.add(new EventDelegate<Listener, PopupMsgEventArgs>(this, &Listener::onNo));
        p->mCloseEvent.add(new EventDelegate<Listener, PopupMsg::CloseEventArgs>(this, &Listener::onClose));
        p->mButtonEvent.add(new EventDelegate<Listener, PopupMsg::ButtonEventArgs>(this, &Listener::onButton));
    }
    void onShow(PopupMsgEventArgs&) { log.push_back("show"); }
    void onOK(PopupMsgEventArgs&) { log.push_back(popped() + "ok"); }
    void onYes(PopupMsgEventArgs&) { log.push_back(popped() + "yes"); }
    void onNo(PopupMsgEventArgs&) { log.push_back(popped() + "no"); }
    // Appends the button number carried by the close event, as in "popped+close2".
    void onClose(PopupMsg::CloseEventArgs& a) { log.push_back(popped() + "close" + std::to_string(a.button)); }
    // Logs first, then cancels while any cancels remain, so only the first N presses are refused.
    void onButton(PopupMsg::ButtonEventArgs& a) {
        log.push_back("button" + std::to_string(a.button));
        if (cancels > 0) {
            a.cancel = true;
            --cancels;
        }
    }
    // Reads the last scene-stack entry, so it assumes the stack is not empty and that the popup is
    // the last entry.
    std::string popped() const { return state.GetSceneStack().back().state == CUE_MARKED ? "popped+" : ""; }

    GameState& state;
    std::vector<std::string> log;
    int cancels = 0;
};

class PopupTimeTest : public PopupBench {
protected:
    void SetUp() override {
        PopupBench::SetUp();
        makeArchive();
    }
    // Attaches the listener before Show. The push itself waits for the next update, as the first
    // test checks.
    PopupMsg* show(PopupMsg::PopupType type, ReservedAction action = RA_UPDATE_RENDER) {
        auto* p = new PopupMsg(&state);
        listener.attach(p);
        p->Show("AAAA", type, action, PopupMsg::MHA_LEFT);
        return p;
    }
    // Opens the popup fully; it is on top afterwards.
    PopupMsg* open(PopupMsg::PopupType type) {
        // Each frame adds 68 to the phase time, and the fade lasts 1229. With the closing test's
        // 1292 = 19 x 68, kOpenFrames frames are the first to pass the fade: 18 x 68 = 1224 falls
        // short.
        PopupMsg* p = show(type);
        frames(kOpenFrames);
        EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
        return p;
    }
    // Initialised after the base bench, so the state it references already exists.
    Listener listener{state};
};

// The opening cue plays at Show, before the popup is on the stack. The show event waits until the
// fade ends.
TEST_F(PopupTimeTest, FadesInThenFiresShow) {
    PopupMsg* p = show(PopupMsg::PT_OK);
    EXPECT_EQ(started(), (std::vector<std::string>{"pop.wav"}));
    EXPECT_EQ(top(), nullptr) << "the push waits for the next update";
    frames(kOpenFrames - 1);
    EXPECT_EQ(top(), p);
    EXPECT_EQ(p->phaseTime(), 68 * (kOpenFrames - 1));
    EXPECT_TRUE(listener.log.empty());
    frame();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"show"}));
    EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
    // The covered screen kept updating (action 3) and received no input.
    EXPECT_EQ(below.updates, kOpenFrames);
    // The state reports the key as handled, yet none of it reaches the covered screen.
    EXPECT_TRUE(state.InputMsgHandler(key(16)));
    EXPECT_EQ(below.inputs, 0);
}

// frame takes the time step. At 1228 the popup is still fading in; one more unit reaches 1229 and
// it opens, so the fade ends when the phase time reaches 1229.
TEST_F(PopupTimeTest, ExactFadeTimeOpens) {
    PopupMsg* p = show(PopupMsg::PT_OK);
    frame(1228);
    EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPENING);
    frame(1);
    EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
}

// Button edges are inclusive on both sides: 150 and 170 hit OK, while 149, 171, 124 and 146 miss.
// The gap between Yes and No misses.
TEST_F(PopupTimeTest, TouchesOnAndBesideTheButtons) {
    // OK from (150, 125) to (170, 145); Yes (115..135), No (185..205).
    const struct {
        PopupMsg::PopupType type;
        int x, y;
        // 1 is OK, 2 is Yes and 3 is No. These numbers match result() and the button event's
        // number.
        int pressed;  // 0: none
    } cases[] = {
        {PopupMsg::PT_OK, 150, 125, 1},     {PopupMsg::PT_OK, 170, 145, 1},    {PopupMsg::PT_OK, 171, 145, 0},
        {PopupMsg::PT_OK, 149, 130, 0},     {PopupMsg::PT_OK, 160, 124, 0},    {PopupMsg::PT_OK, 160, 146, 0},
        {PopupMsg::PT_YES_NO, 115, 145, 2}, {PopupMsg::PT_YES_NO, 135, 125, 2}, {PopupMsg::PT_YES_NO, 185, 125, 3},
        {PopupMsg::PT_YES_NO, 205, 145, 3}, {PopupMsg::PT_YES_NO, 160, 135, 0}, {PopupMsg::PT_YES_NO, 206, 135, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        PopupMsg* p = open(c.type);
        listener.log.clear();
        // The popup's handler returns true even for a miss.
        EXPECT_TRUE(p->InputMsgHandler(touch(c.x, c.y)));
        if (c.pressed == 0) {
            EXPECT_TRUE(listener.log.empty());
            EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
            // After a miss the case closes the popup itself, so the stack is empty for the next
            // case.
            p->SetResult(PopupMsg::BTN_OK);
        } else {
            EXPECT_EQ(listener.log, (std::vector<std::string>{"button" + std::to_string(c.pressed)}));
            EXPECT_EQ(p->phase(), PopupMsg::PHASE_CLOSING);
            EXPECT_EQ(p->result(), c.pressed);
        }
        // The closing fade, one frame for the events and one for the pop to take effect.
        frames(kOpenFrames + 2);
        EXPECT_EQ(top(), nullptr) << "closed and left the stack";
    }
}

// After one frame the popup is on top but still fading in. Inputs are consumed but choose nothing
// and play no cue.
TEST_F(PopupTimeTest, NoInputWhileFadingIn) {
    PopupMsg* p = show(PopupMsg::PT_YES_NO);
    frame();
    for (InputMessage m : {touch(120, 130), touch(190, 130), key(16), key(32)}) {
        EXPECT_TRUE(state.InputMsgHandler(m));
        EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPENING);
    }
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(started(), (std::vector<std::string>{"pop.wav"}));
}

// Key 16 picks OK or Yes with the select cue, and key 32 picks No with the cancel cue. Key 32 on
// an OK popup and key 48 on either type do nothing.
TEST_F(PopupTimeTest, KeysChooseByType) {
    const struct {
        PopupMsg::PopupType type;
        uint32_t key;
        int pressed;
        const char* cue;
    } cases[] = {{PopupMsg::PT_OK, 16, 1, "sel.wav"},
                 {PopupMsg::PT_OK, 32, 0, nullptr},
                 {PopupMsg::PT_YES_NO, 16, 2, "sel.wav"},
                 {PopupMsg::PT_YES_NO, 32, 3, "can.wav"},
                 {PopupMsg::PT_YES_NO, 48, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PopupMsg* p = open(c.type);
        // Clears the opening cue so only the key's cue is compared.
        Platform::Audio::clearLog();
        listener.log.clear();
        state.InputMsgHandler(key(c.key));
        if (c.pressed == 0) {
            EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
            EXPECT_TRUE(started().empty());
            p->SetResult(PopupMsg::BTN_OK);
        } else {
            EXPECT_EQ(p->result(), c.pressed);
            EXPECT_EQ(started(), (std::vector<std::string>{c.cue}));
        }
        frames(kOpenFrames + 2);
        EXPECT_EQ(top(), nullptr);
    }
}

// The closing fade: the events come after it, the pop requested first.
TEST_F(PopupTimeTest, ClosingOrderAfterTheFade) {
    const struct {
        PopupMsg::PopupType type;
        uint32_t key;
        std::vector<std::string> log;
    } cases[] = {
        {PopupMsg::PT_OK, 16, {"button1", "popped+ok", "popped+close1"}},
        {PopupMsg::PT_YES_NO, 16, {"button2", "popped+yes", "popped+close2"}},
        {PopupMsg::PT_YES_NO, 32, {"button3", "popped+no", "popped+close3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log[0]);
        PopupMsg* p = open(c.type);
        listener.log.clear();
        state.InputMsgHandler(key(c.key));
        // After this the log holds only the button entry, and the popup is still on top.
        frames(kOpenFrames);  // phase time 1292, but the test runs before adding
        EXPECT_EQ(listener.log.size(), 1u);
        EXPECT_EQ(top(), p);
        // This frame fires the choice and close events, and the pop is already requested when they
        // run.
        frame();
        EXPECT_EQ(listener.log, c.log);
        // The pop takes effect one frame later, leaving only the covered screen.
        frame();
        EXPECT_EQ(top(), nullptr);
        EXPECT_EQ(state.GetSceneStack().size(), 1u);
    }
}

// An information message closes like a press of OK: the select cue, then button1, ok and close1.
TEST_F(PopupTimeTest, InformationMessageClosesByItself) {
    auto* p = new PopupMsg(&state);
    listener.attach(p);
    p->ShowInfo("AAAA", 0, RA_RENDER, PopupMsg::MHA_CENTER);
    // 0 was given, so the 3.0 s default of 12288 applies; 4096 is one second, as the division
    // below uses.
    EXPECT_EQ(p->infoTime(), 12288);
    frames(kOpenFrames);
    ASSERT_EQ(listener.log, (std::vector<std::string>{"show"}));
    // Buttons and keys are dead for an information message.
    state.InputMsgHandler(key(16));
    state.InputMsgHandler(touch(160, 135));
    const int infoFrames = 181;  // 181 x 68 = 12308 is the first sum reaching 3.0 s
    frames(infoFrames - 1);
    EXPECT_EQ(started(), (std::vector<std::string>{"pop.wav"}));
    frame();
    ASSERT_EQ(started(), (std::vector<std::string>{"pop.wav", "sel.wav"}));
    // Seconds from the opening cue, on the virtual clock.
    const auto starts = Platform::Audio::events(Platform::Audio::Op::Start);
    const double after = (starts[1].timeUs - starts[0].timeUs) / 1e6;
    // Example: (19 + 181) x 68 / 4096 = 13600 / 4096, about 3.32 s between the two cues.
    EXPECT_NEAR(after, (kOpenFrames + infoFrames) * 68 / 4096.0, 0.001);
    // The closing fade, plus the frame in which the events fire.
    frames(kOpenFrames + 1);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"show", "button1", "popped+ok", "popped+close1"}));
    EXPECT_EQ(below.updates, 0) << "action 2 draws the covered screen but pauses it";
    // Once the popup leaves, the covered screen is on top again and updates.
    frame();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(below.updates, 1);
}

// A given time of zero or less falls back to 12288; positive times are kept as given.
TEST_F(PopupTimeTest, InformationTimesAndDefaults) {
    const struct {
        int32_t given;
        fx32 used;
    } cases[] = {{0, 12288}, {-5, 12288}, {4 * 4096, 4 * 4096}, {100 * 4096, 100 * 4096}};
    for (const auto& c : cases) {
        auto* p = new PopupMsg(&state);
        p->ShowInfo("A", c.given, RA_RENDER, PopupMsg::MHA_LEFT);
        EXPECT_EQ(p->infoTime(), c.used) << c.given;
        frame();
        state.PopScene(nullptr);
        frame();
    }
}

// A cancelled press logs its button event but plays no cue, keeps the popup open and leaves the
// buttons' normal picture. The second press is not cancelled, because the count has run out.
TEST_F(PopupTimeTest, CancellingHandlerKeepsThePopupOpen) {
    PopupMsg* p = open(PopupMsg::PT_YES_NO);
    listener.log.clear();
    Platform::Audio::clearLog();
    listener.cancels = 1;
    const std::vector<float> normal(p->buttonTexCoords(), p->buttonTexCoords() + 16);
    state.InputMsgHandler(key(32));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"button3"}));
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(p->phase(), PopupMsg::PHASE_OPEN);
    EXPECT_EQ(std::vector<float>(p->buttonTexCoords(), p->buttonTexCoords() + 16), normal);
    // Forty frames pass and the popup stays on top, so the cancel did not start a closing fade.
    frames(40);
    EXPECT_EQ(top(), p);
    state.InputMsgHandler(key(32));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"button3", "button3"}));
    EXPECT_EQ(started(), (std::vector<std::string>{"can.wav"}));
    EXPECT_EQ(p->phase(), PopupMsg::PHASE_CLOSING);
    frames(kOpenFrames + 2);
    EXPECT_EQ(top(), nullptr);
}

// The whole life seen by the audio stand-in: opening, choosing, cancelling.
TEST_F(PopupTimeTest, CuesInTheAudioLog) {
    // Key 16 picks Yes with the select cue, and the touch at (190, 130) lands on No with the
    // cancel cue. Each open adds one opening cue.
    open(PopupMsg::PT_YES_NO);
    state.InputMsgHandler(key(16));
    frames(kOpenFrames + 2);
    open(PopupMsg::PT_YES_NO);
    state.InputMsgHandler(touch(190, 130));
    frames(kOpenFrames + 2);
    EXPECT_EQ(started(), (std::vector<std::string>{"pop.wav", "sel.wav", "pop.wav", "can.wav"}));
}

}  // namespace
