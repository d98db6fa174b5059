// AnimationPlayer: sequences the animations of one animated 2D sprite: a
// base animation plays by default and further ones stack on top of it; the
// top one plays for a time (on the application clock) or moves the sprite
// to a target (by the steps given), then leaves so the one below resumes.
#pragma once
#include <vector>

#include "General/Base/Sys.h"
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"

class AnimationPlayer {
public:
    enum eAnimationType { ANIM_NORMAL = 0, ANIM_OWN_LENGTH = 1, ANIM_DURATION = 2, ANIM_MOVE = 3 };

    struct AnimationMessage {
        eAnimationType type = ANIM_NORMAL;
        int animation = -1;
        int mirror = 0;
        Fixed duration;
        Math3D::vec2 target;
    };

    // The clock timed messages are measured against, in seconds: the
    // application clock unless another is given.
    typedef float (*Clock)();

    AnimationPlayer(AnimatedModel2D* model, int normalAnimation, Clock clock = &sys::getTime);

    void addAnimation(int animation, eAnimationType type, Fixed duration, Math3D::vec2 target, int mirror);
    // One step for the top message; an empty stack does nothing.
    void playAnimations(Fixed dt);
    bool isTimeEnd(Fixed start, Fixed duration);
    void reverseAnimation();
    void reversetNormalAnimation() { reverseAnimation(); }
    bool isPlayingNormalAnim() const;
    bool find(int animation) const;
    void resetAnimationPlayer();
    void setNormalAnimation(int animation);

    const std::vector<AnimationMessage>& stack() const { return mStack; }
    eDirection direction() const { return mDirection; }

private:
    Fixed now() const;
    void popTop();
    void playTimed(const AnimationMessage& m);
    void playMove(const AnimationMessage& m, Fixed dt);

    Clock mClock;
    std::vector<AnimationMessage> mStack;
    AnimatedModel2D* mModel;
    int mTimerStart = 1;
    int mMoveStart = 1;
    Fixed mTimerStartTime;
    Fixed mMoveElapsed;
    int mNormalAnimation;
    eDirection mDirection = DIRECTION_RIGHT;
    Fixed mMoveStartX, mMoveStartY;
};
