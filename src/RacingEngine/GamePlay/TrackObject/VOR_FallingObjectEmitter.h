// VOR_FallingObjectEmitter: the pool of falling objects that one
// falling-object area drops; it owns them. It is no track object. Objects
// are made only by generate (at the area's reset) and rewritten in place
// afterwards, so a running race allocates nothing here.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"

class SResource;
class VOR_FallingObject;
class VOR_FallingObjectArea;
struct FallingObjectInfo;

class VOR_FallingObjectEmitter {
public:
    static constexpr int kSlots = 40;

    VOR_FallingObjectEmitter() = default;
    explicit VOR_FallingObjectEmitter(int32_t subSpaceIndex) : mSubSpaceIndex(subSpaceIndex) {}
    ~VOR_FallingObjectEmitter();
    VOR_FallingObjectEmitter(const VOR_FallingObjectEmitter&) = delete;
    VOR_FallingObjectEmitter& operator=(const VOR_FallingObjectEmitter&) = delete;

    // Drop point (areaPosition raised by dropHeight), sub-space and release
    // interval; the fall curve is not kept.
    void init(const Vector3Fx& areaPosition, const SResource* curve, int subSpaceIndex, fx32 dropHeight, fx32 interval);
    // A new inactive object in the next free slot, filed in the emitter's
    // sub-space; with every slot taken nothing is made (traced). The spin
    // speed is drawn between the area's limits.
    void generate(const Vector3Fx& target, fx32 speed, FallingObjectInfo& kind, const VOR_FallingObjectArea* area);
    // Releases at most one object per frame on the clock, then ends the
    // objects that arrived and refreshes the near flags.
    void update(fx32 dt);
    // Sprites of the near, flying, visible objects.
    void render();
    // The dead object of index made inactive again, at the drop point,
    // heading for target; an index that holds no object is ignored.
    void resetDeadObjectByIndex(int index, const Vector3Fx& target, fx32 speed);
    // The first dead object in slot order, or -1.
    int getDeadObjectIndex() const;
    // The first object neither dead nor active, or -1.
    int getInactiveObjectIndex() const;
    void setSubSpaceIndex(int index) { mSubSpaceIndex = index; }

    fx32 mInterval = 0;
    fx32 mClock = 0;
    Vector3Fx mDropPoint;
    int32_t mSubSpaceIndex = -1;
    int32_t mObjectCount = 0;
    VOR_FallingObject* mObjects[kSlots] = {};

private:
    // The spin limits of the objects' area; 0 and 0 without one.
    static void spinLimits(const VOR_FallingObjectArea* area, fx32& minSpin, fx32& maxSpin);
};
