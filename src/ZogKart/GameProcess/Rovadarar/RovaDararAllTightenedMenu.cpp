// The bonus round's counted result.
#include "ZogKart/GameProcess/Rovadarar/RovaDararAllTightenedMenu.h"

#include <cstdio>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/InputSystem/InputManager.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {
// Voice cue names shared by the opening and closing line queues.
const char kNextRace[] = "toNextRace";
const char kPressToContinue[] = "h_RAN_PressThABttnTCntn_3";
const char kTightened[] = "h_RAN_LugNutsTightened_1";

// Null when no audio device exists; every caller then skips its sound.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Puts every cue, in order, into one sequence and returns the device's handle for it, or -1
// without a device, which makes speaking() false so the count goes on without waiting.
int playLines(const std::vector<std::string>& cues) {
    AudioDevice* a = audio();
    if (a == nullptr) return -1;
    auto* sequence = new PlaySequence(Fixed());
    for (const std::string& cue : cues) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    return a->addPlaySequence(sequence);
}
}  // namespace

// True only when the garage is a RovadararState entered from a tournament's end; then the
// next-race line comes before the press-to-continue line.
bool RovaDararAllTightenedMenu::fromTournament() const {
    const auto* state = dynamic_cast<const RovadararState*>(mGarage);
    return state != nullptr && state->GetEnterFrom() == ERDF_TOURNAMENT_END;
}

bool RovaDararAllTightenedMenu::speaking() const {
    AudioDevice* a = audio();
    return a != nullptr && mVoice >= 0 && a->isSequencePlaying(mVoice);
}

// Restarts the count. A positive total says only the first two lines and then counts; zero or less
// also says the zero number and the consoling line and waits for input straight away.
void RovaDararAllTightenedMenu::setTotalLugnutNum(int total) {
    mTotal = total;
    mCounted = 0;
    mCountTime = Fixed();
    mCountState = COUNT_FIRST_LINES;
    std::vector<std::string> lines;
    if (total > 0) {
        lines = {"ui_timeup", kTightened};
    } else {
        lines = {"ui_lose", kTightened, "h_BN_0_3", "h_RAN_OhWellYoullGetemNextTime_5"};
        if (fromTournament()) lines.push_back(kNextRace);
        lines.push_back(kPressToContinue);
    }
    mVoice = playLines(lines);
}

bool RovaDararAllTightenedMenu::Update(Fixed dt) {
    switch (mCountState) {
        case COUNT_FIRST_LINES:
            // The count starts only after the first lines have finished; with nothing to count it
            // goes straight to waiting.
            if (!speaking()) mCountState = mTotal > 0 ? COUNT_COUNTING : COUNT_WAITING;
            break;
        case COUNT_COUNTING: UpdateCoinNum(dt); break;
        case COUNT_LAST_LINES:
            if (!speaking()) mCountState = COUNT_WAITING;
            break;
        default: break;
    }
    // The base popup updates in every state, so its own phases keep running while counting.
    return PopupMsg::Update(dt);
}

// One nut each time 0.1 s has gathered (more in a long frame, never past
// the total; the rest of the frame is dropped), the counting sound kept
// going; at the end the number is said.
void RovaDararAllTightenedMenu::UpdateCoinNum(Fixed dt) {
    AudioDevice* a = audio();
    // Once every nut is counted the counting sound stops and the number is spoken; e.g. 7 counted
    // gives the cue "h_BN_7_3".
    if (mTotal - mCounted <= 0) {
        if (a != nullptr) a->StopSoundCueImmediately(std::string(kCountCue));
        char number[24];
        std::snprintf(number, sizeof number, "h_BN_%i_3", mCounted);
        std::vector<std::string> lines = {"ui_correct", number, "congratulatory"};
        if (fromTournament()) lines.push_back(kNextRace);
        lines.push_back(kPressToContinue);
        mVoice = playLines(lines);
        mCountState = COUNT_LAST_LINES;
        return;
    }
    mCountTime += dt;
    // DELTATIME is 0.1 s; a 0.25 s gathering gives 2 steps, and the leftover 0.05 s is dropped
    // when the time resets.
    if (mCountTime >= Fixed::fromRaw(DELTATIME)) {
        int steps = (mCountTime / Fixed::fromRaw(DELTATIME)).toInt();
        if (steps > mTotal - mCounted) steps = mTotal - mCounted;
        mCounted += steps;
        char text[64];
        std::snprintf(text, sizeof text, "Time's up!\nLugnuts tightened: %d\n", mCounted);
        SetText(text);
        mCountTime = Fixed();
    }
    // Restarts the counting cue whenever it has ended, so it loops for as long as the counting
    // goes on.
    if (a != nullptr && !a->IsSoundCuePlaying(kCountCue)) a->PlaySoundCue(kCountCue);
}

bool RovaDararAllTightenedMenu::InputMsgHandler(const InputMessage& msg) {
    // Returning true before the waiting state keeps input from reaching the base popup.
    if (mCountState != COUNT_WAITING) return true;
    // The A key also marks the menu closed; a touch sets the result but leaves the state waiting.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) {
        mCountState = COUNT_CLOSED;
        SetResult(BTN_OK);
    } else if (msg.type == IMT_TOUCH_DOWN) {
        SetResult(BTN_OK);
    }
    return PopupMsg::InputMsgHandler(msg);
}
