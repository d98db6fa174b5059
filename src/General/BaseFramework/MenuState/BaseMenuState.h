// BaseMenuState: a game state made of menu scenes, kept by menu id and
// pushed by id. The state owns its menu scenes and deletes them when it is
// exited or destroyed.
#pragma once
#include <map>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/MenuState/BasicMenuScene.h"

class BaseMenuState : public GameState {
public:
    BaseMenuState() = default;
    ~BaseMenuState() override;

    void OnEnterState() override {}
    // Deletes every menu scene and empties the table.
    void OnExitState() override;
    void OnBeginRender() override {}
    void OnEndRender() override {}

    using GameState::PushScene;
    // Queues the push of the scene kept under id.
    virtual bool PushScene(int id, ReservedAction action, WDataStreamShell* shell);

    // False for null or an id already taken.
    bool AddMenuScene(BasicMenuScene* scene);
    // The scene kept under id, or null with a warning.
    BasicMenuScene* GetMenuScene(int id);

private:
    std::map<int, BasicMenuScene*> mMenus;
};
