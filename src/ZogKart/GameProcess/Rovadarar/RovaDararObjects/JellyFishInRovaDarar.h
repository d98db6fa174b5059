// JellyFishInRovaDarar: the jellyfish sprite of the garage rounds: swimming
// with its move sound, swimming away when tapped, the tap test and the
// window tests. A jellyfish whose sprite does not load stays inert: it is
// neither advanced nor drawn and takes no taps.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class AnimatedModel2D;
class Converyor;

class JellyFishInRovaDarar {
public:
    static constexpr const char* JELLYFISHMODELNAME = "JellyFishSwim";
    enum JellyState : int { JELLY_SWIMMING = 1, JELLY_SWIMMING_AWAY = 2, JELLY_WAITING = 3 };
    enum Side : int { SIDE_LEFT = 0, SIDE_RIGHT = 1 };
    enum Animation : int { ANIM_SWIM = 0, ANIM_SHIELD = 1, ANIM_SWIM_AWAY = 2 };

    JellyFishInRovaDarar();
    virtual ~JellyFishInRovaDarar();
    JellyFishInRovaDarar(const JellyFishInRovaDarar&) = delete;
    JellyFishInRovaDarar& operator=(const JellyFishInRovaDarar&) = delete;

    // The path jellyfish's cycle: a finished path or a swim away past the
    // side changes to the next path; the shielding jellyfish has its own.
    virtual void Update(Fixed dt);
    virtual void SetConvoryorRef(Converyor*) {}
    virtual void SetDelayTime(Fixed time) = 0;
    virtual void SetSpeed(Fixed speed) = 0;
    virtual void StartSwim();
    virtual void Swim(Fixed dt);
    virtual void Init() = 0;
    virtual bool IsCurrentFinish() = 0;
    virtual void ChangeToNext() = 0;

    void StartSwimAway(int held);
    void SwimAway(Fixed dt);
    bool IsSwimAwayFinish() const;
    bool IsClicked() const;
    bool IsAllOutOfWindow() const;
    bool IsVisible() const;
    bool ContainPoint(Math3D::vec2 point) const;
    bool IsClickValid() const { return mState != JELLY_SWIMMING_AWAY; }
    Math3D::vec2 RandomAppearPos();
    void Render();
    void Restart() { mHeld = 0; }
    void Pause() { mHeld = 1; }

    // State views for the flows and tests.
    int GetState() const { return mState; }
    int GetHeld() const { return mHeld; }
    Fixed GetSwimTime() const { return mSwimTime; }
    Math3D::vec2 GetPosition() const { return Math3D::vec2(mX, mY); }
    Math3D::vec2 GetSwimAwayVelocity() const { return Math3D::vec2(mAwayVelocityX, mAwayVelocityY); }
    int GetSwimAwaySide() const { return mAwaySide; }
    bool IsSpriteLoaded() const { return mLoaded; }
    AnimatedModel2D* GetSprite() const { return mSprite; }

protected:
    // Position in pixels, copied into the sprite.
    void setPosition(Fixed x, Fixed y);
    // The sprite's current screen rectangle; false without a picture.
    bool renderRect(Fixed& left, Fixed& top, Fixed& right, Fixed& bottom) const;
    void advanceSprite(Fixed dt);
    void startAnimation(int index, int restart);
    bool isAnimationPlaying() const;

    AnimatedModel2D* mSprite = nullptr;
    bool mLoaded = false;
    int mState = JELLY_SWIMMING;
    Fixed mSwimTime;
    int mAwaySide = SIDE_LEFT;
    Fixed mAwayVelocityX;
    Fixed mAwayVelocityY;
    int mHeld = 0;
    Fixed mX;
    Fixed mY;
    Fixed mMoveSoundCountdown;
};
