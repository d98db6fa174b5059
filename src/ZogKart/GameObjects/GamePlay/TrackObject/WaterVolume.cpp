// WaterVolume: the centre of the outline, the contact test and the kart's
// water volume.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WaterVolume.h"

#include <cmath>
#include <cstdint>

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"

namespace {

// Clamps a 64-bit sum into fx32 range, so a huge outline saturates instead of wrapping.
fx32 saturate(int64_t v) { return static_cast<fx32>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v); }

}  // namespace

WaterVolume::~WaterVolume() {
    // The volume leaves the processor first. Then every loaded kart that still names this volume
    // as its water volume is cleared.
    if (CollisionProcessor::sInstance != nullptr) CollisionProcessor::sInstance->removeBigObject(this);
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race == nullptr) return;
    for (int k = 0; k < race->getLoadedCarNum(); ++k) {
        Car* car = race->getCarByIndex(k);
        if (car != nullptr && car->mWaterVolume == this) car->mWaterVolume = nullptr;
    }
}

Boolean WaterVolume::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_BoundingVolume::init(entry, textures)) return False;
    // The base reads the outline; the position is placed only when the outline has points.
    return placeAtCentre();
}

Boolean WaterVolume::placeAtCentre() {
    const unsigned count = mPolygon.getVertexCount();
    if (count == 0) {
        // A mean of no points would divide by zero.
        TRACE("Water volume refused: its outline has no points\n");
        return False;
    }
    // The count in fx32 is count × 4096. Four points give 16384, and the inverse 4096/16384 is
    // 1024, that is 0.25.
    const fx32 countFx = static_cast<fx32>(std::lround(static_cast<float>(count) * 4096.0f));
    const fx32 inverse = FX_DivAsync(4096, countFx);
    // 64-bit sums let many large coordinates add up without overflow before the clamp.
    int64_t sum[3] = {0, 0, 0};
    for (unsigned i = 0; i < count; ++i) {
        const Vector3Fx& v = mPolygon.getVertex(i);
        sum[0] += v.x;
        sum[1] += v.y;
        sum[2] += v.z;
    }
    mPosition = Vector3Fx(gMulFx32(saturate(sum[0]), inverse), gMulFx32(saturate(sum[1]), inverse),
                          gMulFx32(saturate(sum[2]), inverse));
    return True;
}

void WaterVolume::reset() {
    if (CollisionProcessor::sInstance != nullptr) CollisionProcessor::sInstance->registerBigObject(this);
}

CollideResult WaterVolume::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || !sIsClass(other, ECO_Car)) return r;
    Car* kart = static_cast<Car*>(other);
    Boolean hit = False;
    // A kart without a track position, or an outline without points, is never a hit, and such a
    // kart is cleared from this volume below.
    if (kart->getTrackPosition() != nullptr && mPolygon.getVertexCount() > 0) {
        const Capsule2D capsule = getWorldCapsule(kart->getTrackPosition()->mLastCapsule, *kart);
        Vector2Fx push;
        // The centre test also counts a kart wholly inside, whose capsule does not touch the edge.
        hit = Boolean(mPolygon.collideWidth(capsule, push) != 0 || mPolygon.isPointInside(kart->mPosition));
    }
    if (!hit) {
        // Clearing only its own pointer means leaving this volume does not undo a kart's entry
        // into another.
        if (kart->mWaterVolume == this) kart->mWaterVolume = nullptr;
        return r;
    }
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void WaterVolume::onCollide(CollideInfo& info) {
    if (info.mCollideObject != nullptr && sIsClass(info.mCollideObject, ECO_Car))
        static_cast<Car*>(info.mCollideObject)->mWaterVolume = this;
    // Any data block carried by the info is freed, and the pointer is nulled so it is not freed
    // twice.
    gMemFree(info.mData);
    info.mData = nullptr;
}
