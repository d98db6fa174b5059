// Two runs of the sample title on one players' folder, with the first
// music pack downloaded (--mdls-dir). The first, on a fresh folder
// (data/sample/two-runs-1-script.txt), turns the music down to 3 and the
// effects to 7, races track 0, buys Grivelot's kart with the race's coins,
// turns the pack on and quits by the question; the second, on the folder
// the first left (two-runs-2-script.txt), starts at those volumes, shows
// the first run's play time and most played track on the records page,
// the pack's badge first on the badges page, the kart open, and races
// track 0 to the pack's tune. Each run is played twice and must come out
// alike; both are clean and miss no name.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/Plays/PlayRun.h"
#include "tests/Plays/TwoRunsSave.h"

namespace {

using qzk_test::PngPicture;
using qzk_test::Rgba;

// The first run: its frames (the game leaves after the quit question's Yes)
// and the frames saved.
constexpr int kFirstFrames = 10906;
constexpr int kFirstRan = 10654;
constexpr int kSettingsFrame = 1251;  // the settings page after the ten touches
constexpr int kFirstRaceFrame = 4471;
constexpr int kLockedFrame = 8626;   // the kart page on Grivelot's locked kart
constexpr int kBoughtFrame = 9206;   // the same after Yes
constexpr int kPackOnFrame = 10056;  // the packs page with the first pack on
constexpr int kQuitFrame = 10626;    // the quit question
// The second run.
constexpr int kSecondFrames = 8550;
constexpr int kRecordsFrame = 1071;
constexpr int kHintFrame = 1080;      // the hint key on the records page
constexpr int kBadgesFrame = 1961;    // back on the badges page's first star
constexpr int kKartOpenFrame = 2401;  // the kart page on Grivelot's kart
constexpr int kSecondRaceFrame = 4971;
// The price of Grivelot's kart (data/sample/misc/KartUnlock).
constexpr int kPrice = 10;

std::string script(int run) {
    return qzk_test::sourceDir() + "/data/sample/two-runs-" + std::to_string(run) + "-script.txt";
}

play::Play firstPlay() {
    play::Play p;
    p.script = script(1);
    p.frames = kFirstFrames;
    p.saved = {kSettingsFrame, kFirstRaceFrame, kLockedFrame, kBoughtFrame, kPackOnFrame, kQuitFrame};
    p.extra = {"--mdls-dir", qzk_test::sampleTitleDir() + "/MDLs"};
    return p;
}

class TwoRunsPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        first.emplace();
        firstAgain.emplace();
        play::runTwice(firstPlay(), *first, *firstAgain);
        firstSave = readTwoRunsSave(first->profileFile("savedata"));
        play::Play p;
        p.script = script(2);
        p.frames = kSecondFrames;
        p.saved = {kRecordsFrame, kBadgesFrame, kKartOpenFrame, kSecondRaceFrame};
        p.seedProfile = first->profileFolder();
        p.extra = {"--mdls-dir", qzk_test::sampleTitleDir() + "/MDLs"};
        second.emplace();
        secondAgain.emplace();
        play::runTwice(p, *second, *secondAgain);
        secondSave = readTwoRunsSave(second->profileFile("savedata"));
        // The records page on a fresh folder, to tell its values apart.
        p.frames = kRecordsFrame + 10;
        p.saved = {kRecordsFrame};
        p.seedProfile.clear();
        fresh.emplace();
        fresh->run(p);
    }
    static void TearDownTestSuite() {
        first.reset();
        firstAgain.reset();
        second.reset();
        secondAgain.reset();
        fresh.reset();
    }
    // The volume of the cue's first start at or after the index; -1 if none.
    static int volumeOf(const play::HostRun& run, const std::string& cue, int from = 0) {
        const int at = run.firstStart(cue, from);
        return at < 0 ? -1 : run.starts[at].volume;
    }

    static std::optional<play::HostRun> first, firstAgain, second, secondAgain, fresh;
    static TwoRunsSave firstSave, secondSave;
};

std::optional<play::HostRun> TwoRunsPlay::first, TwoRunsPlay::firstAgain, TwoRunsPlay::second, TwoRunsPlay::secondAgain,
    TwoRunsPlay::fresh;
TwoRunsSave TwoRunsPlay::firstSave, TwoRunsPlay::secondSave;

bool yellowText(const Rgba& p) { return p.r > 200 && p.g > 200 && p.b < 100; }

int yellowIn(const PngPicture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += yellowText(p.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST_F(TwoRunsPlay, BothRunsAreCleanAndTheFirstEndsByTheQuitQuestion) {
    first->expectCleanRun(kFirstRan);
    second->expectCleanRun(kSecondFrames);
    fresh->expectCleanRun(kRecordsFrame + 10);
    // The question asked, then Yes left the game before the frames ran out.
    const int asked = first->firstStart("h_BN_AreYouSureYouWantToQuit_4");
    ASSERT_GE(asked, 0);
    EXPECT_GE(first->firstStart("ui_select", asked), 0);
    EXPECT_EQ(first->output.find("ran " + std::to_string(kFirstFrames) + " frames"), std::string::npos);
}

// The sound settings page after seven touches on the music's minus and
// three on the effects': the bars are as wide as the first 3 and the first
// 7 step widths (9 + 8 + 7 = 24 and 9 + 8 + 7 + 8 + 8 + 7 + 8 = 55 pixels)
// from their areas' left edge at 120.
TEST_F(TwoRunsPlay, TheSettingsPageShowsMusicThreeAndEffectsSeven) {
    const PngPicture p = first->savedFrame(kSettingsFrame);
    const Rgba bar{48, 224, 255, 255};
    auto isBar = [&bar](const Rgba& c) { return play::near(c, bar.r, bar.g, bar.b); };
    EXPECT_TRUE(isBar(p.pixel(120, 82)));
    EXPECT_TRUE(isBar(p.pixel(143, 82))) << "the music bar's last pixel";
    EXPECT_FALSE(isBar(p.pixel(145, 82))) << "past the music bar";
    EXPECT_TRUE(isBar(p.pixel(174, 142))) << "the effects bar's last pixel";
    EXPECT_FALSE(isBar(p.pixel(176, 142))) << "past the effects bar";
}

// The volumes the game gives the device: a cue's volume is its usage's
// level / 10 (20.12, rounded) times its group's volume (the sample's
// menu music group 90, 3686 in 20.12 truncated; its interface effects 80,
// 3276), handed over as the whole part of volume x 100 / 4096. At full
// levels the menu music starts at 3686 -> 89; at music 3, 1229 x 3686 /
// 4096 = 1106 -> 27; an interface click at effects 7, 2867 x 3276 / 4096 =
// 2293 -> 55, and 79 at full level.
TEST_F(TwoRunsPlay, TheSecondRunStartsWithTheFirstRunsVolumes) {
    EXPECT_EQ(volumeOf(*first, "QLM_MainMenu"), 89);
    EXPECT_EQ(volumeOf(*first, "ui_select"), 79);
    // Leaving the options page starts the menu music again at the new level.
    const int settings = first->firstStart("h_BN_ChangeMscAndSndEffctsSttn_5");
    ASSERT_GE(settings, 0);
    EXPECT_EQ(volumeOf(*first, "QLM_MainMenu", settings), 27);
    EXPECT_EQ(volumeOf(*second, "QLM_MainMenu"), 27);
    EXPECT_EQ(volumeOf(*second, "ui_select"), 55);
    EXPECT_EQ(volumeOf(*second, "ui_cancel"), 55);
    EXPECT_EQ(volumeOf(*second, "QLM_bonus1"), 27);
}

// The race pays the kart: the kart page shows Grivelot's lock and its
// plate, and after Yes neither; the coin sound and the unlock sound play.
TEST_F(TwoRunsPlay, TheFirstRunBuysGrivelotsKartWithTheRacesCoins) {
    const PngPicture locked = first->savedFrame(kLockedFrame);
    EXPECT_TRUE(play::near(locked.pixel(116, 176), 0xe8, 0xe0, 0xd0)) << "the lock";
    EXPECT_TRUE(play::near(locked.pixel(100, 202), 0x60, 0x40, 0x20)) << "the price plate";
    const PngPicture bought = first->savedFrame(kBoughtFrame);
    EXPECT_FALSE(play::near(bought.pixel(116, 176), 0xe8, 0xe0, 0xd0));
    EXPECT_FALSE(play::near(bought.pixel(100, 202), 0x60, 0x40, 0x20));
    const int question = first->firstStart("h_BN_YouHvEnghCnsTUnlck_1");
    ASSERT_GE(question, 0);
    EXPECT_GE(first->firstStart("h_SX_CoinKaChing_6", question), 0);
    EXPECT_GE(first->firstStart("ui_unlocking", question), 0);
    // The race came first: its music before the question, and the pack's
    // tune not yet.
    const int race = first->firstStart("QLM_VoskalShoals");
    ASSERT_GE(race, 0);
    EXPECT_LT(race, question);
    EXPECT_EQ(first->firstStart("QLM_bonus1"), -1);
    const PngPicture racing = first->savedFrame(kFirstRaceFrame);
    EXPECT_TRUE(yellowText(racing.pixel(270, 20))) << "the race clock";
}

// The packs page: the first pack in its in-use picture, the others absent;
// the quit question's Yes and No buttons.
TEST_F(TwoRunsPlay, TheFirstPackIsTurnedOnAndTheQuitQuestionAsked) {
    const PngPicture packs = first->savedFrame(kPackOnFrame);
    EXPECT_TRUE(play::near(packs.pixel(72, 132), 0xf0, 0x50, 0x50)) << "pack 0 in use";
    EXPECT_TRUE(play::near(packs.pixel(160, 132), 116, 116, 116));
    EXPECT_TRUE(play::near(packs.pixel(248, 132), 120, 120, 120));
    EXPECT_GE(first->firstStart("h_BN_On_3"), 0);
    const PngPicture quit = first->savedFrame(kQuitFrame);
    EXPECT_TRUE(play::near(quit.pixel(120, 134), 48, 208, 96)) << "Yes";
    EXPECT_TRUE(play::near(quit.pixel(193, 134), 224, 64, 64)) << "No";
}

// The first run's save: the levels, the kart open and paid for out of the
// race's coins, the pack on, its badge the last issued, the play time of
// its frames (10654 at 60 a second: 177.6 s, the first step counted as a
// tenth of a second) and the race on track 0.
TEST_F(TwoRunsPlay, TheFirstRunsSaveKeepsWhatItDid) {
    ASSERT_TRUE(firstSave.read) << firstSave.error;
    EXPECT_EQ(firstSave.musicLevel, 3);
    EXPECT_EQ(firstSave.effectsLevel, 7);
    EXPECT_EQ(firstSave.kartStates[4], 0) << "Grivelot";
    EXPECT_NE(firstSave.kartStates[6], 0) << "Morva stays locked";
    EXPECT_GE(firstSave.coinsGained, kPrice);
    EXPECT_EQ(firstSave.coins, firstSave.coinsGained - kPrice);
    EXPECT_EQ(firstSave.musicStates[0], 2);
    EXPECT_EQ(firstSave.musicStates[1], 0);
    ASSERT_FALSE(firstSave.badgesByOrder.empty());
    EXPECT_EQ(firstSave.badgesByOrder.back(), 29);
    EXPECT_GT(firstSave.playTime, 172 * 4096);
    EXPECT_LE(firstSave.playTime, 180 * 4096);
    EXPECT_EQ(firstSave.mostRacedTrack, 0);
    EXPECT_EQ(firstSave.track0Races, 1);
}

// The records page: the total play time printed by the hint key there is
// the first run's and the second's 1080 frames so far (18 s at most);
// the page's time (beside its title) differs from a fresh folder's
// 00:00:00, and the most played track's long name under its title is
// several times the ink of a fresh folder's "None"; stepping to that row
// speaks track 0's name.
TEST_F(TwoRunsPlay, TheRecordsPageShowsTheFirstRunsPlayTimeAndTrack) {
    const size_t at = second->output.find("Total Play Time: ");
    ASSERT_NE(at, std::string::npos) << second->output;
    int h = -1, m = -1, s = -1;
    ASSERT_EQ(std::sscanf(second->output.c_str() + at, "Total Play Time: %d:%d:%d", &h, &m, &s), 3);
    const int shown = h * 3600 + m * 60 + s;
    ASSERT_TRUE(firstSave.read);
    EXPECT_GE(shown, firstSave.playTime / 4096);
    EXPECT_LE(shown, firstSave.playTime / 4096 + (kHintFrame + 59) / 60);
    const PngPicture records = second->savedFrame(kRecordsFrame);
    const PngPicture empty = fresh->savedFrame(kRecordsFrame);
    int differing = 0;
    for (int y = 2; y < 26; ++y)
        for (int x = 212; x < 316; ++x) differing += yellowText(records.pixel(x, y)) != yellowText(empty.pixel(x, y));
    EXPECT_GT(differing, 20) << "the time text";
    const int name = yellowIn(records, 10, 44, 314, 84), none = yellowIn(empty, 10, 44, 314, 84);
    EXPECT_GT(none, 0) << "a fresh folder's \"None\"";
    EXPECT_GT(name, 3 * none) << "the track's name";
    // The titles above: no value ink on their lines.
    EXPECT_EQ(yellowIn(records, 10, 26, 310, 44), 0) << "the track row's title line";
    const int row = second->firstStart("h_BN_MostPlayedTrack_1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(second->firstStart("h_BN_QuorinzogsNeighborhood_5", row), row + 1);
}

// The badges page lists the pack's badge first: back on the first star it
// speaks "MicroMod Fan" with the earned click; the next two stars are
// earned (the race's), the fourth not.
TEST_F(TwoRunsPlay, TheBadgesPageListsThePacksBadgeFirst) {
    const int intro = second->firstStart("h_BN_EarnBdgsByPlyngGmsThnAskA_5");
    ASSERT_GE(intro, 0);
    const int title = second->firstStart("h_BN_MicroModFan_1", intro);
    ASSERT_GE(title, 0);
    EXPECT_EQ(second->starts[title - 1].cue, "ui_select");
    const PngPicture p = second->savedFrame(kBadgesFrame);
    EXPECT_TRUE(play::near(p.pixel(118, 50), 224, 160, 32)) << "second star earned";
    EXPECT_TRUE(play::near(p.pixel(182, 50), 224, 160, 32)) << "third star earned";
    EXPECT_TRUE(play::near(p.pixel(246, 58), 90, 96, 112)) << "fourth star not earned";
}

// The learning log: a badge is reported by its achievement number plus
// one (badge 9, the launch quiz cleared: 11 + 1; badge 11, the word race
// cleared: 13 + 1; badge 29, the pack: 31 + 1), the pack's after the
// second visit of the race set-up; the second run earns none again.
TEST_F(TwoRunsPlay, TheLearningLogReportsTheBadgesOnce) {
    std::vector<size_t> at;
    for (const char* line :
         {"AchievementEarned id: 12\n", "AchievementEarned id: 14\n", "AchievementEarned id: 32\n"}) {
        at.push_back(first->output.find(line));
        EXPECT_NE(at.back(), std::string::npos) << line;
    }
    EXPECT_EQ(play::count(first->output, "AchievementEarned"), 3);
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    const size_t secondVisit = first->output.find("GameStart id: QP", first->output.find("GameStart id: QP") + 1);
    ASSERT_NE(secondVisit, std::string::npos);
    EXPECT_LT(secondVisit, at[2]);
    EXPECT_EQ(play::count(second->output, "AchievementEarned"), 0);
    EXPECT_EQ(play::count(second->output, "GameStart id: QP"), 1);
}

// Grivelot's kart is open in the second run: no lock, no question; A
// chooses it, and the race on track 0 plays the pack's tune instead of the
// track's own.
TEST_F(TwoRunsPlay, TheSecondRunRacesTheBoughtKartToThePacksTune) {
    const PngPicture kart = second->savedFrame(kKartOpenFrame);
    EXPECT_FALSE(play::near(kart.pixel(116, 176), 0xe8, 0xe0, 0xd0)) << "no lock";
    EXPECT_FALSE(play::near(kart.pixel(100, 202), 0x60, 0x40, 0x20)) << "no price plate";
    EXPECT_EQ(second->firstStart("h_BN_YouHvEnghCnsTUnlck_1"), -1);
    EXPECT_GE(second->firstStart("QLM_bonus1"), 0);
    EXPECT_EQ(second->firstStart("QLM_VoskalShoals"), -1);
    const PngPicture racing = second->savedFrame(kSecondRaceFrame);
    EXPECT_TRUE(yellowText(racing.pixel(270, 20))) << "the race clock";
    ASSERT_TRUE(secondSave.read) << secondSave.error;
    EXPECT_EQ(secondSave.track0Races, 2);
    EXPECT_EQ(secondSave.kartStates[4], 0);
    EXPECT_EQ(secondSave.musicStates[0], 2);
    EXPECT_GT(secondSave.playTime, firstSave.playTime);
    EXPECT_GT(secondSave.coinsGained, firstSave.coinsGained);
}

}  // namespace
