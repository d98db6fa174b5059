// The track records page on the menu bench with profiles of the profile
// record: the listed tracks by the fifth cup's state and the races run, a
// track without and with a record, the row voices, a name too wide for its
// label lifted, and the track kept between visits. Names are measured with
// the measuring font (13 a glyph, 11 a space, lines 12 high).
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RaceRecordMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/RecordPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::RaceRecordMenu;

class TrackRecordsTest : public RecordPagesBench {
protected:
    RaceRecordMenu* trackPage() const { return page<RaceRecordMenu>(EMMS_RACE_RECORD); }
    XGUI::UIStatic* label(const char* name) const {
        return dynamic_cast<XGUI::UIStatic*>(trackPage()->GetDialog()->GetControl(name));
    }
    std::string text(const char* name) const { return label(name)->GetText(); }
    // The tracks met walking right from the first page to the last, and back.
    std::vector<int> walk() {
        std::vector<int> seen{trackPage()->GetTrack()};
        for (int i = 0; i < 20; ++i) {
            key(kRight);
            if (trackPage()->GetTrack() != seen.back()) seen.push_back(trackPage()->GetTrack());
        }
        return seen;
    }
    void raced(int track) {
        tracks().track[track].neverRaced = 0;
        tracks().track[track].races = 1;
    }
    Rgba pixel(int x, int y) {
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { state->Render(); });
        return qzk_test::pixelAt(shot, x, y);
    }
};

TEST_F(TrackRecordsTest, WithTheFifthCupLockedAndNothingRacedTwelveTracksAreListed) {
    startRecords();
    open(EMMS_RACE_RECORD);
    EXPECT_EQ(trackPage()->GetPageCount(), 12);
    EXPECT_EQ(walk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(trackPage()->GetPageIndex(), 11);
    for (int i = 0; i < 6; ++i) key(kLeft);
    EXPECT_EQ(trackPage()->GetTrack(), 5);
}

TEST_F(TrackRecordsTest, ARaceOnAnExpansionTrackListsItInIdOrder) {
    startRecords();
    raced(6);
    raced(15);
    open(EMMS_RACE_RECORD);
    EXPECT_EQ(trackPage()->GetPageCount(), 14);
    EXPECT_EQ(walk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15}));
}

TEST_F(TrackRecordsTest, WithTheFifthCupOpenAllSixteenTracksAreListed) {
    startRecords();
    profile->getRecord<UnlockManager>()->TournamentCupInfo(4) = 0;
    open(EMMS_RACE_RECORD);
    EXPECT_EQ(trackPage()->GetPageCount(), 16);
    std::vector<int> all;
    for (int t = 0; t < 16; ++t) all.push_back(t);
    EXPECT_EQ(walk(), all);
}

// Right answers given in races never finished are not shown.
TEST_F(TrackRecordsTest, ATrackWithoutAFinishedRaceShowsPlaceholdersAndSaysTitlesOnly) {
    startRecords();
    tracks().track[0].correctAnswers = 5;
    open(EMMS_RACE_RECORD);
    EXPECT_EQ(text("best_time_label"), "__:__:__");
    EXPECT_EQ(text("best_lap_label"), "__:__:__");
    EXPECT_EQ(text("total_correct_answer_label"), "__");
    EXPECT_EQ(pixel(kDriverX + 10, kTimeRowY + 10), qzk_test::kBlack);
    EXPECT_EQ(pixel(kDriverX + 10, kLapRowY + 10), qzk_test::kBlack);
    key(kDown);
    speakOut();
    EXPECT_EQ(sounds(), Names{"h_BN_BestLap_1"});
}

TEST_F(TrackRecordsTest, ATrackWithARecordShowsTimesDriversAndAnswersAndSaysWhoSetThem) {
    startRecords();
    TrackRecord& info = tracks().track[1];
    raced(1);
    info.bestRaceTime = 95 * 4096;  // three laps
    info.bestLapTime = 30 * 4096 + 4000;
    info.bestRaceDriver = 4;
    info.bestLapDriver = 0;
    info.correctAnswers = 23;
    open(EMMS_RACE_RECORD);
    key(kRight);
    ASSERT_EQ(trackPage()->GetTrack(), 1);
    EXPECT_EQ(text("best_time_label"), "00:01:35");
    EXPECT_EQ(text("best_lap_label"), "00:00:30");
    EXPECT_EQ(text("total_correct_answer_label"), "23");
    EXPECT_EQ(text("track_name"), "Medusa Meadows");
    EXPECT_EQ(pixel(kDriverX + 10, kTimeRowY + 10), bubbleColour(4));
    EXPECT_EQ(pixel(kDriverX + 10, kLapRowY + 10), bubbleColour(0));
    Platform::Audio::clearLog();
    key(kDown);  // row 1
    speakOut();
    EXPECT_EQ(sounds(), (Names{"h_BN_BestLap_1", "h_BN_AchievedBy_1", "h_BN_Hemlund_5"}));
    Platform::Audio::clearLog();
    key(kDown);  // row 2
    speakOut();
    EXPECT_EQ(sounds(), Names{"h_BN_TotalCorrectAnswers_1"});
    Platform::Audio::clearLog();
    key(kDown);  // round to row 0
    speakOut();
    EXPECT_EQ(sounds(), (Names{"h_BN_BestTime_1", "h_BN_AchievedBy_1", "h_BN_Grivelot_5"}));
}

// A track raced without a best time or best lap (0: a race ended before the
// player drove that far) shows that row as a track never raced does, with
// no bubble, and its voice names no one; the other row shows its record.
TEST_F(TrackRecordsTest, ABestOfZeroOnARacedTrackShowsAsNoRecord) {
    struct Case {
        int32_t race, lap;
        const char *raceText, *lapText;
        bool raceBubble, lapBubble;
    } cases[] = {
        {0, 0, "__:__:__", "__:__:__", false, false},
        {0, 41 * 4096, "__:__:__", "00:00:41", false, true},
        {95 * 4096, 0, "00:01:35", "__:__:__", true, false},
    };
    startRecords();
    TrackRecord& info = tracks().track[1];
    raced(1);
    info.bestRaceDriver = 4;
    info.bestLapDriver = 0;
    info.correctAnswers = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.race) + " " + std::to_string(c.lap));
        info.bestRaceTime = c.race;
        info.bestLapTime = c.lap;
        open(EMMS_RACE_RECORD);  // the page comes back on the track shown last
        if (trackPage()->GetTrack() == 0) key(kRight);
        ASSERT_EQ(trackPage()->GetTrack(), 1);
        EXPECT_EQ(text("best_time_label"), c.raceText);
        EXPECT_EQ(text("best_lap_label"), c.lapText);
        EXPECT_EQ(text("total_correct_answer_label"), "2");
        EXPECT_EQ(pixel(kDriverX + 10, kTimeRowY + 10), c.raceBubble ? bubbleColour(4) : qzk_test::kBlack);
        EXPECT_EQ(pixel(kDriverX + 10, kLapRowY + 10), c.lapBubble ? bubbleColour(0) : qzk_test::kBlack);
        Platform::Audio::clearLog();
        key(kDown);  // row 1
        speakOut();
        EXPECT_EQ(sounds(), c.lapBubble ? (Names{"h_BN_BestLap_1", "h_BN_AchievedBy_1", "h_BN_Hemlund_5"})
                                        : Names{"h_BN_BestLap_1"});
        Platform::Audio::clearLog();
        key(kUp);  // row 0
        speakOut();
        EXPECT_EQ(sounds(), c.raceBubble ? (Names{"h_BN_BestTime_1", "h_BN_AchievedBy_1", "h_BN_Grivelot_5"})
                                         : Names{"h_BN_BestTime_1"});
        key(kB);
    }
}

// "Frim Bucket 500" is 191 pixels: in the 185 of the label it wraps to two
// lines of 12, so the label rises by 24 - 20 = 4 to end at the page-file
// bottom (60); "Seagrass Grove" and "Bloom Ballroom" (180) fit at 40.
TEST_F(TrackRecordsTest, ANameTooWideIsLiftedToEndAtThePageFileBottomAndTheNextStartsAtItsTop) {
    startRecords();
    open(EMMS_RACE_RECORD);
    key(kRight);
    key(kRight);
    EXPECT_EQ(label("track_name")->GetPosY(), kNameY);
    key(kRight);
    ASSERT_EQ(text("track_name"), "Frim Bucket 500");
    EXPECT_EQ(label("track_name")->GetPosY(), 36);
    EXPECT_EQ(label("track_name")->getBoundingBox().top, 36);
    key(kRight);
    EXPECT_EQ(label("track_name")->GetPosY(), kNameY);
    EXPECT_EQ(label("track_name")->getBoundingBox().top, kNameY);
    EXPECT_EQ(label("track_name")->getFontId(), 21u);
}

// A backwards track is named by its forward name and " - Backwards!" on
// one line of text, wrapped only at the label's width: at 185, "Medusa
// Meadows -" (180) and "- Backwards!" make two lines of 12, lifting the
// label by 4; each other name below breaks into three (24 - 20 + 12 = 16).
TEST_F(TrackRecordsTest, BackwardsTracksAreNamedWithBackwardsAndWrapAtTheLabelsWidth) {
    const struct {
        int track;
        const char* name;
        int top;
    } cases[] = {
        {8, "QuorinZog's Neighborhood - Backwards!", kNameY - 16},  // "QuorinZog's" / "Neighborhood -" / ...
        {9, "Medusa Meadows - Backwards!", kNameY - 4},
        {11, "Frim Bucket 500 - Backwards!", kNameY - 16},  // "Frim Bucket" / "500 -" / "Backwards!"
        {13, "Voskal Shoals Caves - Backwards!", kNameY - 16},
        {15, "The Molten Corkscrew - Backwards!", kNameY - 16},
    };
    startRecords();
    profile->getRecord<UnlockManager>()->TournamentCupInfo(4) = 0;
    open(EMMS_RACE_RECORD);
    for (const auto& c : cases) {
        while (trackPage()->GetTrack() < c.track) key(kRight);
        ASSERT_EQ(trackPage()->GetTrack(), c.track);
        EXPECT_EQ(text("track_name"), c.name);
        EXPECT_EQ(label("track_name")->GetPosY(), c.top) << c.name;
        EXPECT_EQ(label("track_name")->getBoundingBox().top, c.top) << c.name;
    }
}

TEST_F(TrackRecordsTest, ReopeningKeepsTheTrackShownLastAndBLeaves) {
    startRecords();
    open(EMMS_RACE_RECORD);
    for (int i = 0; i < 7; ++i) key(kRight);
    ASSERT_EQ(trackPage()->GetTrack(), 9);
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    open(EMMS_RACE_RECORD);
    EXPECT_EQ(trackPage()->GetTrack(), 9);
    EXPECT_EQ(trackPage()->GetPageIndex(), 7);
    key(kLeft);
    EXPECT_EQ(trackPage()->GetTrack(), 8);
    key(kLeft);
    EXPECT_EQ(trackPage()->GetTrack(), 5);
}

}  // namespace
}  // namespace menu_test
