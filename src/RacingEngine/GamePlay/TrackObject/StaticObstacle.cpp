// StaticObstacle: placement, the swept kart test, the turn-over and the sprite.
#include "RacingEngine/GamePlay/TrackObject/StaticObstacle.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/VORCarAction.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {

// 1.0 in fx32, where 4096 is one unit.
constexpr fx32 kOne = 4096;
constexpr fx32 kThrowSpeed = 10 * kOne;
constexpr ECarRollDirection kRollDirection = ECarRollDirection(5);

}  // namespace

// A refused placement returns False before the height is raised or the obstacle is filed.
Boolean StaticObstacle::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    // Raises the centre by one radius: ground at 0 with a radius of 1.5 (6144) gives y = 6144.
    mPosition.y = fxa::add32(mPosition.y, mRes->mRadius);
    reset();
    return True;
}

void StaticObstacle::reset() { TrackPlacement::fileInSection(*this); }

CollideResult StaticObstacle::collide(CollideObject* other) {
    // Only karts of the obstacle's own section are tested, swept against a sphere of the kind's
    // radius at the raised position.
    CollideResult r = SweptHit::sectionKartHit(this, other, mTrackSectionIndex, mPosition, mRes->mRadius);
    return r;
}

void StaticObstacle::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) return;
    VORCarBehavior& behavior = static_cast<Car*>(info.mCollideObject)->mBehavior;
    // The turn-over starts before the roll direction and speed are set; the action bit is ORed in,
    // so other pending actions are kept.
    behavior.beginTurnOver();
    behavior.setRollInAirDir(kRollDirection);
    behavior.mSpeed = kThrowSpeed;
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
}

void StaticObstacle::render() {
    // With no scene or no billboard service, nothing is drawn.
    BillboardService* service = mScene != nullptr ? mScene->mBillboardService : nullptr;
    if (service != nullptr) service->RenderAsBillboard(*this);
}

VecFx32 StaticObstacle::GetPosition() const { return VecFx32{mPosition.x, mPosition.y, mPosition.z}; }

// Width and height are both the radius, so the sprite is square.
BillboardScale StaticObstacle::GetScale() const { return {mRes->mRadius, mRes->mRadius}; }

// 0 when the record has no texture.
uint32_t StaticObstacle::GetTextureId() const { return mRes->mTexture != nullptr ? mRes->mTexture->glName() : 0; }

// The whole texture, from 0 to 1.0 in both directions.
BillboardUV StaticObstacle::GetTextureUV() const { return {0, 0, kOne, kOne}; }
