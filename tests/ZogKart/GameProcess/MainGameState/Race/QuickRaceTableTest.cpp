// The quick race result table over a race on the sample title's ring: the
// rows in place order with real and made-up times, the jellyfish page, the
// announcement and the best race time celebration, and OK to the options.
#include <cstdlib>
#include <set>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using Table = XGUI::QuickRaceResultScreen;

class QuickRaceTableTest : public racefix::RaceEndPageTest {
protected:
    Table& table() const { return *static_cast<Table*>(state->GetStaticScene(EMGS_QUICK_RACE_RESULT)); }
    std::string time(int row) const {
        char name[8];
        std::snprintf(name, sizeof name, "time%d", row);
        return text(table().GetDialog(), name);
    }
    // "m:ss" back to whole seconds.
    static int secondsOf(const std::string& shown) {
        const size_t colon = shown.find(':');
        return std::stoi(shown.substr(0, colon)) * 60 + std::stoi(shown.substr(colon + 1));
    }
    void pressA() {
        qzk_test::captureStdout([&] { table().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0}); });
    }
    int pushesOf(int id) const { return static_cast<int>(std::count(state->pushes.begin(), state->pushes.end(), id)); }
    void exitTable() {
        qzk_test::captureStdout([&] { table().ExitScene(); });
    }
    // Laps of 40.0, 38.5, 38.5: a 117.0 s race (1:57); the other karts'
    // laps are each 1 s a place longer, so place r has 117 + 3r seconds.
    const fx32 laps[3] = {seconds(40.0), seconds(38.5), seconds(38.5)};
};

// Player 6th: every kart ahead keeps its own three-lap sum.
TEST_F(QuickRaceTableTest, InSixthPlaceEveryTimeIsARealSum) {
    placeKarts(6, laps);
    table().SetIsJellyFishRace(0);
    enterPage(table());
    EXPECT_EQ(table().GetPageFile(), "menu_race_result_quickrace.xml");
    const char* shown[6] = {"2:00", "2:03", "2:06", "2:09", "2:12", "1:57"};
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(time(row), shown[row - 1]) << row;
    EXPECT_EQ(table().GetPlayerRow(), 5);
    EXPECT_EQ(table().GetPlayerTime(), seconds(117.0));
    const char* ranks[6] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(text(table().GetDialog(), ("rank" + std::to_string(row)).c_str()), ranks[row - 1]);
}

// Player 1st: the five others are made up, each 1 to 5 whole seconds after
// the row above (the real sums, 2:00 and more, are not used); the draws
// follow the seeded generator, so two seeds give two different tables.
TEST_F(QuickRaceTableTest, InFirstPlaceTheOtherTimesAreMadeUpOneToFiveSecondsApart) {
    placeKarts(1, laps);
    std::set<std::vector<int>> tables;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        enterPage(table());
        EXPECT_EQ(time(1), "1:57");
        std::vector<int> gaps;
        for (int row = 2; row <= 6; ++row) {
            const int gap = secondsOf(time(row)) - secondsOf(time(row - 1));
            EXPECT_GE(gap, 1) << row;
            EXPECT_LE(gap, 5) << row;
            gaps.push_back(gap);
        }
        tables.insert(gaps);
        exitTable();
    }
    EXPECT_GT(tables.size(), 1u);
}

// The jellyfish page: fish counts in every row, the times still shown; the
// table is idle once the announcement is over, and the track's new best
// race time is not touched.
TEST_F(QuickRaceTableTest, AJellyfishRaceShowsFishCountsAndSkipsTheRecord) {
    placeKarts(2, laps);
    for (int i = 0; i < race->getCarNum(); ++i) race->getCar(i)->mJellyFishCount = 10 + race->getCar(i)->mRank;
    track0().newBestRace = 1;
    table().SetIsJellyFishRace(1);
    enterPage(table());
    EXPECT_EQ(table().GetPageFile(), "menu_race_result_quickrace_jellyfisht.xml");
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(text(table().GetDialog(), ("fishNum" + std::to_string(row)).c_str()), std::to_string(10 + row));
    EXPECT_EQ(time(2), "1:57");
    int frames = 0;
    while (table().GetState() == Table::STATE_ANNOUNCE && frames < 2000) pageSteps(table(), 1), ++frames;
    EXPECT_EQ(table().GetState(), Table::STATE_IDLE);
    EXPECT_EQ(table().GetRecordSpark(), nullptr);
    EXPECT_EQ(track0().newBestRace, 1);
    exitTable();
    table().SetIsJellyFishRace(0);
}

// After a jellyfish race that another kart ended first, the player's time
// is the sum of the laps driven (a lap not driven holds 0), 0:00 when none
// was; the karts behind are made up from it, so they show 0:00 as well.
TEST_F(QuickRaceTableTest, AJellyfishRaceTimeSumsTheLapsDriven) {
    const struct {
        int place;
        double laps[3];
        const char* shown[6];  // rows 1 to 6
    } cases[] = {{3, {40.0, 38.5, 0}, {"1:21", "1:24", "1:18", "", "", ""}},
                 {1, {0, 0, 0}, {"0:00", "0:00", "0:00", "0:00", "0:00", "0:00"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const fx32 raceLaps[3] = {seconds(c.laps[0]), seconds(c.laps[1]), seconds(c.laps[2])};
        placeKarts(c.place, raceLaps);
        table().SetIsJellyFishRace(1);
        enterPage(table());
        for (int row = 1; row <= 6; ++row)
            if (*c.shown[row - 1] != '\0') EXPECT_EQ(time(row), c.shown[row - 1]) << row;
        exitTable();
    }
    table().SetIsJellyFishRace(0);
}

// A new best race time: after the rank cue and the 5 s blink of the
// player's row, the player's time blinks for 5 s under the four record
// cues in order; the flag is cleared so the record is celebrated once.
TEST_F(QuickRaceTableTest, ANewBestRaceTimeBlinksThePlayersTimeUnderTheRecordCues) {
    placeKarts(3, laps);
    track0().newBestRace = 1;
    Platform::Audio::clearLog();
    enterPage(table());
    pageSteps(table(), 1);  // the sequence's first step starts
    EXPECT_EQ(count(started(), "h_RAN_YouCameInThirdPlace_5"), 1);
    int frames = 1;
    while (table().GetState() == Table::STATE_ANNOUNCE && frames < 2000) pageSteps(table(), 1), ++frames;
    ASSERT_EQ(table().GetState(), Table::STATE_RECORD);
    EXPECT_EQ(frames, 5 * 4096 / kFrame + 2);  // the spark's end, then the update that sees it
    EXPECT_EQ(track0().newBestRace, 0);
    bool hidden = false;
    while (table().GetState() == Table::STATE_RECORD && frames < 4000) {
        pageSteps(table(), 1), ++frames;
        hidden = hidden || !table().GetTimeLabel(2)->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_EQ(table().GetState(), Table::STATE_IDLE);
    EXPECT_TRUE(table().GetTimeLabel(2)->isVisible());
    const std::vector<std::string> cues = started();
    const char* order[4] = {"ui_siren", "h_RAN_AndLeadingAndDrawnOut_1", "h_RAN_YouErndNwWrldRcrdFrBstOv_5",
                            "cheer_02"};
    for (int i = 0; i < 3; ++i) EXPECT_LT(indexOf(cues, order[i]), indexOf(cues, order[i + 1])) << order[i];
    EXPECT_GE(indexOf(cues, order[0]), 0);
    exitTable();
    // The same race's table again: nothing left to celebrate.
    enterPage(table());
    frames = 0;
    while (table().GetState() == Table::STATE_ANNOUNCE && frames < 2000) pageSteps(table(), 1), ++frames;
    EXPECT_EQ(table().GetState(), Table::STATE_IDLE);
}

// A rank cue still playing when the player's blink ends keeps the table
// announcing for good: no record check, the flag stays; OK still works.
// (The audio device is not updated here, so the cue never ends.)
TEST_F(QuickRaceTableTest, ARankCueOutlastingTheBlinkKeepsStateZeroButOkWorks) {
    placeKarts(1, laps);
    track0().newBestRace = 1;
    enterPage(table());
    qzk_test::captureStdout([&] {
        for (int f = 0; f < 600; ++f) table().Update(Fixed::fromRaw(kFrame));
    });
    EXPECT_TRUE(AudioDevice::sInstance()->isSequencePlaying(table().GetVoiceSequence()));
    EXPECT_EQ(table().GetState(), Table::STATE_ANNOUNCE);
    EXPECT_EQ(track0().newBestRace, 1);
    pressA();
    EXPECT_EQ(pushesOf(EMGS_QP_RACE_END_OPTION), 1);
    EXPECT_EQ(state->actions.back(), RA_RENDER);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(table().GetVoiceSequence()));
}

// A in the first frame stops the rank cue and opens the options at once;
// the table stays drawn under them; more presses and "btn_ok" in the same
// visit open nothing more.
TEST_F(QuickRaceTableTest, OkOpensTheOptionsOncePerVisit) {
    placeKarts(4, laps);
    enterPage(table());
    const int voice = table().GetVoiceSequence();
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(voice));
    pressA();
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(voice));
    pressA();
    qzk_test::captureStdout(
        [&] { table().EventHandler(XGUI::kUIEventPressed, control(table().GetDialog(), "btn_ok"), nullptr); });
    EXPECT_EQ(pushesOf(EMGS_QP_RACE_END_OPTION), 1);
    EXPECT_EQ(state->actions.back(), RA_RENDER);
    exitTable();
    enterPage(table());
    qzk_test::captureStdout(
        [&] { table().EventHandler(XGUI::kUIEventPressed, control(table().GetDialog(), "btn_ok"), nullptr); });
    EXPECT_EQ(pushesOf(EMGS_QP_RACE_END_OPTION), 2);
}

// Each row shows its driver's bubble; a driver type outside 0..6 keeps the
// page's own picture; the main character's comes from the page folder.
TEST_F(QuickRaceTableTest, RowsShowTheDriversPicturesAndAnUnknownDriverKeepsThePages) {
    placeKarts(1, laps);
    const int types[6] = {5, 0, 3, 6, 9, -1};  // by place
    for (int i = 0; i < race->getCarNum(); ++i)
        race->getCar(i)->mDriverType = CarDriverInfo::DriverType(types[race->getCar(i)->mRank - 1]);
    enterPage(table());
    const char* expected[6] = {"UITexture/bubble_zog",
                               "UITextureOutOfPage/character_bubble_icons/bubble_icon_0",
                               "UITextureOutOfPage/character_bubble_icons/bubble_icon_3",
                               "UITextureOutOfPage/character_bubble_icons/bubble_icon_6",
                               "UITexture/bubble_icon_5",
                               "UITexture/bubble_icon_5"};
    for (int row = 1; row <= 6; ++row) {
        auto* image =
            dynamic_cast<XGUI::UIImage*>(control(table().GetDialog(), ("bubble" + std::to_string(row)).c_str()));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetImageData().path(), expected[row - 1]) << row;
    }
}

}  // namespace
