// The track lock notice, menu scene 15: which cup must be won to unlock a
// track. A track without the cup condition (or with a cup number outside
// 1..5) keeps the page file's text. A or a touch closes it.
#pragma once
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"

class MenuTrackLockInformationMenu : public XGUI::MenuInfoMationMenu {
public:
    // The condition text: three lines, the middle one naming the cup.
    static constexpr const char* kConditionText = "This track is not available.\\ Win %s Cup to \\unlock this track.";
    static constexpr int kContentY = 80;
    static constexpr int kOKY = 155;

    explicit MenuTrackLockInformationMenu(GameState* owner);
    ~MenuTrackLockInformationMenu() override;

    void EnterScene(RDataStreamShell& params) override;
    void SetTrackID(ETrackID track) { mTrack = track; }
    ETrackID GetTrackID() const { return mTrack; }

private:
    ETrackID mTrack = ETrackID(0);
};
