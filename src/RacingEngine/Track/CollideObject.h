// CollideObject: the base of everything that collides on the track: its
// class id, the links of the three sub-space lists, the index of the
// sub-space that holds it, an optional track position, the hit test and the
// hit reaction.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class CarOnTrack;

class Capsule2D;
class Car;

// Class ids of collide objects (what getClass answers); no class answers 0
// to 7, 27, 30 or 34. A derived class answers its own id.
enum ECollideObjectType : int32_t {
    ECO_Car = 8,
    ECO_StaticAreaTrackObject = 9,
    ECO_FallingObjectArea = 10,
    ECO_BoostArea = 11,
    ECO_Ramp = 12,
    ECO_PushArea = 13,
    ECO_Transport = 14,
    ECO_HippoBelly = 15,
    ECO_OneWayLine = 16,
    ECO_Mango = 17,
    ECO_Crate = 18,  // crates and picnic tables alike
    ECO_TargetWordLetterBubble = 19,
    ECO_Coin = 20,
    ECO_ExtraCoin = 21,
    ECO_ExtraCoinBox = 22,
    ECO_StaticObstacle = 23,
    ECO_BoundingVolume = 24,
    ECO_BoundingCylinder = 25,
    ECO_AIPathTrackObject = 26,
    ECO_Shark = 28,
    ECO_AIPathCrocodiles = 29,
    ECO_SlidingCrate = 31,
    ECO_VendorCart = 32,
    ECO_Giraffe = 33,
    ECO_SoundPlayer = 35,
    ECO_FallingObject = 36,
    ECO_JellyFish = 37,
    ECO_WordBuilderGate = 38,
    ECO_WordBuilderLetterBubble = 39,
    ECO_WordBuilderAnswerTester = 40,
    ECO_Cane = 41,
    ECO_JellyFishTrigger = 42,
    ECO_Carrousel = 43,
    ECO_Train = 44,
    ECO_TutorialFinishLine = 45,
    ECO_LifeRing = 46,
    ECO_OilSlick = 47,
    ECO_AnchorDrag = 48,
    ECO_Trigger = 49,
    ECO_WaterVolume = 50,
};

class CollideObject {
public:
    CollideObject() : CollideObject(False, 0) {}
    // With hasTrackPosition the object owns a fresh track position.
    CollideObject(Boolean hasTrackPosition, char kind);
    // A filed object leaves its sub-space first, so that no list keeps a
    // link to it.
    virtual ~CollideObject();
    CollideObject(const CollideObject&) = delete;
    CollideObject& operator=(const CollideObject&) = delete;

    // Hit test of this object against other; an empty result when no hit.
    virtual CollideResult collide(CollideObject* other) = 0;
    // Reaction to a hit that this object's collide reported.
    virtual void onCollide(CollideInfo& info) = 0;
    // Moves the object to another sub-space when its track position entered
    // a section of another one.
    virtual void updatePosition(fx32 dt);
    virtual ECollideObjectType getClass() const = 0;
    virtual int getTrackSectionIndex() const = 0;
    virtual void updateVisibility() {}

    static Boolean sIsClass(const CollideObject* object, ECollideObjectType type) {
        return Boolean(object->getClass() == type);
    }

    // A capsule of shape's lengths and radius placed at kart: centre the
    // kart's (x, z), facing its direction's (x, z) made unit length. Defined
    // with the kart, whose place it reads.
    Capsule2D getWorldCapsule(const Capsule2D& shape, const Car& kart) const;

    CarOnTrack* getTrackPosition() const { return mTrackPosition; }

    Boolean mIsVisible = False;
    uint8_t mHasTrackPosition = 0;
    char mKind = 0;
    CarOnTrack* mTrackPosition = nullptr;
    CollideObject* mNextObject = nullptr;
    CollideObject* mNextCar = nullptr;
    CollideObject* mNextMoving = nullptr;
    int32_t mSubSpaceIndex = -1;
};
