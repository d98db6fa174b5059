// ScoreSystem: loading of the score tables.
#include "RacingEngine/GamePlay/ScoreSystem.h"

#include "General/Debug/Assert.h"

SArray<int32_t> ScoreSystem::smPositionNum;
int32_t ScoreSystem::smBestLapNum = 0;

// Fills the statics with the per-place points array and the best-lap points. res is dereferenced
// without a check.
void ScoreSystem::sLoad(const SResource* res) {
    smPositionNum = res->getInt32Array(MemberName("positionnum"));
    smBestLapNum = res->getInt32(MemberName("bestlapnum"));
}

// Asserts at once and returns null.
ScoreSystem* ScoreSystem::createScore(Car**, int) {
    QZK_ASSERT_MSG(false, "0");
    return nullptr;
}

// Reports every pair as equal.
int gCompareCarRankByMogo(const void*, const void*) { return 0; }
