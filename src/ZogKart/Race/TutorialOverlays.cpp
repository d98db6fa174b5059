// Which tutorial overlay, if any, is on top of a game state's scenes.
#include "ZogKart/Race/TutorialOverlays.h"

#include "General/BaseFramework/GameState.h"

int TutorialOverlay::topOverlayKind(const GameState* state) {
    if (state == nullptr) return -1;
    const auto* overlay = dynamic_cast<const TutorialOverlay*>(state->GetCurrentScene());
    return overlay != nullptr ? overlay->overlayKind() : -1;
}
