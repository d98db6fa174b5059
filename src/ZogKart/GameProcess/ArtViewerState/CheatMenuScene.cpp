// The Cheat Menu's lines and commands.
#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"

#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/ArtViewerState/HackCurricularScene.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

CheatMenuScene::CheatMenuScene(GameState* owner, HackCurricularScene* hackMenu)
    : DeveloperMenu("Cheat Menu"), mOwner(owner), mHackMenu(hackMenu) {}

// The Cheat Menu owns Hack Curricular, so it is deleted with this menu and not when the scene is
// popped.
CheatMenuScene::~CheatMenuScene() { delete mHackMenu; }

// EnterScene has already added the title and separator, so these five lines sit at indexes 2 to 6,
// and "Unlock Karts" is the first one selected.
void CheatMenuScene::OnEnterScene() {
    AddItem(new DeveloperMenuItem("Unlock Karts", CMD_UNLOCK_KARTS, true));
    AddItem(new DeveloperMenuItem("Unlock Tracks", CMD_UNLOCK_TRACKS, true));
    AddItem(new DeveloperMenuItem("Unlock Cups", CMD_UNLOCK_CUPS, true));
    AddItem(new DeveloperMenuItem("Hack Curricular", CMD_HACK_CURRICULAR, true));
    AddItem(new DeveloperMenuItem("Back", CMD_BACK, true));
}

void CheatMenuScene::OnCommand(int command, DeveloperMenuItem*) {
    // The record may be missing; each cheat checks for null and still shows its popup.
    UnlockManager* unlocks = getRecord<UnlockManager>();
    switch (command) {
        case CMD_UNLOCK_KARTS:
            // The coins are added first, so the karts are paid from a balance that already holds
            // kKartCoins.
            if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(kKartCoins);
            if (unlocks != nullptr) unlocks->unlockAllKart();
            showPopup("Karts are unlocked.");
            break;
        case CMD_UNLOCK_TRACKS:
            if (unlocks != nullptr) unlocks->unlockAllTrack();
            showPopup("Tracks are unlocked.");
            break;
        case CMD_UNLOCK_CUPS:
            // Open without the new-unlock mark: the cup page shows neither
            // the lock nor the unlock show.
            if (unlocks != nullptr)
                for (int cup = 0; cup < race_choice::kCupCount; ++cup) unlocks->TournamentCupInfo(cup) = CUP_OPEN;
            showPopup("All cups are unlocked.");
            break;
        case CMD_HACK_CURRICULAR:
            // The same owned Hack Curricular object is pushed every time, so it is rebuilt by its
            // own EnterScene on each push.
            if (mOwner != nullptr && mHackMenu != nullptr) mOwner->PushScene(mHackMenu, RA_NONE, 0, nullptr, nullptr);
            break;
        case CMD_BACK:
            // Popping returns to the scene below, which is the Developer Menu when this one was
            // pushed from there.
            if (mOwner != nullptr) mOwner->PopScene(nullptr);
            break;
        default: break;
    }
}

// The popup deletes itself when it closes.
void CheatMenuScene::showPopup(const char* text) {
    // Without an owner state there is nowhere to show the popup, so the message is dropped.
    if (mOwner == nullptr) return;
    auto* popup = new PopupMsg(mOwner);
    popup->Show(text, PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
}
