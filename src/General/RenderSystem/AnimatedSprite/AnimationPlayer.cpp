// AnimationPlayer: the message stack, timed and moving messages, mirroring.
#include "General/RenderSystem/AnimatedSprite/AnimationPlayer.h"

AnimationPlayer::AnimationPlayer(AnimatedModel2D* model, int normalAnimation, Clock clock)
    : mClock(clock), mModel(model), mNormalAnimation(normalAnimation) {
    AnimationMessage base;
    base.animation = normalAnimation;
    // The base message has type ANIM_NORMAL and stays at the bottom: resetAnimationPlayer pops
    // down to it and no further.
    mStack.push_back(base);
}

Fixed AnimationPlayer::now() const {
    const float t = mClock() * 4096.0f;
    // Clock seconds to 20.12, rounded half away from zero; 1.5 s gives 6144.
    return Fixed::fromRaw(static_cast<int32_t>(t > 0 ? t + 0.5f : t - 0.5f));
}

void AnimationPlayer::addAnimation(int animation, eAnimationType type, Fixed duration, Math3D::vec2 target,
                                   int mirror) {
    // A move shorter than one raw unit is not added, so playMove never divides by a zero duration.
    if (type == ANIM_MOVE && duration < Fixed::fromRaw(1)) return;
    AnimationMessage m;
    m.type = type;
    m.animation = animation;
    m.mirror = mirror;
    m.duration = duration;
    m.target = target;
    mStack.push_back(m);
}

bool AnimationPlayer::isTimeEnd(Fixed start, Fixed duration) {
    // Strictly later than the duration; the flag set here makes the next timed message start its
    // own timer.
    if (now() - start > duration) {
        mTimerStart = 1;
        return true;
    }
    return false;
}

void AnimationPlayer::reverseAnimation() {
    // Other directions are kept as they are, but they are still passed to the model.
    switch (mDirection) {
    case DIRECTION_LEFT: mDirection = DIRECTION_RIGHT; break;
    case DIRECTION_RIGHT: mDirection = DIRECTION_LEFT; break;
    case DIRECTION_UP: mDirection = DIRECTION_DOWN; break;
    case DIRECTION_DOWN: mDirection = DIRECTION_UP; break;
    default: break;
    }
    mModel->changeDirection(mDirection);
}

bool AnimationPlayer::isPlayingNormalAnim() const { return !mStack.empty() && mStack.back().type == ANIM_NORMAL; }

bool AnimationPlayer::find(int animation) const {
    for (const AnimationMessage& m : mStack)
        if (m.animation == animation) return true;
    return false;
}

void AnimationPlayer::resetAnimationPlayer() {
    while (mStack.size() > 1) {
        // Popped mirrored messages turn the model back to the right, the direction this reset
        // sets.
        if (mStack.back().mirror != 0) mModel->changeDirection(DIRECTION_RIGHT);
        mStack.pop_back();
    }
    mDirection = DIRECTION_RIGHT;
    mTimerStart = 1;
    mMoveElapsed = Fixed();
}

void AnimationPlayer::setNormalAnimation(int animation) {
    // Only the first ANIM_NORMAL message from the bottom gets the new animation.
    for (AnimationMessage& m : mStack)
        if (m.type == ANIM_NORMAL) {
            m.animation = animation;
            break;
        }
    mNormalAnimation = animation;
}

void AnimationPlayer::popTop() {
    // Popping a mirrored message reverses again, which undoes the flip made when it started.
    if (mStack.back().mirror != 0) reverseAnimation();
    mStack.pop_back();
}

void AnimationPlayer::playTimed(const AnimationMessage& m) {
    // The first step of a timed message applies its mirror and records the start time; isTimeEnd
    // sets the flag again when it ends.
    if (mTimerStart != 0) {
        if (m.mirror != 0) reverseAnimation();
        mTimerStartTime = now();
        mTimerStart = 0;
    }
    // ANIM_OWN_LENGTH runs for the model's own action time; ANIM_DURATION runs for the time given.
    const Fixed limit = m.type == ANIM_OWN_LENGTH ? mModel->getActionTime(m.animation) : m.duration;
    if (isTimeEnd(mTimerStartTime, limit)) popTop();
}

void AnimationPlayer::playMove(const AnimationMessage& m, Fixed dt) {
    if (mMoveStart != 0) {
        mMoveStart = 0;
        if (m.mirror != 0) reverseAnimation();
        mMoveStartX = mModel->mPosition.x;
        mMoveStartY = mModel->mPosition.y;
    }
    mMoveElapsed += dt;
    if (mMoveElapsed > m.duration) mMoveElapsed = m.duration;
    // The share f = elapsed / duration is in 20.12 with a 64-bit product so it does not overflow;
    // duration 2.0 and elapsed 0.5 give 1024 (0.25), so x moves from 10 toward 30 to 15.
    const Fixed f = Fixed::fromRaw(
        static_cast<int32_t>((static_cast<int64_t>(mMoveElapsed.raw()) * 4096) / m.duration.raw()));
    mModel->mPosition.x = mMoveStartX + (m.target.x - mMoveStartX) * f;
    mModel->mPosition.y = mMoveStartY + (m.target.y - mMoveStartY) * f;
    if (mMoveElapsed >= m.duration) {
        popTop();
        mMoveElapsed = Fixed();
        mMoveStart = 1;
    }
}

void AnimationPlayer::playAnimations(Fixed dt) {
    if (mStack.empty()) return;
    // A copy, because popTop removes the back element while the message is still in use.
    const AnimationMessage m = mStack.back();
    // The top animation is started on every step, not only when it changes.
    mModel->startAnimation(m.animation, 0, 0);
    if (m.type == ANIM_OWN_LENGTH || m.type == ANIM_DURATION) playTimed(m);
    else if (m.type == ANIM_MOVE) playMove(m, dt);
}
