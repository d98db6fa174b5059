// AICarSelect: reading the level tables and rating cars.
#include "RacingEngine/GamePlay/AICarSelect.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"

// Without a resource the tables keep their zero defaults; each array is read by a fixed count (8
// speeds, 20 deltas, 8 level resources), so the resource must hold at least that many entries.
void AICarSelect::init(const SResource* res) {
    if (res == nullptr) return;
    SArray<int32_t> speeds = res->getFx32Array(MemberName("speedrange"));
    for (int i = 0; i < kLevels; ++i) mSpeedRange[i] = speeds[i];
    SArray<int32_t> delta = res->getInt32Array(MemberName("deltaperformancelevel"));
    // The flat delta list is row-major by engine class: entry i goes to row i / 5, column i % 5,
    // so entry 7 lands at class 1, CPU car 2.
    for (int i = 0; i < 4 * kCpuCars; ++i) mDeltaPerformanceLevel[i / kCpuCars][i % kCpuCars] = delta[i];
    SArray<SResource*> levels = res->getResourceArray(MemberName("carlevelarray"));
    for (int i = 0; i < kLevels; ++i) mCarLevelRes[i] = levels[i];
}

int AICarSelect::getPlayerCarPerformanceLevel(int car) const {
    const GameLogicData* data = GameLogicData::sm_instance;
    QZK_ASSERT_MSG(data != nullptr, "GameLogicData::sm_instance");
    QZK_ASSERT_MSG(data->getRaceSettings().mRuleMode != 0, "0");
    const SResource* carRes = data->getCarRes(car);
    QZK_ASSERT_MSG(carRes != nullptr, "carRes");
    const SResource* engine = carRes->getResource(MemberName("behavior"))->getResource(MemberName("engine"));
    const SResource* list = engine->getResource(MemberName("enginelist"), 0);
    QZK_ASSERT_MSG(list != nullptr, "enginelist");
    const int32_t gears = list->getInt32(MemberName("gearnum"));
    // Without a gear there is no top speed to rate.
    if (gears <= 0) return -1;
    const SResource* gear = list->getResource(MemberName("gearbox"), gears - 1);
    QZK_ASSERT_MSG(gear != nullptr, "gearbox");
    // The top gear's max speed times 3.6 (14745 in fx32, the same value as mSpeedFactor), which is
    // what the speed bounds are compared against.
    const fx32 v = gMulFx32(gear->getFx32(MemberName("maxspeed")), 14745);
    // Bounds are scanned upwards and the first one at or above the speed wins: with bounds 100,
    // 120, 140, a speed of 110 gives level 1.
    for (int i = 0; i < kLevels; ++i)
        if (mSpeedRange[i] >= v) return i;
    return -1;
}

void AICarSelect::calculateAICarPerformanceLevel(int car) {
    (void)getPlayerCarPerformanceLevel(car);
    const int engineClass = GameLogicData::sm_instance->getRaceSettings().mEngineClass;
    QZK_ASSERT_MSG(engineClass >= 0 && engineClass < 4, "engineClass < 4");
    for (int k = 0; k < kCpuCars; ++k) {
        const int32_t v = mDeltaPerformanceLevel[engineClass][k];
        // The delta for the engine class is clamped to 0..7: -2 gives 0 and 9 gives 7.
        mAICarLevels[k] = v < 0 ? 0 : (v > kLevels - 1 ? kLevels - 1 : v);
    }
}

void AICarSelect::calculateAICarInfo(int) {
    for (int k = 0; k < kCpuCars; ++k) mChosenIds[k] = k;
}

// Looks only at the first n chosen ids, and never past the 5 slots.
Boolean AICarSelect::testNoRepeatId(int id, int n) const {
    for (int k = 0; k < n && k < kCpuCars; ++k)
        if (mChosenIds[k] == id) return Boolean(true);
    return Boolean(false);
}
