// Hack Curricular's lines, keys and command.
#include "ZogKart/GameProcess/ArtViewerState/HackCurricularScene.h"

#include <string>

#include "General/Base/Singleton.h"
#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameProcess/ArtViewerState/CurricularSelectItem.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

// The owner is kept for the popup that OnCommand opens and for popping this menu on B; either may
// use it only when it is not null.
HackCurricularScene::HackCurricularScene(GameState* owner) : DeveloperMenu("Hack Curricular"), mOwner(owner) {}

void HackCurricularScene::OnEnterScene() {
    // The first line is a label; the selector comes second and is also kept in mCurSelectItem, so
    // OnCommand can read its values without searching the items.
    AddItem(new DeveloperMenuItem("Choose a curricular level", 0, false));
    mCurSelectItem = new CurricularSelectItem;
    AddItem(mCurSelectItem);
}

void HackCurricularScene::OnCommand(int command, DeveloperMenuItem*) {
    using Managers = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    // Only the selector's command acts, and only while both the selector and the owner exist.
    if (command != CurricularSelectItem::kCommand || mCurSelectItem == nullptr || mOwner == nullptr) return;
    if (!Managers::exists()) return;
    const std::vector<int32_t>& v = mCurSelectItem->GetValues();
    // The selector's first three values go to the curriculum manager in order, and the text it
    // returns is shown unchanged in an OK popup.
    const std::string answer = Managers::instance()->setHackLevels(v[0], v[1], v[2]);
    auto* popup = new PopupMsg(mOwner);
    popup->Show(answer, PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}

void HackCurricularScene::ExitScene() {
    // The base deletes every item, including the selector, so the kept pointer is cleared right
    // after to avoid leaving it dangling.
    DeveloperMenu::ExitScene();
    mCurSelectItem = nullptr;
}

bool HackCurricularScene::InputMsgHandler(const InputMessage& msg) {
    // Only key-down messages are handled; each of them returns true, including keys the selector
    // ignores.
    if (msg.type != IMT_KEY_DOWN) return false;
    switch (msg.keys) {
        case kA: OnCommand(CurricularSelectItem::kCommand, mCurSelectItem); break;
        case kB:
            if (mOwner != nullptr) mOwner->PopScene(nullptr);
            break;
        default:
            if (mCurSelectItem != nullptr) mCurSelectItem->ProcessKey(static_cast<int>(msg.keys));
            break;
    }
    return true;
}
