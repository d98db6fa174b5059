// The options after a quick race, scene 20 of the main game state, over the
// result table: a new track, the same race again or back to the main menu,
// each announced by voice as it gets the focus. While the spoken question
// plays every key and touch is swallowed. A choice plays "ui_select" and
// holds the frame for 200 ms; a page acts on one choice per visit, so a key
// and a click in one frame do not pop or restart twice.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class QPRaceEndOption : public BaseMenu {
public:
    static constexpr const char* kPageFile = "Race_End_Options_QP.xml";
    static constexpr int kOptionNum = 3;
    static constexpr const char* CONTROL_NAME[kOptionNum] = {"Race_End_Options_QP_01", "Race_End_Options_QP_02",
                                                             "Race_End_Options_QP_03"};
    static constexpr const char* CONTROL_VOICE[kOptionNum] = {"h_BN_PickNewTrack_3", "h_BN_RaceTrackAgain_3",
                                                              "L_LROM_Quit_3"};
    static constexpr const char* kQuestionCue = "h_BN_WhatWouldYouLikeToDoNext_4";
    static constexpr uint32_t kChoiceHoldMs = 200;
    // The scenes that race again takes off: this page, the table, the
    // result page.
    static constexpr int kRaceAgainPops = 3;

    explicit QPRaceEndOption(GameState* owner);

    // The page, the question with the first option's voice, focus 0.
    void EnterScene(RDataStreamShell& params) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    // A click chooses the clicked button (not while the question plays).
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Voices the option the step brings into focus (the buttons in a ring).
    void PlaySound(const UIControl* focused, bool up);
    void OnOK(const UIControl* chosen);

    int32_t GetFocusedOption() const { return mFocusedOption; }
    int GetIntroSequence() const { return mIntroSequence; }

private:
    bool introPlaying() const;

    int32_t mFocusedOption = -1;
    int mIntroSequence = -1;
    bool mChosen = false;
};

}  // namespace XGUI
