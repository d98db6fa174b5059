// The player statistics page on the menu bench with profiles of the
// profile record: the four values of a new and of a played profile, the
// time text, a widened track name, the row voices by touch and by key, the
// OK button hidden by a row voice until a link has the focus, the links and
// leaving. Values measured with the measuring font (13 a glyph, 11 a space).
#include <cstring>

#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentRecordMenu.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/GameProcess/MainMenuState/RecordPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using XGUI::TournamentRecordMenu;

const char* const kValueNames[4] = {"totalplaytime_label", "mostplayedrace_label", "mostplayedcharacter_label",
                                    "mostcasinarow_label"};

class StatisticsPageTest : public RecordPagesBench {
protected:
    void SetUp() override { RecordPagesBench::SetUp(); }
    void openWith(int trackX = kValueX) {
        startRecords(trackX);
        setStatistics();
        open(EMMS_TOURNAMENT_RECORD);
    }
    virtual void setStatistics() {}
    TournamentRecordMenu* statsPage() const { return page<TournamentRecordMenu>(EMMS_TOURNAMENT_RECORD); }
    XGUI::UIStatic* label(const char* name) const {
        return dynamic_cast<XGUI::UIStatic*>(statsPage()->GetDialog()->GetControl(name));
    }
    std::vector<std::string> values() const {
        std::vector<std::string> out;
        for (const char* name : kValueNames) out.push_back(label(name)->GetText());
        return out;
    }
    // Track 9 raced once, most played; driver 5 three races, most played.
    void playedProfile() {
        tracks().track[9].neverRaced = 0;
        tracks().track[9].races = 1;
        stats().value<int32_t>(PlayerStatistic::MOST_RACED_TRACK) = 9;
        stats().value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER) = 5;
        stats().value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished[5] = 3;
        stats().value<int32_t>(PlayerStatistic::LONGEST_CA_RUN) = 17;
    }
};

TEST_F(StatisticsPageTest, ANewProfileShowsZeroTimeNoneNoneAndZero) {
    openWith();
    EXPECT_EQ(values(), (Names{"00:00:00", "None", "None", "0"}));
    // Titles and values in the rows' style.
    XGUI::UIStatic* title = label("mostplayedrace");
    EXPECT_EQ(title->GetText(), "Most Played Track");
    EXPECT_EQ(title->getFontId(), 27u);
    EXPECT_EQ(label("mostplayedrace_label")->getFontId(), 27u);
    EXPECT_EQ(statsPage()->GetMostPlayedTrack(), -1);
    EXPECT_EQ(statsPage()->GetMostPlayedDriver(), -1);
}

TEST_F(StatisticsPageTest, APlayedProfileShowsTheBackwardsTrackTheDriverAndTheRun) {
    startRecords();
    playedProfile();
    open(EMMS_TOURNAMENT_RECORD);
    EXPECT_EQ(values(), (Names{"00:00:00", "Medusa Meadows - Backwards!", "Quorinzog", "17"}));
}

// A stored favourite with no finished race behind it is none.
TEST_F(StatisticsPageTest, AStoredDriverWithoutRacesAndATrackWithAnEmptyEntryShowNone) {
    startRecords();
    playedProfile();
    stats().value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished[5] = 0;
    tracks().track[9].neverRaced = 1;
    open(EMMS_TOURNAMENT_RECORD);
    EXPECT_EQ(values()[1], "None");
    EXPECT_EQ(values()[2], "None");
}

struct TimeCase {
    int32_t raw;  // fx32 seconds
    const char* text;
};

class PlayTimeTest : public StatisticsPageTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(PlayTimeTest, ThePlayTimeShowsAsHoursMinutesSecondsWithoutABoundOnTheHours) {
    startRecords();
    stats().value<int32_t>(PlayerStatistic::PLAY_TIME) = GetParam().raw;
    open(EMMS_TOURNAMENT_RECORD);
    EXPECT_EQ(values()[0], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, PlayTimeTest,
                         ::testing::Values(TimeCase{15259648, "01:02:05"},     // 3725.5 s
                                           TimeCase{1474560000, "100:00:00"},  // 360000 s
                                           TimeCase{4095, "00:00:00"},         // just under a second
                                           TimeCase{245760, "00:01:00"}));     // 60 s

// Past 4096 s a float no longer holds every fx32 time: 4096.9998 s and
// 360000.9998 s still read their own second, not the next.
INSTANTIATE_TEST_SUITE_P(PastAFloatsMantissa, PlayTimeTest,
                         ::testing::Values(TimeCase{16781311, "01:08:16"}, TimeCase{1474564095, "100:00:00"},
                                           TimeCase{2147483647, "145:38:07"}));

TEST(RecordTimeTextTest, FollowsThePagesRule) {
    for (const auto& c : qzk_test::kTimeTextCases) {
        char text[32];
        record_rows::ConvertToTimeStr(c.raw, text, sizeof text);
        EXPECT_STREQ(text, c.paddedHours) << c.raw;
    }
}

TEST(RecordTimeTextTest, TheTextIsCutToTheBufferItIsGiven) {
    char small[6];
    record_rows::ConvertToTimeStr(1474560000, small, sizeof small);
    EXPECT_STREQ(small, "100:0");
    char big[32];
    std::memset(big, 'x', sizeof big);
    record_rows::ConvertToTimeStr(15259648, big, sizeof big);
    EXPECT_STREQ(big, "01:02:05");
}

struct WidenCase {
    int labelX;
    int track;
    int x, width;  // the track label afterwards
};

class TrackNameWidthTest : public StatisticsPageTest, public ::testing::WithParamInterface<WidenCase> {};

// "Medusa Meadows": 13 glyphs and a space, 180 pixels; "Seagrass Grove"
// likewise; "None" 52 (fits).
TEST_P(TrackNameWidthTest, ANameWiderThanItsLabelWidensItLeftwardsToNoLessThanTen) {
    const WidenCase& c = GetParam();
    startRecords(c.labelX);
    if (c.track >= 0) {
        tracks().track[c.track].neverRaced = 0;
        stats().value<int32_t>(PlayerStatistic::MOST_RACED_TRACK) = c.track;
    }
    open(EMMS_TOURNAMENT_RECORD);
    XGUI::UIStatic* value = label("mostplayedrace_label");
    EXPECT_EQ(value->GetPosX(), c.x);
    EXPECT_EQ(value->GetWidth(), c.width);
    EXPECT_EQ(value->getBoundingBox().left, c.x);
}

INSTANTIATE_TEST_SUITE_P(Names, TrackNameWidthTest,
                         ::testing::Values(WidenCase{150, 1, 80, 190}, WidenCase{50, 1, 10, 190},
                                           WidenCase{150, -1, 150, 100}, WidenCase{90, 2, 20, 190}));

// The interface sound starts at once, the row voice's first line at the
// audio device's next step.
TEST_F(StatisticsPageTest, TouchingTheTrackRowPlaysUiMoveOneAndSaysTitleTrackAndBackwards) {
    startRecords();
    playedProfile();
    open(EMMS_TOURNAMENT_RECORD);
    tap(kTitleX + 10, kRowTop + kRowStep + 5);
    speakOut();
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_MostPlayedTrack_1", "h_BN_MedusaMeadows_5", "h_BN_Backwards_5"}));
    // Touched again, now focused, the release inside is a click: "ui_select", nothing opens.
    Platform::Audio::clearLog();
    tap(kTitleX + 10, kRowTop + kRowStep + 5);
    speakOut();
    EXPECT_EQ(sounds(),
              (Names{"ui_move_1", "ui_select", "h_BN_MostPlayedTrack_1", "h_BN_MedusaMeadows_5", "h_BN_Backwards_5"}));
    EXPECT_EQ(stack().back(), "TournamentRecordMenu");
}

TEST_F(StatisticsPageTest, TheCharacterRowSaysTheDriversNameAndTheOthersTheirTitleOnly) {
    startRecords();
    playedProfile();
    open(EMMS_TOURNAMENT_RECORD);
    key(kDown);  // row 0 to row 1
    key(kDown);  // to row 2
    speakOut();
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_MostPlayedTrack_1", "ui_move_1", "h_BN_MostPlayedCharacter_1",
                               "h_BN_Quorinzog_5"}));
    Platform::Audio::clearLog();
    key(kDown);  // to row 3
    speakOut();
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_MostCorrectAnswersInARow_1"}));
}

TEST_F(StatisticsPageTest, DownFromTheLastRowSpeaksTheFirstAndUpFromTheFirstTheLast) {
    openWith();
    key(kUp);
    EXPECT_EQ(focused(), "mostcasinarow");
    speakOut();
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_MostCorrectAnswersInARow_1"}));
    Platform::Audio::clearLog();
    key(kDown);
    EXPECT_EQ(focused(), "totalplaytime");
    speakOut();
    EXPECT_EQ(sounds(), (Names{"ui_move_1", "h_BN_TotalPlayTime_1"}));
}

// A new row voice stops the one still speaking.
TEST_F(StatisticsPageTest, ANewRowVoiceCutsThePreviousOne) {
    startRecords();
    playedProfile();
    open(EMMS_TOURNAMENT_RECORD);
    key(kDown);
    const int first = statsPage()->GetVoiceSequence();
    key(kDown);
    EXPECT_NE(statsPage()->GetVoiceSequence(), first);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(first));
    speakOut();
    EXPECT_EQ(startCount("h_BN_MedusaMeadows_5"), 0);
}

TEST_F(StatisticsPageTest, EveryRowVoiceHidesOKUntilALinkHasTheFocus) {
    openWith();
    ASSERT_TRUE(statsPage()->GetOKButton()->isVisible());
    key(kDown);
    EXPECT_FALSE(statsPage()->GetOKButton()->isVisible());
    key(kDown);
    key(kDown);  // row 3
    frame();
    EXPECT_FALSE(statsPage()->GetOKButton()->isVisible());
    tap(kCupLinkX + 5, kLinkY + 5);  // the link takes the focus
    EXPECT_EQ(focused(), "cup_image");
    EXPECT_TRUE(statsPage()->GetOKButton()->isVisible());
}

struct LinkCase {
    int rights;  // right steps from the cup link
    const char* page;
};

class StatisticsLinkTest : public StatisticsPageTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StatisticsLinkTest, AOnALinkOpensItsRecordsPageWithUiSelect) {
    openWith();
    key(kUp);  // row 3
    key(kDown);
    key(kUp);
    tap(kCupLinkX + 5, kLinkY + 5);
    for (int i = 0; i < GetParam().rights; ++i) key(kRight);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TournamentRecordMenu", GetParam().page}));
    EXPECT_EQ(startCount("ui_select"), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, StatisticsLinkTest,
                         ::testing::Values(LinkCase{0, "TournamentCupRecordMenu"}, LinkCase{1, "RaceRecordMenu"}));

TEST_F(StatisticsPageTest, AOnARowTitleClicksUiSelectAndOpensNothingTheHintKeyIsInvalid) {
    openWith();
    key(kA);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "TournamentRecordMenu"}));
    EXPECT_EQ(sounds(), Names{"ui_select"});
    Platform::Audio::clearLog();
    key(kHint);
    EXPECT_EQ(sounds(), Names{"ui_invalid"});
}

TEST_F(StatisticsPageTest, BLeavesWithUiCancel) {
    openWith();
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
}

}  // namespace
}  // namespace menu_test
