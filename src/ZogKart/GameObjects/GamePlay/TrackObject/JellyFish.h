// JellyFish: the jellyfish of the jellyfish race (class 37). It waits,
// frozen and unseen, at its placed spot until a trigger releases it, then
// swims one of the track's jellyfish paths, steering towards the path's
// target points. A kart that touches it catches it: it takes an answer from
// the race's word game and hangs over the kart until the kart keeps or
// rejects it, or it escapes after a while. A vanished jellyfish returns to
// its spot after a fixed time, frozen again.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/JellyFishGadgetAnswer.h"

class Car;
class JellyFishGame;
class JellyFishPathInfo;
class TrackInfo;

// What all jellyfish share, read from "tracks" / "trackobjectconfig" /
// "jellyfish"; missing members read 0.
class JellyFishResources : public TOCommonRes {
public:
    void init(TextureManager* textures) override;

    fx32 mSpeed = 0;            // units a second along the track
    fx32 mTurnSpeedNormal = 0;  // body turn, degrees a second
    fx32 mFrontLength = 0;
    fx32 mBackLength = 0;
    fx32 mRadius = 0;  // capsule, catch circle and visibility sphere
    fx32 mToCatchedCarDistance = 0;
    fx32 mMaxBeCatchedTime = 0;
    fx32 mBeCatchingSpeed = 0;  // read and kept; nothing uses the three
    fx32 mRunAwaySpeed = 0;
    fx32 mRunAwayTime = 0;
    fx32 mToBornTime = 0;
    fx32 mAnswerRenderHeight = 0;
};

class JellyFish : public TrackObject {
public:
    enum State : int32_t { Waiting = 0, Swimming = 1, Held = 3, Escaping = 4, Vanished = 5 };
    static constexpr int kMoveSoundSlots = 3;
    // Driver type whose held jellyfish sits higher and further back.
    static constexpr int kTallDriver = 2;
    static constexpr fx32 kTallLift = 1638;  // 0.4
    static constexpr fx32 kTallBack = 2458;  // 0.6

    // A jellyfish made without a texture manager has no resource of its
    // kind: it uses an empty one.
    explicit JellyFish(JellyFishResources* resource);
    ~JellyFish() override;

    CollideResult collide(CollideObject* other) override;
    void onCollide(CollideInfo& info) override;
    void updatePosition(fx32 dt) override;
    ECollideObjectType getClass() const override { return ECO_JellyFish; }
    void updateVisibility() override;
    void update(fx32 dt) override;
    void render() override;
    // The placement, both figures, and the registration with the race's
    // jellyfish game; False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    void release() override;
    void reset() override;
    virtual void tuneLaneByPathPoint(fx32 dt);

    // The kart keeps the jellyfish (only while held).
    void answer();
    // The jellyfish escapes (not while escaping or vanished).
    void freeAway(bool stopCatchEffect);
    // Frozen: a swimming jellyfish escapes at once; a waiting one stays.
    void freeze();
    void unfreeze() { mFrozen = false; }
    bool canReborn() const { return !mFrozen; }
    void setJellyFishPath(int pathId, const TrackInfo* track);
    void rotateJellyFishBody();
    void updateJellyFishMoveSound(fx32 dt);
    void assignRunAwayDirection();
    // Half the road width at the track position x (x - 100 x the side
    // distance) / 100; nothing calls it.
    fx32 calculateSideDistanceBetweenTarget(fx32 x) const;

    int getState() const { return mState; }
    int getId() const { return mId; }
    int getPathId() const { return mPathId; }
    bool isFrozen() const { return mFrozen; }
    Car* getCatchingCar() const { return mCatchingCar; }
    const JellyFishGadgetAnswer& getAnswer() const { return mAnswer; }
    const JellyFishPathInfo* getPath() const { return mPath; }
    const Vector3Fx& getBodyDirection() const { return mBodyDirection; }
    fx32 getLaneHeading() const { return mLaneHeading.getDegrees(); }
    fx32 getBodyTurn() const { return mBodyTurn.getDegrees(); }
    fx32 getTimer() const { return mTimer; }
    int getRunAwayDirection() const { return mRunAwayDirection; }
    // The height of the held jellyfish over its kart.
    fx32 holdHeight() const;

    static uint32_t mJellyFishMoveSFX[kMoveSoundSlots];

    JellyFishResources& mRes;
    Animation mSwimAnimation;
    Animation mSnapAnimation;

private:
    static JellyFishResources& emptyResource();
    void heldPosition();
    void startSnap();
    void releaseKart();

    JellyFishGame* mManager = nullptr;
    int32_t mId = 0;
    int32_t mPathId = 0;
    JellyFishPathInfo* mPath = nullptr;
    Angle mLaneHeading;
    Vector3Fx mBodyDirection{0, 0, 4096};
    Angle mBodyTurn;
    Matrix33Fx mBodyFrame;
    fx32 mSideDistance = 0;
    fx32 mForwardDistance = 0;
    int32_t mState = Waiting;
    Car* mCatchingCar = nullptr;
    fx32 mTimer = 0;
    JellyFishGadgetAnswer mAnswer;
    bool mFrozen = true;
    int32_t mRunAwayDirection = 1;
    fx32 mMoveSoundTimer = 0;
};
