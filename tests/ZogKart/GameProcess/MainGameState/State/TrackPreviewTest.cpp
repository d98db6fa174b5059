// The track preview page, scene 23 of the main menu state, over a main game
// state in slot 2: which track it shows (set, the menu's, or the cup's), the
// records and their driver icons, the lap hidden on jellyfish tracks, the
// picture on screen, the announcement, OK and back once per visit, back
// hidden outside quick races, and the track checked before any table is read.
#include <string>
#include <vector>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace {

using menu_test::kA;
using menu_test::kB;
using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::TrackPreviewScreen;

// The colour of track shape picture n (1..8).
Rgba shapeColour(int n) { return Rgba{uint8_t(20 * n), uint8_t(200 - 20 * n), 90, 255}; }

class TrackPreviewTest : public menu_test::MenuStateBench {
protected:
    void SetUp() override {
        MenuStateBench::SetUp();
        // Track 0 speaks two lines, every other track one; comments and
        // runs of empty lines between the blocks.
        std::string voice = "# the preview's lines\ntp_0a\n# second line\ntp_0b\n\n\n";
        for (int t = 1; t < 17; ++t) voice += "tp_" + std::to_string(t) + "\n\n# next\n";
        extraMiscFiles.push_back({"TrackPreviewVoice", voice});
        extraCues = {{"tp_0a", 2.0}, {"tp_0b", 1.0}};
        for (int t = 1; t < 17; ++t) extraCues.push_back({"tp_" + std::to_string(t), 0.5});
        for (int n = 1; n <= 8; ++n) {
            const std::string name =
                n == 1 ? "UITexture/pre_race_preview_sd1.tga"
                       : "UITextureOutOfPage/track_preview/pre_race_preview_sd" + std::to_string(n) + ".tga";
            extraUiFiles.push_back({name, picfix::solidTga(8, 8, shapeColour(n))});
        }
        for (int d = 0; d < 7; ++d)
            extraUiFiles.push_back({std::string(d == 5 ? "UITexture/" : "UITextureOutOfPage/character_bubble_icons/") +
                                        "bubble_icon_" + std::to_string(d) + ".tga",
                                    picfix::solidTga(4, 4, Rgba{10, 10, uint8_t(30 * d), 255})});
        build();
        MainMenuState::FirstTime = false;
        TrackPreviewScreen::sVoiceSettings.clear();
        game = std::make_unique<MainGameState>();  // loads the voice table
        slots[1] = state.get();
        slots[2] = game.get();
        GameStateSlots::Register(slots, 3, &manager);
        enter();
    }
    void TearDown() override {
        GameStateSlots::Withdraw(slots);
        state->ExitState();
        game.reset();
        MenuStateBench::TearDown();
    }
    TrackPreviewScreen* page() const {
        return static_cast<TrackPreviewScreen*>(state->GetMenuScene(EMMS_TRACK_PREVIEW));
    }
    // The menu's choice, then the page pushed (with track, or -1: none set).
    void open(QuickOrTournamentRace mode, int track) {
        game->SetPlayMode(mode);
        if (track >= 0) page()->SetTrackId(track);
        ASSERT_TRUE(state->PushScene(EMMS_TRACK_PREVIEW, RA_NONE, nullptr, nullptr));
        frame();
        ASSERT_EQ(stack().back(), "TrackPreviewScreen");
    }
    XGUI::UIControl* control(const char* name) const { return page()->GetDialog()->GetControl(name); }
    std::string text(const char* name) const { return static_cast<XGUI::UIStatic*>(control(name))->GetText(); }
    bool shown(const char* name) const { return control(name)->isVisible(); }
    std::string picture(const char* name) const {
        return static_cast<XGUI::UIImage*>(control(name))->GetImageData().path();
    }
    TrackRecord& record(int track) {
        return profile->getRecord<PlayerStatistic>()->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
    }

    GameManager manager;
    std::unique_ptr<MainGameState> game;
    // The menu state in slot 1, the main game state in slot 2.
    GameState* slots[3] = {nullptr, nullptr, nullptr};
};

using PreviewTest = TrackPreviewTest;

TEST_F(PreviewTest, ARecordShowsBothTimesAndTheirDriversAnUnplayedTrackNoneAndNoIcons) {
    record(3) = TrackRecord{};
    record(3).neverRaced = 0;
    record(3).bestRaceTime = static_cast<int32_t>(125.9 * 4096);  // 2:05
    record(3).bestLapTime = 41 * 4096 + 4095;                     // 0:41
    record(3).bestRaceDriver = 5;
    record(3).bestLapDriver = 2;
    open(QTR_QUICK_RACE, 3);
    EXPECT_EQ(text("best_time"), "2:05");
    EXPECT_EQ(text("best_lap"), "0:41");
    EXPECT_EQ(picture("best_time_player"), "UITexture/bubble_icon_5");
    EXPECT_EQ(picture("best_lap_player"), "UITextureOutOfPage/character_bubble_icons/bubble_icon_2");
    for (const char* name : {"best_time_player", "best_lap_player", "best_lap", "best_lap_image", "btn_back"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(text("track_name"), EachTrackNames[3]);
    auto* name = static_cast<XGUI::UIStatic*>(control("track_name"));
    EXPECT_EQ(name->getFontId(), 21u);
    EXPECT_EQ(name->textColor().normal, 0xFF10FFFFu);
    EXPECT_EQ(name->traceColor().normal, 0xFF8B1A64u);
    for (const char* time : {"best_time", "best_lap"})
        EXPECT_EQ(static_cast<XGUI::UIStatic*>(control(time))->getFontId(), 27u) << time;
    EXPECT_EQ(picture("track_shape"), "UITextureOutOfPage/track_preview/pre_race_preview_sd2");
    // On screen: the fourth track's shape picture (number 2).
    state->Render();
    EXPECT_EQ(qzk_test::readPixel(menu_test::kPreviewPictureX + 32, menu_test::kPreviewPictureY + 32), shapeColour(2));

    press(kB);
    frame();
    record(5) = TrackRecord{};  // never raced
    open(QTR_QUICK_RACE, 5);
    EXPECT_EQ(text("best_time"), "__:__");
    EXPECT_EQ(text("best_lap"), "__:__");
    EXPECT_FALSE(shown("best_time_player"));
    EXPECT_FALSE(shown("best_lap_player"));
    EXPECT_TRUE(shown("best_lap"));
}

// Tracks 1, 4, 9 and 12 race jellyfish: no lap, only the race time.
TEST_F(PreviewTest, JellyfishTracksHideTheLap) {
    for (int track : {0, 1, 4, 8, 9, 12, 15}) {
        SCOPED_TRACE(track);
        const bool jellyfish = track == 1 || track == 4 || track == 9 || track == 12;
        record(track) = TrackRecord{};
        record(track).neverRaced = track % 2;
        record(track).bestRaceTime = 60 * 4096;
        record(track).bestLapTime = 20 * 4096;
        open(QTR_QUICK_RACE, track);
        EXPECT_EQ(shown("best_lap"), !jellyfish);
        EXPECT_EQ(shown("best_lap_image"), !jellyfish);
        EXPECT_EQ(shown("best_lap_player"), !jellyfish && track % 2 == 0);
        EXPECT_EQ(text("best_time"), track % 2 == 0 ? "1:00" : "__:__");
        EXPECT_EQ(text("best_lap"), jellyfish ? "" : track % 2 == 0 ? "0:20" : "__:__");
        press(kB);
        frame();
        ASSERT_EQ(stack(), Names{"MainMenuScene"});
    }
}

// A raced track whose best time or best lap is 0 (a race ended before the
// player drove that far) shows that one as none, without its driver's icon.
TEST_F(PreviewTest, ABestOfZeroOnARacedTrackShowsAsNone) {
    struct Case {
        int track;
        int32_t race, lap;
        const char *raceText, *lapText;
        bool raceIcon, lapIcon;
    } cases[] = {
        {1, 0, 0, "__:__", "", false, false},  // jellyfish: no lap line
        {3, 0, 0, "__:__", "__:__", false, false},
        {3, 0, 41 * 4096, "__:__", "0:41", false, true},
        {3, 95 * 4096, 0, "1:35", "__:__", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.track) + " " + std::to_string(c.race) + " " + std::to_string(c.lap));
        record(c.track) = TrackRecord{};
        record(c.track).neverRaced = 0;
        record(c.track).races = 1;
        record(c.track).bestRaceTime = c.race;
        record(c.track).bestLapTime = c.lap;
        record(c.track).bestRaceDriver = 5;
        record(c.track).bestLapDriver = 2;
        open(QTR_QUICK_RACE, c.track);
        EXPECT_EQ(text("best_time"), c.raceText);
        EXPECT_EQ(text("best_lap"), c.lapText);
        EXPECT_EQ(shown("best_time_player"), c.raceIcon);
        EXPECT_EQ(shown("best_lap_player"), c.lapIcon);
        press(kB);
        frame();
        ASSERT_EQ(stack(), Names{"MainMenuScene"});
    }
}

// Without a set track: the menu's track in a quick race; the cup's track of
// the current race otherwise, where back is hidden and B does nothing.
TEST_F(PreviewTest, WithoutASetTrackAQuickRaceShowsTheMenusTrackACupItsRacesTrack) {
    game->SetTrack(6);
    open(QTR_QUICK_RACE, -1);
    EXPECT_EQ(page()->GetTrackId(), 6);
    EXPECT_TRUE(page()->IsBackAllowed());
    press(kB);
    frame();
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(page()->GetTrackId(), -1);  // forgotten on exit

    game->SetTrackCup(0);
    game->ResetTournamentTrackIndex();
    game->IncreaseTournamentTrackIndex();
    open(QTR_TOURNAMENT, -1);
    EXPECT_EQ(page()->GetTrackId(), 2);  // cup 0's second race
    EXPECT_EQ(picture("track_shape"), "UITextureOutOfPage/track_preview/pre_race_preview_sd4");
    EXPECT_FALSE(page()->IsBackAllowed());
    EXPECT_FALSE(shown("btn_back"));
    const int cancels = startCount("ui_cancel");
    press(kB);
    frames(3);
    EXPECT_EQ(stack().back(), "TrackPreviewScreen");
    EXPECT_EQ(startCount("ui_cancel"), cancels);
    // A set track in a tournament keeps back hidden too.
    state->ExitState();
    enter();
    open(QTR_TOURNAMENT, 7);
    EXPECT_EQ(page()->GetTrackId(), 7);
    EXPECT_FALSE(shown("btn_back"));
}

// The announcement is the track's block in order; OK stops it at once,
// says "ui_select", gives the track to the main game state, launches it and
// stops the menu music.
TEST_F(PreviewTest, OkStopsTheAnnouncementSelectsTheTrackLaunchesAndStopsTheMenuMusic) {
    ASSERT_TRUE(cuePlaying("QLM_MainMenu"));
    open(QTR_QUICK_RACE, 0);
    frames(40);  // into the first line
    EXPECT_TRUE(cuePlaying("tp_0a"));
    EXPECT_EQ(startCount("tp_0b"), 0);
    frames(120);  // the first line (2 s) has ended, the second plays
    EXPECT_FALSE(cuePlaying("tp_0a"));
    EXPECT_TRUE(cuePlaying("tp_0b"));
    const int selects = startCount("ui_select");
    press(kA);
    frames(2);
    EXPECT_FALSE(cuePlaying("tp_0b"));
    EXPECT_FALSE(cuePlaying("QLM_MainMenu"));
    EXPECT_EQ(startCount("ui_select"), selects + 1);
    EXPECT_EQ(game->GetMenuInfo()->mTrackId, 0);
    EXPECT_EQ(manager.GetPendingState(), game.get());
}

// Buttons that carry A and B as their own keys raise their events as well
// as the keys: OK still launches once, and back pops only the page.
TEST_F(PreviewTest, OkAndBackActOncePerVisitEvenWithKeyedButtons) {
    open(QTR_QUICK_RACE, 2);
    control("btn_ok")->shortcutKey() = kA;
    control("btn_back")->shortcutKey() = kB;
    const int selects = startCount("ui_select");
    const int cancels = startCount("ui_cancel");
    press(kB);
    press(kA);
    frames(2);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), cancels + 1);
    EXPECT_EQ(startCount("ui_select"), selects);
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    // A new visit acts again: A with its keyed button launches once.
    open(QTR_QUICK_RACE, 2);
    control("btn_ok")->shortcutKey() = kA;
    press(kA);
    press(kA);
    frames(2);
    EXPECT_EQ(startCount("ui_select"), selects + 1);
    EXPECT_EQ(manager.GetPendingState(), game.get());
    EXPECT_EQ(stack().back(), "TrackPreviewScreen");  // the switch happens in the game manager's next update
}

// A track without a block of lines stops the program before any table is
// read with it.
TEST_F(PreviewTest, ATrackBeyondTheVoiceTableStopsBeforeAnyTableIsRead) {
    for (int track : {17, 40, 1 << 20}) {
        SCOPED_TRACE(track);
        EXPECT_DEATH(open(QTR_QUICK_RACE, track), "mTrackId < \\(int\\)sVoiceSettings.size\\(\\)");
    }
}

TEST(TrackPreviewTime, FormatsWholeSecondsAsMinutesAndSeconds) {
    const struct {
        long time;
        const char* text;
    } cases[] = {{0, "0:00"},
                 {4095, "0:00"},
                 {static_cast<long>(125.9 * 4096), "2:05"},
                 {59 * 4096 + 4095, "0:59"},
                 {3600 * 4096, "60:00"},
                 {600 * 4096 + 1, "10:00"}};
    for (const auto& c : cases) {
        char buffer[32] = {};
        TrackPreviewScreen::ConvertToTimeStr(c.time, buffer);
        EXPECT_STREQ(buffer, c.text) << c.time;
    }
}

TEST(TrackPreviewTime, FollowsThePagesRule) {
    for (const auto& c : qzk_test::kTimeTextCases) {
        char buffer[16] = {};
        TrackPreviewScreen::ConvertToTimeStr(c.raw, buffer);
        EXPECT_STREQ(buffer, c.minutes) << c.raw;
    }
}

}  // namespace
