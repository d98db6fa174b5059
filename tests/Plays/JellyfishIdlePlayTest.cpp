// A jellyfish race the player never drives, and the records it leaves. The
// host plays data/sample/jellyfish-idle-script.txt on the sample title into
// a fresh players' folder: a quick race on track 1 (jellyfish) where the
// player's kart stands at the start while a computer kart catches its right
// answers and wins; the result page and the result table follow, and the
// run ends there, the game saving as it leaves. Then
// data/sample/track-records-script.txt opens the track records page on
// track 1, once on the folder the race left and once on a fresh folder.
// Checked from outside: the result page celebrates no record (the audio
// log), the save read through the profile's parser holds the race but no
// best time, best lap or new-best flag for the track, and the records page
// shows track 1's best time and best lap rows exactly as for a track never
// raced (no time, no driver). The race is played twice at once and must
// come out alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/Plays/PlayRun.h"
#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using qzk_test::PngPicture;

// The race ends near frame 8550 (race clock 1:23); the run goes on to the
// result table.
constexpr int kRaceFrames = 10000;
constexpr int kRaceViewFrame = 7000;  // racing, the player's kart at the start
// The track records page on track 1, after right from track 0.
constexpr int kRecordsFrame = 1321;
constexpr int kRecordsFrames = 1331;
constexpr int kJellyfishTrack = 1;
// The page's best time and best lap rows: their values and driver bubbles.
constexpr int kRowsLeft = 140, kRowsTop = 45, kRowsRight = 320, kRowsBottom = 135;

std::string sampleScript(const std::string& name) { return qzk_test::sourceDir() + "/data/sample/" + name; }

class JellyfishIdlePlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        play::Play race;
        race.script = sampleScript("jellyfish-idle-script.txt");
        race.frames = kRaceFrames;
        race.saved = {kRaceViewFrame};
        raced.emplace();
        play::HostRun again;
        play::runTwice(race, *raced, again);
        play::Play records;
        records.script = sampleScript("track-records-script.txt");
        records.frames = kRecordsFrames;
        records.saved = {kRecordsFrame};
        records.seedProfile = raced->profileFolder();
        afterRace.emplace();
        afterRace->run(records);
        records.seedProfile.clear();
        fresh.emplace();
        fresh->run(records);
    }
    static void TearDownTestSuite() {
        raced.reset();
        afterRace.reset();
        fresh.reset();
    }

    static inline std::optional<play::HostRun> raced, afterRace, fresh;
};

bool yellowText(const qzk_test::Rgba& p) { return p.r > 200 && p.g > 200 && p.b < 100; }

TEST_F(JellyfishIdlePlay, TheRunsAreClean) {
    raced->expectCleanRun(kRaceFrames);
    afterRace->expectCleanRun(kRecordsFrames);
    fresh->expectCleanRun(kRecordsFrames);
}

// The race ended with the player last (no fish caught) and the result page
// came; it celebrates no best lap: no siren, no "new world record".
TEST_F(JellyfishIdlePlay, TheResultPageCelebratesNoRecord) {
    const int result = raced->firstStart("ui_win_pop");
    ASSERT_GE(result, 0) << "the race did not end within " << kRaceFrames << " frames";
    EXPECT_GE(raced->firstStart("h_RAN_YouCameInSixthPlace_5", result), 0) << "the table's call of the player's place";
    EXPECT_EQ(raced->startCount("ui_siren"), 0);
    EXPECT_EQ(raced->startCount("h_RAN_YouErndNwWrldRcrdFrFstst_5"), 0);
}

// The track counts the race, but holds no best and no new-best flag.
TEST_F(JellyfishIdlePlay, TheSaveHoldsTheRaceButNoBestTimeOrLap) {
    const SaveRecords records = readSaveRecords(raced->profileFile("savedata"), kJellyfishTrack);
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.neverRaced, 0);
    EXPECT_EQ(records.races, 1);
    EXPECT_EQ(records.bestRace, 0);
    EXPECT_EQ(records.bestLap, 0);
    EXPECT_EQ(records.newBestRace, 0);
    EXPECT_EQ(records.newBestLap, 0);
    EXPECT_EQ(records.mostRacedTrack, kJellyfishTrack);
}

// Track 1's best time and best lap rows after the race are those of a
// track never raced, pixel for pixel: the empty record's time, no bubble.
TEST_F(JellyfishIdlePlay, TheRecordsPageShowsNoTimeForTheTrack) {
    const PngPicture shown = afterRace->savedFrame(kRecordsFrame);
    const PngPicture none = fresh->savedFrame(kRecordsFrame);
    ASSERT_EQ(shown.width, 320u);
    ASSERT_EQ(none.width, 320u);
    int differing = 0, placeholder = 0;
    for (int y = kRowsTop; y < kRowsBottom; ++y)
        for (int x = kRowsLeft; x < kRowsRight; ++x) {
            differing += shown.pixel(x, y) != none.pixel(x, y) ? 1 : 0;
            placeholder += yellowText(none.pixel(x, y)) ? 1 : 0;
        }
    EXPECT_GT(placeholder, 0) << "the rows' values are not on screen";
    EXPECT_EQ(differing, 0);
}

}  // namespace
