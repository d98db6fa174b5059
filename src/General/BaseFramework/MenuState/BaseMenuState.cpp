// The menu table of a menu state and the push of a scene by menu id.
#include "General/BaseFramework/MenuState/BaseMenuState.h"

#include "General/Debug/Trace.h"

// Calling OnExitState here frees scenes that are still in the table when the state is destroyed
// without being exited; a second call finds the table empty.
BaseMenuState::~BaseMenuState() { OnExitState(); }

void BaseMenuState::OnExitState() {
    for (auto& entry : mMenus) delete entry.second;
    mMenus.clear();
}

bool BaseMenuState::AddMenuScene(BasicMenuScene* scene) {
    if (scene == nullptr) return false;
    // emplace keeps the first scene under an id, so a second scene with the same id is refused and
    // is never deleted by this state.
    return mMenus.emplace(scene->GetMenuID(), scene).second;
}

BasicMenuScene* BaseMenuState::GetMenuScene(int id) {
    auto it = mMenus.find(id);
    if (it == mMenus.end()) {
        TRACE("Warning:BaseMenuState::GetMenuScene return NULL\n");
        return nullptr;
    }
    return it->second;
}

bool BaseMenuState::PushScene(int id, ReservedAction action, WDataStreamShell* shell) {
    BasicMenuScene* scene = GetMenuScene(id);
    if (scene == nullptr) {
        TRACE("BaseMenuState::PushScene, no match menu found!");
        return false;
    }
    const bool pushed = GameState::PushScene(scene, action, 0, shell, nullptr);
    if (!pushed) TRACE("BaseMenuState::PushScene failed");
    return pushed;
}
