// "Hack Curricular": pins one activity's curriculum at a chosen level and
// sub-level (gadget 0 turns the override off for all), answering in a
// popup with the curriculum manager's text. B goes back to the Cheat Menu.
#pragma once
#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenu.h"

class GameState;
class CurricularSelectItem;

class HackCurricularScene : public DeveloperMenu<HackCurricularScene> {
public:
    explicit HackCurricularScene(GameState* owner);

    void OnEnterScene();
    void OnCommand(int command, DeveloperMenuItem* item);
    // A sets the levels, B pops the menu, other keys go to the selector.
    bool InputMsgHandler(const InputMessage& msg) override;
    // Deletes the lines, the selector with them.
    void ExitScene() override;

    CurricularSelectItem* GetSelector() const { return mCurSelectItem; }

private:
    CurricularSelectItem* mCurSelectItem = nullptr;  // one of the items
    GameState* mOwner;
};
