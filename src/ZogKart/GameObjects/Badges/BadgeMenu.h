// The "Badge Earned!" popup: a GUI page shown over whatever screen runs,
// played from its "in" animation to that animation's end. The badge manager
// owns the one popup, loads its page once and enters it for every badge.
#pragma once
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"

class BadgeMenu : public XGUI::BaseMenu {
public:
    static constexpr const char* kPageName = "menu_badges_popup.xml";
    static constexpr const char* kInstruction = "Instruction";
    static constexpr const char* kBadgeEarned = "Badge Earned!";
    static constexpr unsigned kInstructionFont = 1;

    // The text does not depend on the badge.
    explicit BadgeMenu(BadgeID id);
    ~BadgeMenu() override;

    // Starts "in" from the beginning and writes "Badge Earned!" in font 1
    // into the page's "Instruction" label; a page without that label shows
    // the rest of itself. The page stays loaded.
    void EnterScene(RDataStreamShell& params) override;
    void ExitScene() override {}
    // The page's step; finished once "in" has ended (at once without a page).
    bool Update(Fixed dt) override;
    void EventHandler(unsigned int, XGUI::UIControl*, void*) override {}

    void LoadResource();
    void ReleaseResource();
    bool IsFinish() const { return mFinished; }

private:
    bool mFinished = false;
};
