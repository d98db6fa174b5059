// WordBuilderGate: placement and footprint, the open-wait-close cycle, the
// kart's step against the closed gate, and the model drawn at its height.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/PolygonKartHit.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"

namespace {

// A full turn of 360 degrees in fx32, where 4096 is 1.
constexpr fx32 kFullTurn = 360 * 4096;

WordBuilderGateRes& emptyResourceInWordBuilderGate() {
    static WordBuilderGateRes none;
    return none;
}

// Radians (fx32) to fx32 degrees, rounded half away from zero.
fx32 radiansToDegrees(fx32 radians) {
    // Example: π/2 radians read as 6434 gives 368641, about 90 degrees (368640).
    return static_cast<fx32>(std::llround(static_cast<double>(radians) * 180.0 / M_PI));
}

}  // namespace

WordBuilderGate::WordBuilderGate(WordBuilderGateRes* resource)
    : TrackObject(True, 1), mRes(resource != nullptr ? *resource : emptyResourceInWordBuilderGate()) {}

WordBuilderGate::~WordBuilderGate() {
    // Only a gate that registered itself leaves the processor.
    if (mRegistered && CollisionProcessor::sInstance != nullptr) CollisionProcessor::sInstance->removeBigObject(this);
}

// Example: 90 degrees (368640) gives index 16384, and −90 wraps to 270, giving 49152. An angle
// just under 360 rounds to 65536, which the mask turns into 0.
uint16_t WordBuilderGate::angleToTableIndex(fx32 degrees) {
    int64_t wrapped = static_cast<int64_t>(degrees) % kFullTurn;
    if (wrapped < 0) wrapped += kFullTurn;
    // index = degrees x 65536 / 360, rounded half up, within one turn.
    const int64_t index = (wrapped * 65536 + kFullTurn / 2) / kFullTurn;
    return static_cast<uint16_t>(index & 0xFFFF);
}

Boolean WordBuilderGate::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mSide = srFx32(entry, "sidedistance");
    mForward = srFx32(entry, "fowarddistance");
    mGroupId = srInt32(entry, "groupid");
    mGateModelId = static_cast<uint32_t>(srInt32(entry, "gatemodelid"));
    // The angle is stored negated. The footprint uses it as stored, and render negates it again
    // for glRotatex.
    mAngle = fxa::neg32(radiansToDegrees(srFx32(entry, "roateangle")));
    // Example: width 4 gives corners 2 to each side of the centre.
    mHalfWidth = srFx32(entry, "width") / 2;
    mHalfLength = srFx32(entry, "length") / 2;
    // The footprint is built once, from the placed position; reset does not rebuild it.
    buildFootprint();
    reset();
    return True;
}

void WordBuilderGate::buildFootprint() {
    const uint16_t index = angleToTableIndex(mAngle);
    // The rectangle runs along (s, −c) for the length and across (c, s) for the width. At angle 0
    // the corners are (x±hw, z±hl): the width along x and the length along z.
    const fx32 s = gSinIdx(index), c = gCosIdx(index);
    const fx32 x = mPosition.x, y = mPosition.y, z = mPosition.z;
    const fx32 sl = gMulFx32(s, mHalfLength), cl = gMulFx32(c, mHalfLength);
    const fx32 sw = gMulFx32(s, mHalfWidth), cw = gMulFx32(c, mHalfWidth);
    // Corner sums wrap as the device's 32-bit registers do: a gate placed
    // from absurd sizes gets a meaningless footprint, never undefined sums.
    const auto corner = [&](fx32 along, fx32 across, fx32 alongZ, fx32 acrossZ) {
        return Vector3Fx(fxa::add32(fxa::add32(x, along), across), y, fxa::add32(fxa::add32(z, alongZ), acrossZ));
    };
    // The old corners are dropped so a rebuild does not add to them.
    mPolygon.reset();
    // The four corners go round the rectangle in order, so the polygon's edges never cross.
    mPolygon.insertVertex(corner(sl, cw, fxa::neg32(cl), sw));
    mPolygon.insertVertex(corner(sl, fxa::neg32(cw), fxa::neg32(cl), fxa::neg32(sw)));
    mPolygon.insertVertex(corner(fxa::neg32(sl), fxa::neg32(cw), cl, fxa::neg32(sw)));
    mPolygon.insertVertex(corner(fxa::neg32(sl), cw, cl, sw));
}

void WordBuilderGate::reset() {
    // mRegistered keeps repeated resets from registering the gate more than once.
    if (!mRegistered && CollisionProcessor::sInstance != nullptr) {
        CollisionProcessor::sInstance->registerBigObject(this);
        mRegistered = true;
    }
    // Every reset closes the gate at once, whatever state it was in.
    mState = Closed;
    mTimer = 0;
    mOffset = Vector3Fx(0, 0, 0);
}

void WordBuilderGate::open() {
    // The offset is kept, so opening during a close rises from the current height.
    mTimer = 0;
    mState = Opening;
}

// Example: speed 2 over an opening time of 1.5 gives a height of 3.0.
fx32 WordBuilderGate::openHeight() const { return gMulFx32(mRes.mOpenCloseSpeed, mRes.mOpeningTime); }

bool WordBuilderGate::checkCanClose() const {
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    // With no race, nothing blocks closing.
    if (race == nullptr) return true;
    const fx32 reach = mRes.mMinDistanceToClose;
    for (const Car* car : race->mCars) {
        if (car == nullptr || car->getTrackSectionIndex() != mTrackSectionIndex) continue;
        const Vector3Fx& at = car->mBehavior.getPosition();
        const int64_t dx = std::llabs(static_cast<int64_t>(at.x) - mPosition.x);
        const int64_t dz = std::llabs(static_cast<int64_t>(at.z) - mPosition.z);
        // A kart in the same section within reach on both x and z, a square with height ignored,
        // keeps the gate open.
        if (dx < reach && dz < reach) return false;
    }
    return true;
}

void WordBuilderGate::update(fx32 dt) {
    // The distance the gate moves this frame; opening and closing use the same speed.
    const fx32 step = gMulFx32(dt, mRes.mOpenCloseSpeed);
    switch (mState) {
        case Closed: break;
        case Opening:
            mOffset.y = fxa::add32(mOffset.y, step);
            mTimer = fxa::add32(mTimer, dt);
            // Opening ends on time or on height, and the offset is snapped to exactly the open
            // height.
            if (mTimer >= mRes.mOpeningTime || mOffset.y >= openHeight()) {
                mState = Opened;
                mTimer = 0;
                mOffset.y = openHeight();
            }
            break;
        case Opened:
            mTimer = fxa::add32(mTimer, dt);
            if (mTimer >= mRes.mOpenedTime) {
                mState = WaitingToClose;
                mTimer = 0;
            }
            break;
        case WaitingToClose:
            // The gate waits as long as a kart stays near, with no time limit.
            if (checkCanClose()) {
                mState = Closing;
                mTimer = 0;
            }
            break;
        case Closing:
            mOffset.y = fxa::sub32(mOffset.y, step);
            mTimer = fxa::add32(mTimer, dt);
            // Closing ends on time alone, and the offset is zeroed exactly, whatever the steps
            // summed to.
            if (mTimer >= mRes.mOpeningTime) {
                mState = Closed;
                mTimer = 0;
                mOffset = Vector3Fx(0, 0, 0);
            }
            break;
    }
    // Visibility is updated in every state.
    updateVisibility();
}

void WordBuilderGate::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    // A fixed radius with no far-plane limit.
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, kVisibilityRadius, FarPlane_None) : False;
}

void WordBuilderGate::render() {
    const ModelData& model = mRes.mGateModel;
    if (model.getNumDisplayLists() == 0) return;
    glPushMatrix();
    // A shift by 4 turns fx32 (12 fraction bits) into GLfixed (16 fraction bits): 4096 becomes
    // 65536, both 1.0.
    glTranslatex(mPosition.x << 4, mPosition.y << 4, mPosition.z << 4);
    // The rotation is about the y axis, 1 << 16 being 1.0 in GLfixed.
    glRotatex(fxa::neg32(mAngle) << 4, 0, 1 << 16, 0);
    // The offset is applied after the rotation. A turn about y leaves y unchanged, so the lift
    // stays vertical.
    glTranslatex(mOffset.x << 4, mOffset.y << 4, mOffset.z << 4);
    for (int i = 0; i < model.getNumDisplayLists(); ++i)
        if (DisplayList* list = model.getDisplayList(i)) list->execute();
    glPopMatrix();
}

CollideResult WordBuilderGate::collide(CollideObject* other) {
    CollideResult result;
    // Only a closed gate blocks karts; while opening, open, waiting or closing, they drive
    // through.
    if (mState != Closed || !sIsClass(other, ECO_Car)) return result;
    Car* car = static_cast<Car*>(other);
    PolygonKartHit hit;
    if (!sPolygonKartHit(*this, mPolygon, *car, hit)) return result;
    void* block = _gMemAlloc(sizeof(Vector2Fx));
    if (block == nullptr) return result;
    // The push undoes this frame's move and adds the hit's correction. It is built in place in an
    // allocated block, and a failed allocation means no hit.
    new (block) Vector2Fx(hit.previous - hit.current + hit.correction);
    VORCarBehavior& behavior = car->mBehavior;
    if (behavior.mSpeed > kMaxSpeedAfterHit) behavior.mSpeed = kMaxSpeedAfterHit;
    // The speed is clamped both ways already in collide, before onCollide runs.
    if (behavior.mSpeed < -kMaxSpeedAfterHit) behavior.mSpeed = -kMaxSpeedAfterHit;
    result.mReceiver = this;
    result.mOther = car;
    result.mHit = True;
    result.mData = block;
    // The block travels with the result, and onCollide frees it.
    result.mDataSize = sizeof(Vector2Fx);
    return result;
}

void WordBuilderGate::onCollide(CollideInfo& info) {
    Car* car = static_cast<Car*>(info.mCollideObject);
    if (car != nullptr && info.mData != nullptr)
        car->mBehavior.updateOnTrack(*static_cast<const Vector2Fx*>(info.mData));
    // The block allocated in collide is freed here once the push is applied.
    gMemFree(info.mData);
}
