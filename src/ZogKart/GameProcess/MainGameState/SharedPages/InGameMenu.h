// XGUI::InGameMenu<T>: the spoken pause page shared by the race, the
// tutorial and the garage round. Entering it pauses every sound and asks
// aloud what the player would like to do; each control that gets the focus
// or is pressed says its name once; A and clicks go to T::OnOK, B to
// onCancel. The page acts once per visit (a visit starts when the page is
// entered or uncovered), so a second key in the same frame cannot pop the
// scene under it.
#pragma once
#include <map>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/BaseFramework/InputMessage.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/BaseMenu.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"

// The pause page's button names and the cue each one speaks, ordered by
// control name; a new map at each call.
std::map<std::string, std::string> GetPageVoiceControlMap();

namespace XGUI {

// The question spoken when a pause page opens.
inline constexpr const char* kPausePromptCue = "h_BN_WhatWouldYouLikeToDo_4";

template <class T>
class InGameMenu : public BaseMenu {
public:
    explicit InGameMenu(GameState* owner) : BaseMenu(owner) {}
    ~InGameMenu() override = default;

    // Pauses every sound, loads the page and queues the spoken question.
    void EnterScene(RDataStreamShell& params) override {
        mActed = false;
        // The controls of an earlier visit are gone with their page.
        mLastVoicedControl = nullptr;
        if (AudioDevice::sExists()) AudioDevice::sInstance()->PauseAll(EAU_Undefine);
        BaseMenu::EnterScene(params);
        mVoiceSequenceId = playSequence({kPausePromptCue});
    }
    // Uncovered (the popup or the controls page closed): the page may act again.
    void ResumeScene() override { mActed = false; }
    // Unloads the page, silences the button names and resumes what was paused.
    void ExitScene() override {
        BaseMenu::ExitScene();
        if (!AudioDevice::sExists()) return;
        stopControlVoices();
        AudioDevice::sInstance()->ResumeAll();
    }

    bool InputMsgHandler(const InputMessage& msg) override {
        if (msg.type == IMT_KEY_DOWN) handleKey(msg.keys);
        return BaseMenu::InputMsgHandler(msg);
    }

    void EventHandler(unsigned int event, UIControl* control, void*) override {
        if (event == kUIEventClicked) {
            stopVoiceSequence();
            UIPlayCue("ui_select");
            actOnce([&] { static_cast<T*>(this)->OnOK(control); });
        } else if (event == kUIEventPressed) {
            stopVoiceSequence();
            if (control != mLastVoicedControl) UIPlayCue("ui_move_1");
            PlayControlVoice(control);
        }
    }

    // Pops this page off its game state.
    virtual void onCancel() { mOwner->PopScene(nullptr); }

    // Says the control's name unless it was the last one said.
    void PlayControlVoice(UIControl* control) {
        if (control == mLastVoicedControl) return;
        mLastVoicedControl = control;
        if (control == nullptr || !AudioDevice::sExists()) return;
        stopControlVoices();
        const std::map<std::string, std::string> voices = GetPageVoiceControlMap();
        const auto it = voices.find(control->GetName());
        if (it != voices.end()) AudioDevice::sInstance()->PlaySoundCue(it->second);
    }

    int mOpenedFrom = 0;
    int mVoiceSequenceId = 0;
    UIControl* mLastVoicedControl = nullptr;

protected:
    // Queues the cues as one sequence without delays; its id (0 without a device).
    static int playSequence(std::initializer_list<const char*> cues) {
        if (!AudioDevice::sExists()) return 0;
        auto* sequence = new PlaySequence(Fixed());
        for (const char* cue : cues) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
        return AudioDevice::sInstance()->addPlaySequence(sequence);
    }
    void stopVoiceSequence() {
        if (AudioDevice::sExists()) AudioDevice::sInstance()->stopPlaySequence(mVoiceSequenceId);
    }
    // Runs a page action unless one ran already in this visit.
    template <class Action>
    void actOnce(Action action) {
        if (mActed) return;
        mActed = true;
        action();
    }
    // True once the page has acted in this visit.
    bool hasActed() const { return mActed; }

private:
    void handleKey(uint32_t keys) {
        if (keys == BUTTON_UP || keys == BUTTON_DOWN) {
            stopVoiceSequence();
            speakNeighbour(keys == BUTTON_UP ? UI_NAV_UP : UI_NAV_DOWN);
        } else if (keys == BUTTON_A) {
            stopVoiceSequence();
            UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
            // A without a focused control has nothing to choose: no sound, no choice.
            if (focus == nullptr) return;
            UIPlayCue("ui_select");
            actOnce([&] { static_cast<T*>(this)->OnOK(focus); });
        } else if (keys == BUTTON_B) {
            stopVoiceSequence();
            actOnce([&] { onCancel(); });
        }
    }
    // The focused control's neighbour in that direction says its name.
    void speakNeighbour(UI_NAVIGATION_DIR dir) {
        UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        if (focus == nullptr) return;
        UIControl* target = mDialog->GetControl(focus->GetNavigationID(dir));
        if (target == nullptr) return;
        UIPlayCue("ui_move_1");
        PlayControlVoice(target);
    }
    void stopControlVoices() {
        for (const auto& entry : GetPageVoiceControlMap())
            AudioDevice::sInstance()->StopSoundCueImmediately(entry.second);
    }

    bool mActed = false;
};

}  // namespace XGUI
