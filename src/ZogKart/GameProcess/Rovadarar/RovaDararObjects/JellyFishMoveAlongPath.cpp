// The path jellyfish: swimming along its current path, the change to the
// next one and the swim away through the base cycle.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishMoveAlongPath.h"

#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishSwimPath.h"

// The base swim start runs first, then the first path's start point and swim animation are set;
// mHeld is cleared last, so the jellyfish begins unpaused.
JellyFishMoveAlongPath::JellyFishMoveAlongPath() : mPath(new JellyFishSwimPath) {
    JellyFishInRovaDarar::StartSwim();
    startPath();
    mHeld = 0;
}

JellyFishMoveAlongPath::~JellyFishMoveAlongPath() {
    delete mPath;
    mPath = nullptr;
}

// The current path from its beginning, with the swim animation.
void JellyFishMoveAlongPath::startPath() {
    // The jellyfish is placed at the path's position for swim time 0 so that it does not show
    // where it was before the first step.
    mPath->Start(Fixed(0));
    const Math3D::vec2 p = mPath->GetPos(Fixed(0));
    setPosition(p.x, p.y);
    startAnimation(ANIM_SWIM, 1);
}

void JellyFishMoveAlongPath::SetDelayTime(Fixed time) { mPath->SetDelayTime(time); }
void JellyFishMoveAlongPath::SetSpeed(Fixed speed) { mPath->SetSpeed(speed); }

void JellyFishMoveAlongPath::StartSwim() {
    JellyFishInRovaDarar::StartSwim();
    startPath();
}

// The position is read after the base step, at whatever swim time that step leaves, and the swim
// animation is restarted whenever it has stopped, so it loops.
void JellyFishMoveAlongPath::Swim(Fixed dt) {
    JellyFishInRovaDarar::Swim(dt);
    const Math3D::vec2 p = mPath->GetPos(mSwimTime);
    setPosition(p.x, p.y);
    if (!isAnimationPlaying()) startAnimation(ANIM_SWIM, 1);
}

// The fresh path starts on curve 0 with the default speed and delay, dropping earlier SetSpeed and
// SetDelayTime values, and it is not started until StartSwim or ChangeToNext.
void JellyFishMoveAlongPath::Init() {
    delete mPath;
    mPath = new JellyFishSwimPath;
}

// The comparison is strict, so with a 0.5 s delay and a 3 s curve the path counts as finished only
// once the swim time passes 3.5 s.
bool JellyFishMoveAlongPath::IsCurrentFinish() { return mPath->GetTotalFinishTime() < mSwimTime; }

// The next path is drawn and started; the swim time is reset so the next Swim reads from its
// start, and Swim brings back the swim animation.
void JellyFishMoveAlongPath::ChangeToNext() {
    mPath->ChangeToNextPath();
    const Math3D::vec2 p = mPath->GetPos(Fixed(0));
    setPosition(p.x, p.y);
    mState = JELLY_SWIMMING;
    mSwimTime = Fixed(0);
}

// An unloaded sprite is neither advanced nor run through the cycle.
void JellyFishMoveAlongPath::Update(Fixed dt) {
    if (!mLoaded) return;
    advanceSprite(dt);
    JellyFishInRovaDarar::Update(dt);
}

Math3D::vec2 JellyFishMoveAlongPath::GetCurPos() const { return mPath->GetPos(mSwimTime); }
