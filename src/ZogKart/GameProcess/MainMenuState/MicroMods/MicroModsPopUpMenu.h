// The notice about one content pack, menu scene 19: a message box that says
// whether the pack is missing (then a one-button information page), in use,
// or what it would change. OK awards the "used a content pack" badge; neither
// button changes a pack. Nothing in the front end opens it.
#pragma once
#include "ZogKart/GameObjects/MenuTemplates/MenuMessageBoxMenu.h"

class MicroModsPopUpMenu : public XGUI::MenuMessageBoxMenu {
public:
    static constexpr const char* kInfoPageFile = "menu_hint_info_menu.xml";

    explicit MicroModsPopUpMenu(GameState* owner) : MenuMessageBoxMenu(owner) {}

    // The content pack the notice is about, by the content service's type number.
    void SetMicroModType(int type) { mType = type; }
    int GetMicroModType() const { return mType; }

    // Chooses the text by the pack's presence and switch, then enters the
    // page and writes it.
    void EnterScene(RDataStreamShell& params) override;
    void OnOK() override;
    void OnBack() override;
    void CheckMicroModInUseBadge();

private:
    int mType = 0;
};
