// The track unlocked notice, menu scene 17: the track can now be played.
// It has no OK button on show; A or any touch closes it.
#pragma once
#include "ZogKart/GameObjects/MenuTemplates/MenuInfoMationMenu.h"

class MenuTrackUnLockInformationMenu : public XGUI::MenuInfoMationMenu {
public:
    static constexpr const char* kText = "The track is available for play!";
    static constexpr int kContentY = 110;

    explicit MenuTrackUnLockInformationMenu(GameState* owner);
    ~MenuTrackUnLockInformationMenu() override;

    void EnterScene(RDataStreamShell& params) override;
};
