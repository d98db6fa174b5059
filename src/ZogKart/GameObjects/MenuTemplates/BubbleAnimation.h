// BubbleAnimation: the underwater decoration of the menu screens. A bubble
// sprite starts at a random x below the screen, rises at a steady speed,
// waits out of sight and rises again, with an ambient cue at every start.
#pragma once
#include "General/Math/Fixed.h"

class AnimatedModel2D;
namespace XGUI {
class UIDialog;
}  // namespace XGUI

class BubbleAnimation {
public:
    static constexpr const char* MODELNAME = "BubbleAni";
    static constexpr int32_t BUBBLESPEED = 1433600;       // 350.0 pixels per second
    static constexpr int32_t START_Y = 390 * 4096;        // below the screen
    static constexpr int32_t GONE_Y = -150 * 4096;        // above the screen
    static constexpr int32_t WAIT_TIME = 10 * 4096;       // seconds out of sight
    static constexpr int START_X_MIN = 50;
    static constexpr int START_X_MAX = 270;

    // Loads the sprite from the user-interface archive. When it cannot be
    // loaded the bubble still rises, waits and plays its cue, but its sprite
    // is neither advanced nor drawn (traced once here).
    BubbleAnimation();
    ~BubbleAnimation();
    BubbleAnimation(const BubbleAnimation&) = delete;
    BubbleAnimation& operator=(const BubbleAnimation&) = delete;

    // A new random x, y at the start height, the sprite's animation 0,
    // waiting time 0 and the cue "amb_bubbles".
    void StartAnimation();
    void Update(Fixed dt);
    void Render();
    // Render in the page's coordinates, between the page's BeginRender and
    // EndRender (which leaves blending off); nothing without a page.
    void RenderOnPage(XGUI::UIDialog* page);

    // Placement and sprite start without the cue and the waiting reset.
    void RandomBubbleOut();
    // The rise of one step alone.
    void BubbleOut(Fixed dt);
    bool IsFinish() const;
    void ActivateAnimation() {}

    Fixed x() const;
    Fixed y() const;
    Fixed waited() const { return mWaited; }
    bool spriteLoaded() const { return mLoaded; }
    AnimatedModel2D* sprite() const { return mSprite; }

private:
    AnimatedModel2D* mSprite = nullptr;
    Fixed mWaited;
    bool mLoaded = false;
};
