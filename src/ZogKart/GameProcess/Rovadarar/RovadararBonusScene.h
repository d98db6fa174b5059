// RovadararBonusScene: the timed lug-nut bonus round, garage scene 1, on the
// page "menu_lug_nut_garage.xml". It takes the garage round's coins and
// extra time, opens with a "Bonus Round!" notice whose opening starts the
// music and the host's lines, runs the swinging rim for 20 s (or more) of
// its own updates, shows the counted result at time up and then leaves the
// garage state for where the round was entered from.
#pragma once
#include "General/Math/Fixed.h"
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class BonusTireRim;
namespace XGUI {
class UIStatic;
}  // namespace XGUI

class RovadararBonusScene : public XGUI::BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_lug_nut_garage.xml";
    // The bonus round's own time limit, 20.0 s.
    static constexpr fx32 TIMELIMIT = 81920;
    static constexpr const char* PREGAMEVOICE[6] = {
        "PET1056",       "h_SX_EnteringBonusRoundSfx_6", "h_BN_QuicklyTpAsMnyLgNtsAsYCnT_3", "PET0133", "PET0134",
        "ui_startgarage"};
    static constexpr const char* kMusic = "QLM_Gadget_bonus";
    static constexpr int kSparkCount = 10;

    explicit RovadararBonusScene(GameState* owner);
    ~RovadararBonusScene() override;

    // The garage coins, kept for a restart.
    void SetOriginalCoinNum(int coins);
    // Raises the time limit by seconds, kept for a restart.
    void AddTime(Fixed seconds);

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // The page, then the rim.
    void ExitScene() override;
    // The start notice once, the time, the rim, the coins, the page.
    bool Update(Fixed dt) override;
    // The page, then the rim over it.
    void Render() override;
    // The pause key (256) opens the pause page once the host's opening
    // lines are over.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int, XGUI::UIControl*, void*) override {}
    // The rim, its sparkles, the labels and the counters of a new round.
    void Init();
    // The pause page's restart: a new rim and time count, the kept coins
    // and time limit, the music again unless it plays.
    void Restart();
    void SetCoinNum(int bonusCoins);
    void SetTimeControl();
    void TurnToEndMenu();
    void OnBonusStartOK(PopupMsgEventArgs& args);
    void OnBonusEndOK(PopupMsgEventArgs& args);
    // Leaves the garage state by where the round was entered from.
    void End();
    // "%d:%02d" of a 20.12 time in whole seconds, into out (kTimeTextSize
    // characters).
    static void ConvertToTimeStr(long time, char* out);
    void SetCoinNumLable();

    int GetOriginalCoinNum() const { return mGarageCoins; }
    Fixed GetTimeLimit() const { return mTimeLimit; }
    int GetKeptCoinNum() const { return mGarageCoinsKept; }
    Fixed GetKeptTimeLimit() const { return mTimeLimitKept; }
    Fixed GetElapsed() const { return mElapsed; }
    bool IsEnded() const { return mEnded; }
    int GetShownCoins() const { return mShownCoins; }
    int GetStartVoiceSequence() const { return mStartVoice; }
    BonusTireRim* GetTireRim() const { return mRim; }
    XGUI::UIStatic* GetTimeLabel() const { return mTimeLabel; }
    XGUI::UIStatic* GetCoinLabel() const { return mCoinLabel; }

private:
    void styleLabel(XGUI::UIStatic* label);
    void startRim();

    BonusTireRim* mRim = nullptr;
    Fixed mElapsed;
    Fixed mTimeLimit;
    XGUI::UIStatic* mTimeLabel = nullptr;
    int mShownCoins = 0;
    XGUI::UIStatic* mCoinLabel = nullptr;
    int mGarageCoins = 0;
    int mStartVoice = -1;
    bool mEnded = false;
    int mGarageCoinsKept = 0;
    Fixed mTimeLimitKept;
    bool mStartShown = false;
};
