// Hud_TutorialBasicDriving: the driving lesson's small heads-up display:
// the race time and the button hint that tells which control to use; no
// minimap, coins, power-up slot, rainbow or power-up hint.
#pragma once
#include "ZogKart/UI/HudManager.h"

class Hud_TutorialBasicDriving : public HudManager {
public:
    // The time's colour: orange, R, G, B, A.
    static constexpr uint8_t kTimeColour[4] = {255, 198, 58, 255};

    Hud_TutorialBasicDriving() = default;

    // The renderer, the time position from "hud"/"tutorialhud"/"time" and
    // the button sprite at the middle of the screen, 80 pixels down.
    void init(TextureManager* tm) override;
    void unInit() override;
    // Only the button sprite's animation.
    void update(fx32 dt) override;
    // The button sprite (while it plays) and the race time.
    void render() override;
};
