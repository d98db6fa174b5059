// XGUI::MenuLevelUp: the short notice that a word activity's learning level
// went up, on the page "levelup.xml": it shows the activity's title picture,
// plays a jingle and closes after 3 seconds or on the A button. Closing pops
// it, after the last activity moves the game manager's garage game on to
// its bonus round (whichever state owns the notice), then tells the race's
// main scene (when one waits).
//
// Closing acts once per showing, so an A press in the frame in which the
// time runs out pops one scene only. A title index outside 0..4 keeps the
// page's own picture. A page without "level_up_build" is traced and shows
// no title.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"

class IMainGameScene;

namespace XGUI {

class UIImage;

class MenuLevelUp : public BaseMenu {
public:
    static constexpr const char* kPageFile = "levelup.xml";
    static constexpr int32_t CLOSE_TIME = 12288;  // 3.0 s
    static constexpr int kTitleCount = 5;
    // The title pictures by activity title (gadget type - 1).
    static const char* const GADGET_NAME[kTitleCount];
    // The title whose closing moves the garage game on to its bonus round.
    static constexpr int kGarageTitle = 4;

    explicit MenuLevelUp(GameState* owner);

    void SetGadgetTitle(int title) { mGadgetTitle = title; }
    void GetMainGameRef(IMainGameScene* scene) { mMainScene = scene; }

    // The page, the title picture, the shown time from 0 and "ui_levelup".
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Counts the shown time and closes once it reaches 3.0 s; then the page.
    bool Update(Fixed dt) override;
    // The A button plays "ui_select" and closes; every message then goes to
    // the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override {}
    // Only the page's first control.
    void Render() override;
    // Pop, "ui_cancel", the garage game's bonus round after the last title,
    // then the main scene's OnLevelUpPopOK; once per showing.
    virtual void OnOK();

    Fixed GetShownTime() const { return mShownTime; }
    UIImage* GetTitlePicture() const { return mTitlePicture; }

private:
    void showTitle();
    void moveGarageOn();

    Fixed mShownTime;
    UIImage* mTitlePicture = nullptr;
    int32_t mGadgetTitle = 0;
    IMainGameScene* mMainScene = nullptr;
    bool mClosed = false;
};

}  // namespace XGUI
