// The track unlock confirmation, menu scene 16: asks whether to spend the
// track's coin price; OK pays and, when the payment went through, shows
// the unlocked notice; Back leaves without paying.
#pragma once
#include "ZogKart/GameObjects/MenuTemplates/MenuMessageBoxMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"

class MenuConfirmToUnlockTrackMenu : public XGUI::MenuMessageBoxMenu {
public:
    static constexpr const char* kQuestion = "Are you sure to unlock this track Which will cost you %i coins?";
    static constexpr int kContentY = 80;
    static constexpr int kOKY = 133;
    static constexpr int kBackY = 130;

    explicit MenuConfirmToUnlockTrackMenu(GameState* owner);
    ~MenuConfirmToUnlockTrackMenu() override;

    void EnterScene(RDataStreamShell& params) override;
    // Pops the page and unlocks the track; the unlocked notice follows only
    // when the unlock succeeded, otherwise "ui_invalid" plays.
    void OnOK() override;
    void SetTrackID(ETrackID track) { mTrack = track; }
    ETrackID GetTrackID() const { return mTrack; }

private:
    ETrackID mTrack = ETrackID(0);
};
