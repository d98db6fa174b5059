// The pause menu's bench: its pages, cues and owner.
#include "tests/ZogKart/GameProcess/MainGameState/PauseMenu/PauseBench.h"

#include "General/Audio/AudioDevice.h"
#include "Platform/Control/Clock.h"
#include "tests/General/Audio/AudioTestSupport.h"

namespace pause_test {

namespace {

// A two-keyframe animation holding opacity at 1 from time 0 to 1, so every button built below
// carries one steady animation set.
std::string loop() {
    return "<AnimationSet Name=\"loop\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/>"
           "<KeyFrame Time=\"1\" Opacity=\"1\"/></AnimationSet>";
}

// Builds one image-button element of size kButtonW by kButtonH; only up and down navigation point
// at other ids (left and right stay -1), and the default-focus attribute is written only when
// focus is set.
std::string button(const std::string& name, int id, int x, int y, int up, int down, bool focus) {
    return "<ImageButton Name=\"" + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" Width=\"" + std::to_string(kButtonW) + "\" Height=\"" + std::to_string(kButtonH) +
           "\" Content=\"\" NormalBackground=\"button\" FocusBackground=\"button_focus\" "
           "SelectedBackground=\"button_focus\" NavUpParentID=\"-1\" NavUpSubID=\"" +
           std::to_string(up) + "\" NavDownParentID=\"-1\" NavDownSubID=\"" + std::to_string(down) +
           "\" NavLeftParentID=\"-1\" NavLeftSubID=\"-1\" NavRightParentID=\"-1\" NavRightSubID=\"-1\"" +
           (focus ? " DefaultFocusButton=\"True\"" : "") + " AnimSetNum=\"1\">" + loop() + "</ImageButton>";
}

// Indexed by button id, which is also the top-to-bottom order on the page.
const char* const kNames[4] = {"Pause_returntogame", "Pause_restartrace", "Pause_controls", "Pause_quitgame"};

const char* const kPauseCues[] = {
    "h_BN_WhatWouldYouLikeToDo_4", "h_BN_ReturnToGame_4", "h_BN_RestartRace_4", "h_BN_Controls_4", "h_BN_QuitGame_4",
    "h_BN_AreYSrYWntTRstrtThRc_4"};

}  // namespace

// Stacks the four buttons kButtonStep apart with wrapping navigation: for id 0, up is (0+3)%4 = 3
// and down is 1; for id 3, down is 0. Default focus goes to id 0, or to the unlinked "Pause_other"
// button when otherFocused is true.
std::string pausePage(bool otherFocused) {
    std::string page = "<Page>";
    for (int i = 0; i < 4; ++i)
        page += button(kNames[i], i, kButtonX, kButtonY + kButtonStep * i, (i + 3) % 4, (i + 1) % 4,
                       i == 0 && !otherFocused);
    page += button("Pause_other", 4, kOtherX, kOtherY, -1, -1, otherFocused);
    return page + "</Page>";
}

std::string focuslessPage() {
    return "<Page><Image Name=\"picture\" Id=\"0\" x=\"0\" y=\"0\" Width=\"8\" Height=\"8\" "
           "NormalBackground=\"button\"/></Page>";
}

// A full 320 by 240 picture with the focused back button at kBackX, kBackY, which the controls
// tests touch at an offset of 5.
std::string controlsPage() {
    return "<Page><Image Name=\"help\" Id=\"0\" x=\"0\" y=\"0\" Width=\"320\" Height=\"240\" "
           "NormalBackground=\"button\"/>" +
           button("btn_back", 1, kBackX, kBackY, -1, -1, true) + "</Page>";
}

void PauseBench::SetUp() { MenuStateBench::SetUp(); }

void PauseBench::TearDown() {
    // Ends the owner's state before the base bench is torn down.
    owner.ExitState();
    MenuStateBench::TearDown();
}

void PauseBench::buildPages(const std::string& pause) {
    extraUiFiles = {{"Page/menu_in_game_menu.xml", pause}, {"Page/menu_control_screen.xml", controlsPage()}};
    // Appends each pause cue with 0.5; extraCues is not cleared here, so a second call adds them
    // again, while extraUiFiles is replaced.
    for (const char* cue : kPauseCues) extraCues.push_back({cue, 0.5});
    build();
}

void PauseBench::openMenu(int openedFrom) {
    owner.PushScene(&race, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    // A between scene is pushed only when the menu is not opened over the race.
    if (openedFrom != InGamePauseMenu::kOverRace) owner.PushScene(&between, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    owner.PushScene(&menu, RA_RENDER, 0, nullptr, nullptr);
    // Set after the push and before the first step, so the menu's first update already sees it.
    menu.mOpenedFrom = openedFrom;
    step();
}

void PauseBench::step(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the device and the owner update, so both see this frame's time.
        Platform::Clock::advance(qzk_test::fxToMicroseconds(menu_test::kFrame));
        AudioDevice::sInstance()->update(Fixed::fromRaw(menu_test::kFrame));
        owner.Update(Fixed::fromRaw(menu_test::kFrame));
    }
}

void PauseBench::key(uint32_t k) { owner.InputMsgHandler(InputMessage{IMT_KEY_DOWN, k, 0, 0}); }

void PauseBench::touchAt(int x, int y) {
    owner.InputMsgHandler(InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

void PauseBench::releaseAt(int x, int y) {
    owner.InputMsgHandler(InputMessage{IMT_TOUCH_UP, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

std::vector<IScene*> PauseBench::scenes() const {
    std::vector<IScene*> out;
    for (const SceneCue& cue : owner.GetSceneStack()) out.push_back(cue.scene);
    return out;
}

}  // namespace pause_test
