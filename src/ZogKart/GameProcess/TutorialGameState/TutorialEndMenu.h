// TutorialEndMenu: the page at the end of the driving lesson: repeat the
// lesson or go on to a race. The focus starts on the race button, moves to
// the repeat button after 2 s and back after 4 s. Input waits while the
// closing voice line plays; the page acts once per visit.
#pragma once
#include "General/Math/FxTypes.h"
#include "General/XGUI/BaseMenu.h"

class TutorialEndMenu : public XGUI::BaseMenu {
public:
    static constexpr const char* PAGE = "menu_basic_criving_tutorial.xml";
    static constexpr const char* kRestartButton = "basic_criving_tutorial_02";
    static constexpr const char* kStartRaceButton = "basic_criving_tutorial_03";
    // The menu's return scene: the kart page in quick-race mode.
    static constexpr int kKartPageReturn = 6;

    explicit TutorialEndMenu(GameState* owner);

    void EnterScene(RDataStreamShell& params) override;
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, XGUI::UIControl* control, void* data) override;

    // The button given: repeat the lesson or start a race; any other
    // control (or none) does nothing.
    void onOK(const XGUI::UIControl* control);
    void focusStartRaceButton();
    void focusRestartTutorialButton();

    fx32 elapsed() const { return mElapsed; }

private:
    void focus(const char* name);
    bool closingVoicePlays() const;

    fx32 mElapsed = 0;
    bool mActed = false;
};
