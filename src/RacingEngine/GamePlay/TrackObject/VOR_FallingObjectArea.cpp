// VOR_FallingObjectArea: placement, the kinds' settings, the object count,
// the emitter's life and the program-wide records.
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectArea.h"

#include <algorithm>
#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_FallingObjectEmitter.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

// Walks the resource root to its "tracks" child and then to that child's "trackobjectconfig"; with
// no resources loaded, the root passed down is null.
const SResource* objectConfig() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    return srChild(srChild(root, "tracks"), "trackobjectconfig");
}

// The engine class's element of "intervalmultiplier" (a scalar serves
// every class); 0, traced, when the class has no element.
fx32 intervalMultiplier(const SResource* node) {
    // A kind whose configuration node is missing gets 0 here without a trace.
    if (node == nullptr) return 0;
    const int engineClass = RaceRuleBytes::engineClass();
    fx32 value = 0;
    int32_t count = 0;
    // count receives how many elements the node gives, which the trace reports next to the class
    // that was asked for.
    if (!srFx32Element(node, "intervalmultiplier", engineClass, value, count))
        TRACE("Falling objects: no \"intervalmultiplier\" for engine class %d (%d given)\n", engineClass, int(count));
    return value;
}

}  // namespace

// Shared by every area: initResources resets it, initKind fills the record of each kind, and
// releaseResources frees it.
VOR_FallingObjectArea::Resources VOR_FallingObjectArea::smResources;
// Set by init after the first area has called initResources; cleared by releaseResources, so that
// the next init prepares the records again.
Boolean VOR_FallingObjectArea::smIsParamInited = False;
// The texture manager that releaseResources hands back each kind's texture to; initKind sets it
// again whenever it loads a texture.
TextureManager* VOR_FallingObjectArea::smTextures = nullptr;

// Raised by the constructor and lowered by the destructor; release reads it to decide whether the
// shared records are freed.
int32_t VOR_FallingObjectArea::smAreaCount = 0;

// release deletes the emitter and nulls the pointer first, so the delete here finds null for an
// area that was already released.
VOR_FallingObjectArea::~VOR_FallingObjectArea() {
    delete mEmitter;
    --smAreaCount;
}

void VOR_FallingObjectArea::initResources(TextureManager* textures) {
    // Only the kind id, model, texture and radius (1.0) are set; the other fields of each record
    // keep their values until initKind fills them.
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        FallingObjectInfo& info = smResources.mInfo[kind];
        info.mKind = kind;
        info.mModel = nullptr;
        info.mTexture = nullptr;
        info.mRadius = FX32_ONE;
    }
    smTextures = textures;
    smResources.mShadow.init(textures);
}

void VOR_FallingObjectArea::releaseResources() {
    // Each texture goes back to the manager before its record is value-initialized, so the next
    // preparation starts from empty records.
    for (FallingObjectInfo& info : smResources.mInfo) {
        ObjectTextures::release(smTextures, info.mTexture);
        info = FallingObjectInfo();
    }
    smResources.mShadow.release();
    smTextures = nullptr;
    smIsParamInited = False;
}

// Sets mPosition to the ground point, then builds the road frame with the rows across, normal and
// direction. A local point (x, y, z) maps to x·across + y·normal + z·direction. The corners
// therefore lie half the length across the road and half the width along it, in order around the
// rectangle. Example: width 4 and length 6 give corners ±3 across and ±2 along.
void VOR_FallingObjectArea::placeCorners(fx32 side, fx32 forward, Vector3Fx (&corners)[4]) {
    const TrackSection* s = section();
    s->computeGroundPosition(side, forward, mPosition);
    Vector3Fx n, d;
    s->computeCurrentShapeNormal(side, forward, n);
    s->computeCurrentShapeDir(side, forward, d);
    d.normalize();
    const Vector3Fx across = n.crossProduct(d);
    mRoadFrame = Matrix33Fx(MtxFx33{{{across.x, across.y, across.z}, {n.x, n.y, n.z}, {d.x, d.y, d.z}}});
    const fx32 w = mWidth / 2, l = mLength / 2;
    const Vector3Fx local[4] = {{-l, 0, -w}, {l, 0, -w}, {l, 0, w}, {-l, 0, w}};
    for (int i = 0; i < 4; ++i) corners[i] = local[i] * mRoadFrame + mPosition;
}

// "maxnum" becomes fixed point, is divided by the kind's interval multiplier, and is truncated to
// an integer. Example: maxnum 10 with multiplier 2.0 gives 5 objects, and with 0.5 it gives 20. A
// result above the emitter's 40 slots is cut to 40 with a trace, and a negative result gives 0.
// With no record for the kind, the count is 0.
void VOR_FallingObjectArea::countObjects(int32_t maxnum) {
    const FallingObjectInfo* info = kindInfo();
    mObjectCount = 0;
    if (info == nullptr) return;
    // The widening and the clamp keep maxnum × FX32_ONE inside the fx32 range before the division.
    const int64_t scaled = std::clamp<int64_t>(int64_t(maxnum) * FX32_ONE, INT32_MIN, INT32_MAX);
    const int32_t count = gDivFx32(static_cast<fx32>(scaled), info->mIntervalMultiplier) / FX32_ONE;
    if (count > VOR_FallingObjectEmitter::kSlots) {
        TRACE("Falling objects: %d objects asked for, only %d made\n", count, VOR_FallingObjectEmitter::kSlots);
        mObjectCount = VOR_FallingObjectEmitter::kSlots;
        return;
    }
    mObjectCount = std::max(count, 0);
}

Boolean VOR_FallingObjectArea::init(const SResource* entry, TextureManager* textures) {
    if (!smIsParamInited) {
        initResources(textures);
        smIsParamInited = True;
    }
    if (!TrackPlacement::readSection(*this, entry)) return False;
    mSideDistance = srFx32(entry, "sidedistance");
    mForwardDistance = srFx32(entry, "fowarddistance");
    mWidth = srFx32(entry, "width");
    mLength = srFx32(entry, "length");
    // The larger side serves as the area's radius.
    mRadius = std::max(mWidth, mLength);
    Vector3Fx c[4];
    placeCorners(mSideDistance, mForwardDistance, c);
    // Corners 0-1-2 and 0-2-3 split the rectangle into two triangles along the diagonal from
    // corner 0 to corner 2.
    mTriangles[0].mV0 = c[0], mTriangles[0].mV1 = c[1], mTriangles[0].mV2 = c[2];
    mTriangles[1].mV0 = c[0], mTriangles[1].mV1 = c[2], mTriangles[1].mV2 = c[3];
    mTriangles[0].mNormal = mTriangles[1].mNormal = Vector3Fx::ZERO;

    mKind = srInt32(entry, "fallingobjecttype");
    const SResource* config = objectConfig();
    // This has to run before countObjects and the interval below, because both read the kind's
    // interval multiplier that initKind fills.
    if (mKind == KIND_ROCK) initRocks(config, textures);
    else if (mKind == KIND_COCONUT) initCoconuts(config, textures);
    else TRACE("Falling objects: \"fallingobjecttype\" %d is neither rocks (0) nor coconuts (1), no objects\n", mKind);
    countObjects(srInt32(entry, "maxnum"));
    const FallingObjectInfo* info = kindInfo();
    mSpeed = srFx32(entry, "speed");
    mDropHeight = srFx32(entry, "height");
    // The entry's interval is scaled by the same multiplier that divides the count; with no record
    // for the kind, it becomes 0.
    mInterval = gMulFx32(srFx32(entry, "interval"), info != nullptr ? info->mIntervalMultiplier : 0);
    mMaxSpinSpeed = srFx32(entry, "rotatemaxspeed");
    mMinSpinSpeed = srFx32(entry, "rotateminspeed");

    // The target box is the axis-aligned x/z bounds of the four corners, so on a road turned to
    // the axes it is larger than the rectangle.
    mMinX = mMaxX = c[0].x;
    mMinZ = mMaxZ = c[0].z;
    // The 64-bit sum keeps four fx32 heights from overflowing; the target height is their mean.
    int64_t heights = 0;
    for (const Vector3Fx& corner : c) {
        mMinX = std::min(mMinX, corner.x), mMaxX = std::max(mMaxX, corner.x);
        mMinZ = std::min(mMinZ, corner.z), mMaxZ = std::max(mMaxZ, corner.z);
        heights += corner.y;
    }
    mTargetHeight = static_cast<fx32>(heights / 4);
    // reset builds the emitter from every field set above, so it has to come last.
    reset();
    return True;
}

void VOR_FallingObjectArea::initKind(const SResource* config, TextureManager* textures, const char* node,
                                     const char* curve, const char* effect) {
    FallingObjectInfo* info = kindInfo();
    // A record that already has a texture is kept as it is, so only the first area of a kind fills
    // it. If the texture failed to load, the next area of that kind fills the record again.
    if (info == nullptr || info->mTexture != nullptr) return;
    const SResource* kind = srChild(config, node);
    if (kind == nullptr) TRACE("Falling objects: no \"%s\" configuration\n", node);
    if (kind != nullptr) info->mTexture = ObjectTextures::load(textures, kind->getFileId(MemberName("texture")), node);
    if (info->mTexture != nullptr) {
        info->mTexture->uploadToVram();
        smTextures = textures;
    }
    info->mFallCurve = srChild(config, curve);
    info->mKind = mKind;
    info->mRadius = srFx32(kind, "radius");
    info->mLength = srFx32(kind, "length");
    info->mWidth = srFx32(kind, "width");
    info->mExplosionEffect = srChild(config, effect);
    // A zero multiplier here leads countObjects to make no objects, as the header states.
    info->mIntervalMultiplier = intervalMultiplier(kind);
}

void VOR_FallingObjectArea::initRocks(const SResource* config, TextureManager* textures) {
    initKind(config, textures, "fallingrock", "fallingrockcurve", "fallingrockexpolsion");
}

void VOR_FallingObjectArea::initCoconuts(const SResource* config, TextureManager* textures) {
    initKind(config, textures, "fallingcocnut", "fallingcoconutcurve", "fallingcoconutexpolsion");
}

// The record lies in the static array, so a const area can still hand out a writable pointer.
FallingObjectInfo* VOR_FallingObjectArea::kindInfo() const {
    return mKind >= 0 && mKind < KIND_COUNT ? &smResources.mInfo[mKind] : nullptr;
}

Vector3Fx VOR_FallingObjectArea::createTargetPos() const {
    // Each call draws two random numbers, x before z; y is always the mean corner height.
    const fx32 x = Random::sGetFx32(mMinX, mMaxX);
    const fx32 z = Random::sGetFx32(mMinZ, mMaxZ);
    return Vector3Fx(x, mTargetHeight, z);
}

void VOR_FallingObjectArea::reset() {
    // The old emitter is deleted together with the objects it owns. All objects are then made
    // anew, each one heading for its own random target.
    VOR_StaticAreaTrackObject::reset();
    delete mEmitter;
    mEmitter = new VOR_FallingObjectEmitter();
    FallingObjectInfo* info = kindInfo();
    // The emitter is set up even when the kind has no record; it then receives a null curve and
    // gets no objects.
    mEmitter->init(mPosition, info != nullptr ? info->mFallCurve : nullptr, mSubSpaceIndex, mDropHeight, mInterval);
    if (info == nullptr) return;
    for (int i = 0; i < mObjectCount; ++i) mEmitter->generate(createTargetPos(), mSpeed, *info, this);
}

void VOR_FallingObjectArea::update(fx32 dt) {
    if (mEmitter == nullptr) return;
    mEmitter->update(dt);
    // At most one dead object is recycled per frame with a new target; any other dead object waits
    // for a later frame.
    const int index = mEmitter->getDeadObjectIndex();
    if (index != -1) mEmitter->resetDeadObjectByIndex(index, createTargetPos(), mSpeed);
}

void VOR_FallingObjectArea::render() {
    if (mEmitter != nullptr) mEmitter->render();
}

void VOR_FallingObjectArea::release() {
    delete mEmitter;
    mEmitter = nullptr;
    // The destructor has not yet lowered the count, so a count of 1 means this is the last area
    // alive.
    if (smAreaCount <= 1) releaseResources();
}
