// The fixed choice that the track page makes on A until the page itself is
// built: track 0 (the track preview page then starts the race). Each plays "ui_select"; every other
// message goes to the plain page.
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UICue.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/MainMenuState/TrackSelectScreen.h"

namespace {

bool pressedA(const InputMessage& msg) { return msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A; }

}  // namespace

namespace XGUI {

bool TrackSelectScreen::InputMsgHandler(const InputMessage& msg) {
    if (!pressedA(msg)) return MenuPlaceholder::InputMsgHandler(msg);
    auto* menu = static_cast<MainMenuState*>(mOwner);
    if (auto* preview = static_cast<TrackPreviewScreen*>(menu->GetMenuScene(EMMS_TRACK_PREVIEW)))
        preview->SetTrackId(0);
    menu->PushScene(EMMS_TRACK_PREVIEW, RA_NONE, nullptr, nullptr);
    UIPlayCue("ui_select");
    return true;
}

}  // namespace XGUI
