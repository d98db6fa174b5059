// The sample title's unlock settings ("TrackUnlock" in "Data/misc.waf"), read
// by the unlock manager as the game reads them: every track the track page
// offers can be opened by play, with the expansion pack and without it.
// The track page opens no track itself (A on a track that only coins lock
// does nothing); the one way in is a top-three finish in a cup that the
// cup page lets the player race, which opens every track naming that cup,
// for nothing when the track has no price. The first cup is open from the
// start, each of the first three opens the next, and the fifth is raced
// only with the expansion pack.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "General/External/waf/wafexp.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "tests/Support/TestSupport.h"

namespace {

// Content packs with or without the kart-and-track expansion.
class ExpansionPack : public MicroMod {
public:
    explicit ExpansionPack(bool present) : mPresent(present) {}
    bool isExist(MICROMOD_TYPE type) override { return mPresent && type == MICROMOD_KART_TRACK_EXPANSION; }
    bool isUnLocked(MICROMOD_TYPE) override { return false; }
    void unLock(MICROMOD_TYPE, bool) override {}

private:
    bool mPresent;
};

// The title's unlock manager, made with the title's settings archive.
class SampleUnlocksTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        misc = waf_archive_open((qzk_test::sampleTitleDir() + "/Data/misc.waf").c_str(), 0);
        ASSERT_NE(misc, nullptr) << "build the sample title first (target sample_title)";
        GetGameServices().miscArchive = misc;
        GetGameServices().microMod = &packs;
    }
    void TearDown() override {
        GetGameServices().microMod = nullptr;
        GetGameServices().miscArchive = nullptr;
        if (misc != nullptr) waf_archive_close(misc);
    }
    waf_archive* misc = nullptr;
    ExpansionPack packs{GetParam()};
};

// The cups (1 to 5) a player can race at some time: those open or newly
// opened at the start, then the next of each won cup among the first
// three (the fourth cup's win opens no cup).
std::set<int> raceableCups(UnlockManager& unlocks) {
    std::set<int> cups;
    for (int cup = 1; cup <= UnlockManager::kCupNum; ++cup)
        if (unlocks.TournamentCupInfo(cup - 1) != CUP_LOCKED) cups.insert(cup);
    for (int cup = 1; cup <= 3; ++cup)
        if (cups.count(cup) != 0) cups.insert(cup + 1);
    return cups;
}

}  // namespace

// Each track of the carousel (0 to 15) that the page offers (not kept for
// an absent expansion) is open, or locked by a cup alone, with no price,
// and that cup can be raced.
TEST_P(SampleUnlocksTest, EveryOfferedTrackIsOpenOrOpenedByARaceableCup) {
    UnlockManager unlocks;
    const std::set<int> cups = raceableCups(unlocks);
    EXPECT_EQ(cups.count(1), 1u) << "the first cup is raced from the start";
    std::ostringstream unreachable;
    int offered = 0;
    for (int track = 0; track < 16; ++track) {
        const UnlockInfo& info = unlocks.GetTrackUnlockInfo(track);
        if ((info.state & kLockExpansion) != 0) continue;  // not offered without the pack
        ++offered;
        if (info.state == 0) continue;
        if (info.state != kLockCup || info.price != 0)
            unreachable << "\n  track " << track << ": lock " << info.state << ", price " << info.price
                        << " (only a cup opens a track)";
        else if (cups.count(info.cup) == 0)
            unreachable << "\n  track " << track << ": cup " << info.cup << ", which cannot be raced";
    }
    EXPECT_EQ(offered, GetParam() ? 16 : 13) << "the expansion's tracks 7, 14 and 15 only with it";
    EXPECT_TRUE(unreachable.str().empty()) << "tracks no play can open:" << unreachable.str();
    EXPECT_EQ(unlocks.GetTrackUnlockInfo(16).state, 0) << "the driving school's track";
}

INSTANTIATE_TEST_SUITE_P(Expansion, SampleUnlocksTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithThePack") : std::string("WithoutThePack");
                         });
