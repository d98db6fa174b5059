// FozzLevelCalculator: reading the point table and the part differences.
#include "RacingEngine/GamePlay/FozzLevelCalculator.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Resources.h"

// A null resource leaves all 27 entries at 0, so every lookup and difference then gives 0.
void FozzLevelCalculator::init(const SResource* res) {
    if (res == nullptr) return;
    mTable[kSum] = res->getInt32(MemberName("fozzlevelpointsum"));
    const struct {
        const char* key;
        int base;
    } groups[] = {{"fozzlevelpointengine", kEngine},
                  {"fozzlevelpointbraking", kBraking},
                  {"fozzlevelpointsuspension", kSuspension},
                  {"fozzlevelpointtires", kTires}};
    for (const auto& g : groups) {
        SArray<int32_t> values = res->getInt32Array(MemberName(g.key));
        // Each group fills five consecutive slots from its base; for example, braking values 0..4
        // go to slots 5..9.
        for (int k = 0; k < 5; ++k) mTable[g.base + k] = values[k];
    }
    mTable[kRimType] = res->getInt32(MemberName("fozzlevelpointrimtype"));
    mTable[kFrontKit] = res->getInt32(MemberName("fozzlevelpointfrontkit"));
    mTable[kRearWing] = res->getInt32(MemberName("fozzlevelpointrearwing"));
    mTable[kFunnyTouch] = res->getInt32(MemberName("fozzlevelpointfunnytouch"));
    mTable[kVinyl] = res->getInt32(MemberName("fozzlevelpointvinyl"));
    // The fixed-point value is kept as its raw int32 in the table.
    mTable[kBlingPerLevel] = res->getFx32(MemberName("blingpointperlevel"));
}

int FozzLevelCalculator::calculateFozzLevel(const SCarPart* parts) const {
    // The part value picks one of the five engine slots, 0..4.
    QZK_ASSERT_MSG(parts->mPartValue >= 0 && parts->mPartValue < 5, "engine part < 5");
    return mTable[kEngine + parts->mPartValue];
}

int FozzLevelCalculator::calculatePercent(int points) const {
    if (mTable[kSum] == 0) return 0;
    // Widened to 64 bits so that points x 100 cannot overflow; 50 points of a 200 sum give 25,
    // truncated toward zero.
    return int(int64_t(points) * 100 / mTable[kSum]);
}

int FozzLevelCalculator::group(int base, int from, int to) const {
    QZK_ASSERT_MSG(from >= 0 && from < 5 && to >= 0 && to < 5, "part < 5");
    // Changing part 1 to part 3 gives slot 3 minus slot 1; a downgrade gives a negative
    // difference.
    return mTable[base + to] - mTable[base + from];
}
