// The garage state's one-message pages: the time's-up page (scene 2), the
// bonus round announcement (scene 4) and the bonus round result page
// (scene 5). The state builds them; the rounds show their own popups
// instead, so none of them is pushed in play.
#pragma once
#include "General/Math/Fixed.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"

// The garage round's time's-up page: the buzzer, the message, no OK button;
// the A key or any touch closes it.
class RovaDararMainGameTimesUpMenu : public XGUI::MenuInfoMationMenu {
public:
    static constexpr const char* kText = "Time's Up!\\ \\ Try to fix the tire next time.";
    explicit RovaDararMainGameTimesUpMenu(GameState* owner) : MenuInfoMationMenu(owner) {}
    void EnterScene(RDataStreamShell& params) override;
};

// "Bonus Round!" with the opening jingle; its OK opens the bonus round page.
class BonusRoundInfoMenu : public XGUI::MenuInfoMationMenu {
public:
    static constexpr const char* kInfoPageFile = "meu_bonusroundinfo.xml";
    explicit BonusRoundInfoMenu(GameState* owner);
    void EnterScene(RDataStreamShell& params) override;
    // Pops the page, then pushes the bonus round page.
    void OnOK() override;
};

// The tightened nuts with the ending music; deaf for its first 2.0 s, then
// its OK leaves the garage state through the bonus round page.
class BonusRoundEndMenu : public XGUI::MenuInfoMationMenu {
public:
    static constexpr fx32 FORBID_HIT_TIME = 8192;  // 2.0 s
    explicit BonusRoundEndMenu(GameState* owner) : MenuInfoMationMenu(owner) {}
    void SetCANum(int count) { mCount = count; }
    void EnterScene(RDataStreamShell& params) override;
    // Counts the locked time only; the page's animations stand still.
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    // Pops the page, then the bonus round page's End.
    void OnOK() override;

    Fixed GetLockTime() const { return mLockTime; }

private:
    int mCount = 0;
    Fixed mLockTime;
};
