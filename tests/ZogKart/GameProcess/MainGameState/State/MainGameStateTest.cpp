// The main game state: the menu information before any menu, the scene
// table made afresh on each entry and freed on exit, the id checks of the
// table, race points and tournament index, the learning log of the play mode
// and track, the developer land's push, the voice lines it needs at
// construction.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "General/BaseFramework/DataStreamShell.h"
#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TMRaceEndOption.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentTotalEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/ControlScreen.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/TrackViewerScene.h"
#include "ZogKart/Race/TutorialOverlays.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace {

using menu_test::kFrame;

// Builds the menu bench and then routes the game services' logging into log, so each test can read
// the calls its states make. TearDown loads an empty configuration, so a developer land switch set
// in one test cannot reach the next.
class MainGameStateTest : public menu_test::MenuStateBench {
protected:
    void SetUp() override {
        MenuStateBench::SetUp();
        build();
        GetGameServices().logging = &log;
    }
    void TearDown() override {
        // The program's configuration goes back to an empty tree.
        useConfiguration("");
        MenuStateBench::TearDown();
    }
    // Loads the program's configuration with the developer land's node
    // holding properties (empty: no node).
    void useConfiguration(const std::string& properties) {
        // The node path Levels then DeveloperLand matches the "Levels.DeveloperLand.Enable" key.
        // With empty properties the file is just the bare GameConfig element.
        std::string xml = "<GameConfig>";
        if (!properties.empty())
            xml +=
                "<Node name=\"Levels\" nodeType=\"childNode\"><Node name=\"DeveloperLand\" nodeType=\"childNode\">"
                "<Properties nodeType=\"nodeProperty\">" +
                properties + "</Properties></Node></Node>";
        xml += "</GameConfig>";
        // The file is written into the bench's folder and loaded from there, and the loader's
        // printed output is captured.
        ASSERT_TRUE(qzk_test::writeFile(folder->file("GameConfig.xml"), xml));
        qzk_test::captureStdout([&] { GetGlobalConfig()->loadFromXMLFile(folder->file("GameConfig.xml").c_str()); });
    }
    // The calls logged from index from on that start with prefix.
    std::vector<std::string> logged(const char* prefix, size_t from = 0) const {
        std::vector<std::string> out;
        // rfind(prefix, 0) == 0 is a starts-with test. Starting at from lets a step skip what was
        // logged before it, e.g. before = log.calls().size() taken just ahead of SetPlayMode.
        for (size_t i = from; i < log.calls().size(); ++i)
            if (log.calls()[i].rfind(prefix, 0) == 0) out.push_back(log.calls()[i]);
        return out;
    }
    // Every logging call the states make, as one string each, in the order made.
    RecordingLogging log;
};

TEST_F(MainGameStateTest, BeforeAnyMenuTheChoiceIsTrackZeroCupZeroForwardAndUndefined) {
    // Constructed with no menu run: the menu info holds its initial choice and every standing slot
    // has its own standing object.
    MainGameState game;
    const MenuInfo& info = *game.GetMenuInfo();
    EXPECT_EQ(info.mTrackId, 0);
    EXPECT_EQ(info.mCup, 0);
    EXPECT_EQ(info.mReverse, False);
    EXPECT_EQ(info.mPlayMode, QTR_UNDEFINED);
    EXPECT_EQ(game.GetTournamentTrackIndex(), 0);
    for (int slot = 0; slot < MenuInfo::kStandingCount; ++slot) {
        EXPECT_EQ(info.mRacePoints[slot], 0) << slot;
        ASSERT_NE(info.mStandings[slot], nullptr) << slot;
        // Checking against every earlier slot proves that no two slots share a standing object.
        for (int other = 0; other < slot; ++other) EXPECT_NE(info.mStandings[slot], info.mStandings[other]);
        EXPECT_EQ(info.mStandings[slot]->mPoints, 0) << slot;
        EXPECT_EQ(info.mStandings[slot]->mStanding, 0) << slot;
        EXPECT_EQ(info.mStandings[slot]->mMoveKind, 1) << slot;  // "stays"
    }
    // Nothing is logged before a menu chooses.
    EXPECT_TRUE(logged("Game").empty());
}

// The made scenes by id; every other id stays empty.
bool made(int id) {
    // The 18 ids that entering fills. The table test checks that exactly these are non-null below
    // EMGS_COUNT, which leaves 0, 5, 7 and 8 as the empty ones.
    for (int m :
         {EMGS_MAIN_GAME, EMGS_TRACK_VIEWER, EMGS_KART_VIEWER, EMGS_PVS_COMPUTER, EMGS_PAUSE,
          EMGS_RESULT_AFTER_QUICK_RACE, EMGS_QUICK_RACE_RESULT, EMGS_STAGING_LIGHT, EMGS_CONTROLS, EMGS_LEVEL_UP,
          EMGS_QP_RACE_END_OPTION, EMGS_TM_RACE_END_OPTION, EMGS_TOURNAMENT_RACE_END, EMGS_TOURNAMENT_TOTAL_END,
          EMGS_TOURNAMENT_WINNER, EMGS_TUTORIAL_JELLYFISH, EMGS_TUTORIAL_POWERUP, EMGS_TUTORIAL_WORD_BUILDER})
        if (m == id) return true;
    return false;
}

// Two passes of enter and exit on one state. Each pass must start with an empty table, and must go
// up by exactly one live main game scene on entry and back to the baseline on exit. The second
// pass therefore shows the table is made again, not kept from the first.
TEST_F(MainGameStateTest, EachEntryMakesAFreshTableAndTheExitFreesIt) {
    MainGameState game;
    // Counted after construction, so only scenes made by EnterState move it.
    const int baseline = MainGameScene::mTypeInfo.getLiveCount();
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        for (int id = 0; id < EMGS_COUNT; ++id) EXPECT_EQ(game.GetStaticScene(id), nullptr) << id;
        game.EnterState();
        EXPECT_EQ(MainGameScene::mTypeInfo.getLiveCount(), baseline + 1);
        EXPECT_NE(dynamic_cast<MainGameScene*>(game.GetStaticScene(EMGS_MAIN_GAME)), nullptr);
        EXPECT_NE(dynamic_cast<InGamePauseMenu*>(game.GetStaticScene(EMGS_PAUSE)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::ResultScreenAfterQuickRace*>(game.GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE)),
                  nullptr);
        EXPECT_NE(dynamic_cast<XGUI::QuickRaceResultScreen*>(game.GetStaticScene(EMGS_QUICK_RACE_RESULT)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::QPRaceEndOption*>(game.GetStaticScene(EMGS_QP_RACE_END_OPTION)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::TMRaceEndOption*>(game.GetStaticScene(EMGS_TM_RACE_END_OPTION)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::TournamentRaceEndScreen*>(game.GetStaticScene(EMGS_TOURNAMENT_RACE_END)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::TournamentTotalEndScreen*>(game.GetStaticScene(EMGS_TOURNAMENT_TOTAL_END)),
                  nullptr);
        EXPECT_NE(dynamic_cast<XGUI::TournamentWinnerScreen*>(game.GetStaticScene(EMGS_TOURNAMENT_WINNER)), nullptr);
        EXPECT_NE(dynamic_cast<StagingLight::StagingLightLauncherGadget*>(game.GetStaticScene(EMGS_STAGING_LIGHT)),
                  nullptr);
        EXPECT_NE(dynamic_cast<XGUI::ControlScreen*>(game.GetStaticScene(EMGS_CONTROLS)), nullptr);
        EXPECT_NE(dynamic_cast<XGUI::MenuLevelUp*>(game.GetStaticScene(EMGS_LEVEL_UP)), nullptr);
        EXPECT_NE(dynamic_cast<TrackViewerScene*>(game.GetStaticScene(EMGS_TRACK_VIEWER)), nullptr);
        EXPECT_NE(dynamic_cast<KartSceneViewer*>(game.GetStaticScene(EMGS_KART_VIEWER)), nullptr);
        EXPECT_NE(dynamic_cast<PVSComputerScene*>(game.GetStaticScene(EMGS_PVS_COMPUTER)), nullptr);
        // The overlays as the race modes reach them.
        EXPECT_NE(dynamic_cast<JellyFishTutorialOverlay*>(game.GetStaticScene(EMGS_TUTORIAL_JELLYFISH)), nullptr);
        // The power-up overlay has no type of its own; its overlay kind tells it apart.
        auto* powerup = dynamic_cast<TutorialOverlay*>(game.GetStaticScene(EMGS_TUTORIAL_POWERUP));
        ASSERT_NE(powerup, nullptr);
        EXPECT_EQ(powerup->overlayKind(), TutorialOverlay::KIND_POWERUP);
        EXPECT_NE(dynamic_cast<TutorialWordBuilderScene*>(game.GetStaticScene(EMGS_TUTORIAL_WORD_BUILDER)), nullptr);
        for (int id = 0; id < EMGS_COUNT; ++id) EXPECT_EQ(game.GetStaticScene(id) != nullptr, made(id)) << id;
        // Only the main game scene is pushed (here it finds no race to set up).
        qzk_test::captureStdout([&] { game.Update(Fixed::fromRaw(kFrame)); });
        ASSERT_EQ(game.GetSceneStack().size(), 1u);
        EXPECT_EQ(game.GetSceneStack().front().scene, game.GetStaticScene(EMGS_MAIN_GAME));
        EXPECT_EQ(game.GetSceneStack().front().action, RA_UPDATE_RENDER);
        qzk_test::captureStdout([&] { game.ExitState(); });
        EXPECT_EQ(MainGameScene::mTypeInfo.getLiveCount(), baseline);
        for (int id = 0; id < EMGS_COUNT; ++id) EXPECT_EQ(game.GetStaticScene(id), nullptr) << id;
    }
}

// 0, 5, 7 and 8 lie inside the table but are never made. -1, 22, INT_MAX and INT_MIN lie outside
// it: GetStaticScene traces them with the 0..21 range and returns null. In both cases PushScene
// refuses with the null-scene trace.
TEST_F(MainGameStateTest, EmptyEntriesAndIdsOutsideTheTableAreRefusedWithATrace) {
    MainGameState game;
    game.EnterState();
    for (int id : {0, 5, 7, 8}) {
        SCOPED_TRACE(id);
        bool pushed = true;
        const std::string out =
            qzk_test::captureStdout([&] { pushed = game.PushScene(id, RA_NONE, nullptr, nullptr); });
        EXPECT_FALSE(pushed);
        EXPECT_NE(out.find("GameState::PushScene failed : new scene is NULL!"), std::string::npos) << out;
    }
    for (int id : {-1, 22, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        IScene* scene = game.GetStaticScene(EMGS_MAIN_GAME);  // anything but null
        std::string out = qzk_test::captureStdout([&] { scene = game.GetStaticScene(id); });
        EXPECT_EQ(scene, nullptr);
        EXPECT_NE(out.find("MainGameState: scene id " + std::to_string(id) + " is not 0..21"), std::string::npos)
            << out;
        bool pushed = true;
        // The out-of-range id reaches PushScene as a null scene, so the refusal is the same trace
        // as for an empty entry.
        out = qzk_test::captureStdout([&] { pushed = game.PushScene(id, RA_NONE, nullptr, nullptr); });
        EXPECT_FALSE(pushed);
        EXPECT_NE(out.find("GameState::PushScene failed : new scene is NULL!"), std::string::npos) << out;
    }
    game.ExitState();
}

TEST_F(MainGameStateTest, RacePointsTakeSlotsZeroToFiveAndTheTournamentResetKeepsTheStandings) {
    MainGameState game;
    const struct {
        int slot;
        bool stored;
    } cases[] = {{0, true}, {5, true}, {-1, false}, {6, false}, {INT_MIN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Starts as the opposite of the expected result, so a call that never assigns fails the
        // check.
        bool stored = !c.stored;
        // Each slot stores 40 plus its number, e.g. slot 5 stores 45, so a value written to the
        // wrong slot would show. Refused slots print a trace containing "race point slot".
        const std::string out = qzk_test::captureStdout([&] { stored = game.SetRacePoint(40 + c.slot, c.slot); });
        EXPECT_EQ(stored, c.stored);
        if (c.stored) EXPECT_EQ(game.GetMenuInfo()->mRacePoints[c.slot], 40 + c.slot);
        else EXPECT_NE(out.find("race point slot"), std::string::npos) << out;
    }
    game.IncreaseTournamentTrackIndex();
    game.IncreaseTournamentTrackIndex();
    EXPECT_EQ(game.GetTournamentTrackIndex(), 2);
    // Standing 3's points and the cup are changed before the reset to show what it leaves alone.
    // The reset zeroes the tournament index and every race point, but standing 3 keeps 23 and the
    // cup stays 4.
    game.GetMenuInfo()->mStandings[3]->mPoints = 23;
    game.SetTrackCup(4);
    game.ResetTournamentTrackIndex();
    EXPECT_EQ(game.GetTournamentTrackIndex(), 0);
    for (int slot = 0; slot < MenuInfo::kStandingCount; ++slot) EXPECT_EQ(game.GetMenuInfo()->mRacePoints[slot], 0);
    EXPECT_EQ(game.GetMenuInfo()->mStandings[3]->mPoints, 23);
    EXPECT_EQ(game.GetMenuInfo()->mCup, 4);
}

// Setting the mode logs one GameStart line, TM for a tournament and QP for a quick race. Setting
// the track logs its area's GameAreaStart.
TEST_F(MainGameStateTest, ThePlayModeLogsItsGameStartAndTheTrackItsAreaStart) {
    MainGameState game;
    const struct {
        QuickOrTournamentRace mode;
        const char* logged;
    } modes[] = {{QTR_TOURNAMENT, "GameStart id: TM"}, {QTR_QUICK_RACE, "GameStart id: QP"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.logged);
        const size_t before = log.calls().size();
        game.SetPlayMode(m.mode);
        EXPECT_EQ(game.GetMenuInfo()->mPlayMode, m.mode);
        // The prefix "Game" would also match a GameAreaStart line, so exactly one match shows that
        // setting the mode logs no area start.
        EXPECT_EQ(logged("Game", before), std::vector<std::string>{m.logged});
    }
    qzk_test::Services logic;
    // Creates the game logic data for this scope; its race settings are where SetTrack's track is
    // checked below.
    logic.gameLogicData();
    const size_t before = log.calls().size();
    game.SetTrack(3);
    EXPECT_EQ(game.GetMenuInfo()->mTrackId, 3);
    EXPECT_EQ(GameLogicData::sm_instance->getRaceSettings().mTrackId, 3);
    // The track is chosen before any race exists: its area is the quick
    // race's area of track 3 (21), not the no-area 0.
    EXPECT_EQ(logged("GameAreaStart", before), std::vector<std::string>{"GameAreaStart id: 21"});
}

// With "Levels.DeveloperLand.Enable" true the main game scene's push carries
// the location -4; its scene and action are those of every other entry.
TEST_F(MainGameStateTest, TheDeveloperLandSwitchAddsItsLocationToTheSamePush) {
    // No node, Enable false, Enable true: only true changes the pushed location, from 0 to -4.
    const struct {
        const char* what;
        std::string properties;
        int32_t location;
    } cases[] = {{"absent", "", 0},
                 {"false", "<Property name=\"Enable\" type=\"bool\" value=\"false\"/>", 0},
                 {"true", "<Property name=\"Enable\" type=\"bool\" value=\"true\"/>", -4}};
    // One state for all three cases, constructed before any configuration is loaded. Each case
    // loads its configuration first, so the switch is read at entry or at the push, not at
    // construction.
    MainGameState game;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useConfiguration(c.properties);
        game.EnterState();
        qzk_test::captureStdout([&] { game.Update(Fixed::fromRaw(kFrame)); });
        ASSERT_EQ(game.GetSceneStack().size(), 1u);
        const SceneCue& cue = game.GetSceneStack().front();
        EXPECT_EQ(cue.scene, game.GetStaticScene(EMGS_MAIN_GAME));
        int32_t location = 1;
        // The first four bytes of the cue's params are copied out as an int32; memcpy needs no
        // alignment of params.
        std::memcpy(&location, cue.params, sizeof location);
        EXPECT_EQ(location, c.location);
        qzk_test::captureStdout([&] { game.ExitState(); });
    }
}

// The voice lines are the one thing the state cannot start without.
TEST_F(MainGameStateTest, WithoutItsVoiceLinesTheStateStopsTheProgram) {
    // With no misc archive the constructor cannot load the track preview's voice settings.
    GetGameServices().miscArchive = nullptr;
    // EXPECT_DEATH runs the construction in a child process and matches the fatal message printed
    // there.
    EXPECT_DEATH({ MainGameState game; }, "Can't load voice settings for TrackPreviewScreen");
}

}  // namespace
