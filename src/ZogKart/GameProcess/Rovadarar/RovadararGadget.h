// RovadararGadget: the garage round page, garage scene 0. A menu page over
// "menu_zeru_shell_two.xml" and the state machine of the round's seven
// flows: it starts and ends a round, counts the round's 180 s and shows the
// time left, turns the pause and hint keys into the pause page and
// curriculum hints, shows the custom word list's notices, and hands the
// bonus round its coins and extra time.
//
// At the time limit the clock stops with elapsed kept at the limit: the
// label reads 0:00, the limit fires once and a timed-out round earns no
// extra bonus time.
#pragma once
#include <cstdint>
#include <list>

#include "General/Base/Event.h"
#include "General/Math/Fixed.h"
#include "General/StateMachine/XStateMachine.h"
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class RovaDararFlow;
class RovaDararObjectsContainer;
namespace XGUI {
class UIStatic;
}  // namespace XGUI

class RovadararGadget : public XGUI::BaseMenu,
                        public TypeInfoSupport<RovadararGadget, XStateMachine, Tag_Concrete_Class,
                                               DefaultObjectCreater<RovadararGadget>, 0> {
public:
    static constexpr const char* kPageFile = "menu_zeru_shell_two.xml";
    static constexpr fx32 TIMELIMIT = 180 * 4096;     // 180.0 s
    static constexpr fx32 LEFTTIMESTART = 30 * 4096;  // 30.0 s
    static constexpr fx32 AWARDTIME = 10 * 4096;      // 10.0 s
    // The first-try count of a round answered right throughout.
    static constexpr int kAllFirstTry = 5;

    explicit RovadararGadget(GameState* owner = nullptr);
    ~RovadararGadget() override;

    // The page, then Init.
    void EnterScene(RDataStreamShell& params) override;
    // Once skipped after the pause page and the notices; otherwise the bonus
    // hand-over.
    void SuspendScene() override;
    void ResumeScene() override {}
    void ExitScene() override;
    // The clock, the current flow, the page, then the time limit.
    bool Update(Fixed dt) override;
    // Controls 0..12, the objects (the jellyfish), then the rest.
    void Render() override;
    // Pause (256) and hint (512), then the page's own input handling.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int, XGUI::UIControl*, void*) override {}

    // Starts a round: objects, time label, the before-game flow, the clock,
    // the music and the activity log.
    void Init();
    // The pause page's restart: a fresh round.
    void Restart();
    // Stops all sound, deletes the objects and logs the activity exit.
    void Destroy();

    RovaDararObjectsContainer* GetRovaDararObjects() const { return mObjects; }
    // The end flow stops the clock.
    void DoNotAddTime() { mCountingTime = false; }
    bool showLevelUpPop();
    void ShowCyoStart();
    void ShowCyoMastered();
    void OnShowCyoStart(PopupMsgEventArgs& args);
    void OnShowCyoMastered(PopupMsgEventArgs& args);
    void OnCyoPopupClose(PopupMsg::CloseEventArgs& args);
    // Pops the page and pushes the bonus round with its hand-over.
    void EnterBonusInfo();
    // The all-tightened notice for 3.0 s; its OK starts the bonus round. The
    // notice's arrival over the page makes no hand-over, so the coins and
    // the extra time are handed over once, by the OK.
    void AllTighted();
    // Pops the page (the notice has popped itself) and pushes the bonus
    // round with its hand-over, as EnterBonusInfo.
    void OnAllTightenedOK(PopupMsgEventArgs& args);
    // Leaves the garage state for the state the round was entered from.
    void Back();
    void UpdateTimeLabel();
    // Time left, never below 0.
    Fixed GetLeftTime() const;
    // "%d:%02d" of a 20.12 time in whole seconds, into out (kTimeTextSize
    // characters).
    static void ConvertToTimeStr(long time, char* out);
    // The coins and, with over 30 s left, 10 s to the bonus round.
    void addBonus();

    Fixed GetElapsed() const { return mElapsed; }
    bool IsCountingTime() const { return mCountingTime; }
    bool IsWaitingForNotice() const { return mWaitingForNotice; }
    XGUI::UIStatic* GetTimeLabel() const { return mTimeLabel; }

private:
    void checkTimeLimit();
    void createFlows();
    void showCyoNotice(const char* text, fx32 time, void (RovadararGadget::*onShow)(PopupMsgEventArgs&));

    bool mWaitingForNotice = true;
    std::list<RovaDararFlow*> mFlows;
    RovaDararObjectsContainer* mObjects = nullptr;
    Fixed mElapsed;
    XGUI::UIStatic* mTimeLabel = nullptr;
    bool mCountingTime = true;
    bool mSkipNextSuspend = false;
};
