// The two-option page after a tournament race (scene 21 of the main game
// state): on to the main game state or back to the main menu, the option
// that gets the focus announced by voice. It reacts to keys only; nothing
// in the game pushes it. While the spoken question plays every key is
// swallowed; one choice per visit.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class TMRaceEndOption : public BaseMenu {
public:
    static constexpr const char* kPageFile = "Race_End_Options_TM.xml";
    static constexpr int kOptionNum = 2;
    static constexpr const char* CONTROL_NAME[kOptionNum] = {"Race_End_Options_TM01", "Race_End_Options_TM02"};
    static constexpr const char* CONTROL_VOICE[kOptionNum] = {"", "L_LROM_Quit_3"};
    static constexpr const char* kQuestionCue = "h_BN_WhatWouldYouLikeToDoNext_4";

    explicit TMRaceEndOption(GameState* owner);

    void EnterScene(RDataStreamShell& params) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int, UIControl*, void*) override {}
    // Every step goes to the other button.
    void PlaySound(const UIControl* focused, bool up);
    void OnOK(const UIControl* chosen);

    int32_t GetFocusedOption() const { return mFocusedOption; }

private:
    int32_t mFocusedOption = -1;
    int mIntroSequence = -1;
    bool mChosen = false;
};

}  // namespace XGUI
