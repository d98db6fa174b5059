// Car: the common parameters of all karts and the set-up of one kart from
// its car resource.
#include <cmath>
#include <string>

#include "General/Collision/CollisionManager.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/EngineSound.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/ScoreSystem.h"
#include "RacingEngine/Track/CarOnTrack.h"

// Called with the common behaviour resource when set; null skips that step.
Car::CommonParameterReader Car::sCollisionParameterReader = nullptr;
fx32 Car::sParamWheelSteeringRotationSpeed = 0;
fx32 Car::sParamWheelMaxSteeringRotationAngle = 0;
// Per-engine-class quotas of clever, normal and stupid computer karts, read from the "ai"
// resource.
int32_t Car::sm50ccCleverCarNum = 0, Car::sm50ccNormalCarNum = 0, Car::sm50ccStupidCarNum = 0;
int32_t Car::sm100ccCleverCarNum = 0, Car::sm100ccNormalCarNum = 0, Car::sm100ccStupidCarNum = 0;
int32_t Car::sm150ccCleverCarNum = 0, Car::sm150ccNormalCarNum = 0, Car::sm150ccStupidCarNum = 0;
int32_t Car::sm200ccCleverCarNum = 0, Car::sm200ccNormalCarNum = 0, Car::sm200ccStupidCarNum = 0;
// Counts handed out so far, shared by the quotas of all engine classes; drawFrom raises them.
int32_t Car::smCleverCarNum = 0, Car::smNormalCarNum = 0, Car::smStupidCarNum = 0;
fx32 Car::StartLineAlignForwardOffset = 0;
fx32 Car::StartLineAlignSideOffset = 0;
fx32 Car::StartLineOrignOffset = 0;
fx32 Car::sStartLineCameraDuration = 0;

namespace {

const SResource* treeRoot() { return SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr; }

// x times 4096, rounded half away from zero.
fx32 toFx32(float x) { return static_cast<fx32>(std::lround(static_cast<double>(x) * 4096.0)); }

// The three grid offsets of "Module.Car", read through one value that a
// missing key leaves as it was.
void readGridOffsets() {
    ConfigFile* config = GetGlobalConfig();
    if (config == nullptr) return;
    // The config's current path is saved and restored around the reads, so the caller's path is
    // left as it was.
    std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Car");
    // For example, a forward offset of 1.5 with no side key gives both the forward and side
    // offsets 6144.
    float value = 0.0f;
    config->getProperty_Float("StartLineAlignForwardOffset", value);
    Car::StartLineAlignForwardOffset = toFx32(value);
    config->getProperty_Float("StartLineAlignSideOffset", value);
    Car::StartLineAlignSideOffset = toFx32(value);
    config->getProperty_Float("StartLineOrignOffset", value);
    Car::StartLineOrignOffset = toFx32(value);
    config->setCurrentPath(saved.c_str());
}

struct Quota {
    int32_t* clever;
    int32_t* normal;
    int32_t* stupid;
};

// The intelligence the quota still has room for (the counter rises), or 0.
int32_t drawFrom(const Quota& q) {
    // Clever is tried first, then normal, then stupid, and the counter is raised before 3, 2 or 1
    // is returned. For example, quotas of 1 clever and 2 normal give the first four computer karts
    // 3, 2, 2 and 0.
    if (Car::smCleverCarNum < *q.clever) return ++Car::smCleverCarNum, 3;
    if (Car::smNormalCarNum < *q.normal) return ++Car::smNormalCarNum, 2;
    if (Car::smStupidCarNum < *q.stupid) return ++Car::smStupidCarNum, 1;
    return 0;
}

}  // namespace

void Car::sInitCommonParameters() {
    const SResource* root = treeRoot();
    // The wheel parameters and every common behaviour parameter come from cars/common/behavior,
    // shared by all karts.
    const SResource* behavior = srChild(srChild(srChild(root, "cars"), "common"), "behavior");
    sParamWheelSteeringRotationSpeed = srFx32(behavior, "wheelsteeringrotationspeed");
    sParamWheelMaxSteeringRotationAngle = srFx32(behavior, "wheelmaxsteeringrotationangle");
    // The same resource feeds the behaviour's and the look's common parameters, and the collision
    // reader's when one is set.
    initBehaviorCommonParameters(behavior);
    CarLook::sInitCommonParameters(behavior);
    if (sCollisionParameterReader != nullptr) sCollisionParameterReader(behavior);

    const SResource* score = srChild(srChild(root, "gameplay"), "score");
    // A missing score resource leaves the score system as it was.
    if (score != nullptr) ScoreSystem::sLoad(score);

    const SResource* ai = srChild(root, "ai");
    sm50ccCleverCarNum = srInt32(ai, "clever50cc");
    sm50ccNormalCarNum = srInt32(ai, "normal50cc");
    sm50ccStupidCarNum = srInt32(ai, "stupid50cc");
    sm100ccCleverCarNum = srInt32(ai, "clever100cc");
    sm100ccNormalCarNum = srInt32(ai, "normal100cc");
    sm100ccStupidCarNum = srInt32(ai, "stupid100cc");
    sm150ccCleverCarNum = srInt32(ai, "clever150cc");
    sm150ccNormalCarNum = srInt32(ai, "normal150cc");
    sm150ccStupidCarNum = srInt32(ai, "stupid150cc");
    sm200ccCleverCarNum = srInt32(ai, "clever200cc");
    sm200ccNormalCarNum = srInt32(ai, "normal200cc");
    sm200ccStupidCarNum = srInt32(ai, "stupid200cc");

    readGridOffsets();
}

void Car::generateAIIntelligence() {
    mAIIntelligence = 0;
    // Karts that are not CPU always get 1 and take nothing from the quotas.
    if (mType != TYPE_CPU) {
        mAIIntelligence = 1;
        return;
    }
    // 255 with no game data. That falls outside 0..3 and leaves the intelligence at 0.
    int engineClass =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mEngineClass : 255;
    const Quota quotas[4] = {
        {&sm50ccCleverCarNum, &sm50ccNormalCarNum, &sm50ccStupidCarNum},
        {&sm100ccCleverCarNum, &sm100ccNormalCarNum, &sm100ccStupidCarNum},
        {&sm150ccCleverCarNum, &sm150ccNormalCarNum, &sm150ccStupidCarNum},
        {&sm200ccCleverCarNum, &sm200ccNormalCarNum, &sm200ccStupidCarNum},
    };
    // Classes 0 to 3 index the quotas in the order 50cc, 100cc, 150cc, 200cc.
    if (engineClass < 0 || engineClass > 3) return;
    mAIIntelligence = drawFrom(quotas[engineClass]);
    // A full 150cc field borrows from the 200cc quotas.
    if (mAIIntelligence == 0 && engineClass == 2) mAIIntelligence = drawFrom(quotas[3]);
}

void Car::init(CarRenderInfoMgr* infos, int index, SCarPart part, EType type, int aiRank) {
    mCarIndex = index;
    mCarId = ECarID(part.mCarId);
    mAIRank = aiRank;
    mType = type;
    // Must follow the mType assignment, since a kart's intelligence depends on its type.
    generateAIIntelligence();

    const Boolean isAI = Boolean(type == TYPE_CPU);
    // Computer karts ask for AI render info. The third flag is False here, unlike in initForMenu.
    CarRenderInfo* info = infos != nullptr ? infos->createCarRenderInfo(&part, isAI, False) : nullptr;
    const SResource* carResource =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getCarRes(part.mCarId) : nullptr;
    mRenderer.init(this, info, isAI);
    // Sets the behaviour and also the capsule of mTrackPosition, so the track position has to
    // exist by now.
    loadParam(carResource, part);

    mWheels = new Wheel[Wheel::COUNT];
    // The renderer shares the kart's wheel array.
    mRenderer.mWheels = mWheels;

    if (type == TYPE_PLAYER) {
        // Only the player's kart gets a shadow, a chase camera and an engine sound. A previous
        // camera or sound is freed first.
        mRenderer.initShadow(srChild(carResource, "shadow"));
        loadParamCamera(carResource);
        delete mEngineSound;
        mEngineSound = new EngineSound(this);
    }

    // A kart built outside a race (the kart viewer's) has no collision world
    // to enter: it is only shown.
    if (!KartRace::get().hasScene()) return;
    KartRace::get().GetCollideWorld()->RegisterCEntity(this);
}

void Car::loadParam(const SResource* carResource, SCarPart part) {
    const SResource* behavior = srChild(carResource, "behavior");
    initBehavior(behavior, part.mPartValue);
    const fx32 frontLength = srFx32(behavior, "capsulefrontlength");
    const fx32 backLength = srFx32(behavior, "capsulebacklength");
    const fx32 radius = srFx32(behavior, "capsuleradius");
    QZK_ASSERT_MSG(frontLength > radius, "frontLength>radius");
    QZK_ASSERT_MSG(backLength > radius, "backLength>radius");
    mSphere.mRadius = srFx32(behavior, "sphereradius");
    // The resource's lengths include the end radius, and the track position gets them minus the
    // radius, which the asserts require to stay positive. For example, front 2.0 with radius 0.5
    // passes 1.5.
    mTrackPosition->setCapsuleParameters(frontLength - radius, backLength - radius, radius, False);
    mAnchorHeight = srFx32(carResource, "anchorheight");
    mAnchorScale.x = srFx32(carResource, "anchorscalex");
    mAnchorScale.y = srFx32(carResource, "anchorscaley");
    mAnchorScale.z = srFx32(carResource, "anchorscalez");
}

void Car::loadParamCamera(const SResource* carResource) {
    delete mCameraBehavior;
    // With no registered camera maker, the kart ends up with a null camera, which the callers test
    // before use.
    mCameraBehavior = CarCamera::make(*this, carResource);
}
