// The cup page: the four- and five-cup pages, cup voices, starting an open
// cup after "let's race", the locked cup's answer and shake, the newly
// unlocked states, the unlock show with its stars, and the page's answers
// to missing controls, a missing sprite and damaged or crowded cup states.
#include <memory>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "Platform/AudioMPI.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

const char kCupPrompt[] = "h_BN_ChooseACupToCompeteIn_5";
const Rgba kUnlockColour{250, 20, 20, 255};
const Rgba kStarColour{255, 255, 0, 255};
const Rgba kCupBackground{0, 0, 0, 255};
// The test sprites: the unlock animations last 0.5 s; the star 0.8 s with
// mark 3 at 0.4 s and mark 2 at 0.6 s (the last key frame only closes an
// animation); a star frame is 20 x 20 centred on its place.
constexpr int kStarSize = 20;

class CupPageTest : public MenuStateBench {
protected:
    // states: the five cup states of the profile before the page opens.
    void start(std::vector<int> states, bool sprites = true, bool open = true) {
        if (sprites) {
            putSprite("cup_unlock",
                      "animation 1 0 0.5 1\nkey 0 0 0 0\nkey 0 0 0 0.25\n"
                      "animation 2 0 0.5 1\nkey 0 0 0 0\nkey 0 0 0 0.25\n"
                      "animation 3 0 0.5 1\nkey 0 0 0 0\nkey 0 0 0 0.25\n"
                      "animation 4 0 0.5 1\nkey 0 0 0 0\nkey 0 0 0 0.25\n",
                      16, kUnlockColour);
            putSprite("star",
                      "animation shine 0 0.8 1\nkey 0 0 0 0\nkey 0 0 0 0.2\nkey 0 0 0 0.4 -1 -1 -1 -1 3\n"
                      "key 0 0 0 0.6 -1 -1 -1 -1 2\nkey 0 0 0 0.7\n",
                      kStarSize, kStarColour);
        }
        build();
        MainMenuState::FirstTime = false;
        slots[1] = state.get();
        gameState = std::make_unique<MainGameState>();
        slots[2] = gameState.get();
        GameStateSlots::Register(slots, 3, &manager);
        enter();
        frames(30);
        for (int cup = 0; cup < 5; ++cup) unlocks().TournamentCupInfo(cup) = states[cup];
        Platform::Audio::clearLog();
        if (open) openPage();
    }
    void openPage() {
        ASSERT_TRUE(state->PushScene(EMMS_TOURNAMENT_CUP, RA_NONE, nullptr, nullptr));
        frame();
        ASSERT_EQ(stack().back(), "TournamentCupScreen");
    }
    // A sprite of one flat frame (size x size) and the given animations,
    // made by the sprite tool into the bench's user-interface folder.
    void putSprite(const std::string& name, const std::string& animations, unsigned size, Rgba c) {
        const std::filesystem::path work = folder->path() / ("sprite_" + name);
        std::filesystem::create_directories(work);
        std::vector<uint8_t> rgba;
        for (unsigned p = 0; p < size * size; ++p) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        ASSERT_TRUE(spritefix::writePng((work / "f0.png").string(), size, size, rgba));
        ASSERT_TRUE(
            qzk_test::writeFile(work / "sprite.txt", "name " + name + "\nlayer L0\nframe f0.png\n" + animations));
        const std::filesystem::path out = folder->path() / "src" / "ui" / "UIAnimation" / name;
        ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote((work / "sprite.txt").string()) + " " +
                                                         qzk_test::shellQuote(out.string())),
                  0);
    }
    void TearDown() override {
        GameStateSlots::Withdraw(slots);
        gameState.reset();
        MenuStateBench::TearDown();
    }
    XGUI::TournamentCupScreen* page() const {
        return static_cast<XGUI::TournamentCupScreen*>(state->GetMenuScene(EMMS_TOURNAMENT_CUP));
    }
    XGUI::UIControl* control(const std::string& name) const { return page()->GetDialog()->GetControl(name.c_str()); }
    UnlockManager& unlocks() { return *profile->getRecord<UnlockManager>(); }
    MainGameState& game() { return *gameState; }
    void key(uint32_t k) {
        press(k);
        frame();
    }
    Rgba pixelAt(int x, int y) {
        qzk_test::clearScreen(kCupBackground);
        state->Render();
        return qzk_test::readPixel(x, y);
    }
    bool inputOn() const { return page()->GetDialog()->GetKeyInput() != 0; }

    GameManager manager;
    std::unique_ptr<MainGameState> gameState;
    GameState* slots[3] = {};
};

TEST_F(CupPageTest, WithCup4LockedTheFourCupPageIsUsed) {
    start({0, 1, 1, 1, 1});
    EXPECT_EQ(page()->GetPageFile(), XGUI::TournamentCupScreen::kFourPages);
    EXPECT_EQ(page()->GetCupCount(), 4);
    EXPECT_EQ(control("tournament_cup_4"), nullptr);
    for (int cup = 0; cup < 4; ++cup) EXPECT_NE(control("tournament_cup_" + std::to_string(cup)), nullptr) << cup;
}

TEST_F(CupPageTest, WithCup4OpenTheFiveCupPageIsUsed) {
    start({0, 1, 1, 1, 0});
    EXPECT_EQ(page()->GetPageFile(), XGUI::TournamentCupScreen::kFivePages);
    EXPECT_EQ(page()->GetCupCount(), 5);
}

// Entry speaks only the prompt (the focus is on cup 0, voiced already); a
// move stops the cup voice at once and the new cup speaks in the next frame.
TEST_F(CupPageTest, AMoveStopsTheCupVoiceAndTheNewOneSpeaksInTheNextFrame) {
    start({0, 0, 1, 1, 1});
    frames(2);
    Names voices;
    for (const std::string& cue : started())
        if (cue.rfind("h_", 0) == 0) voices.push_back(cue);
    EXPECT_EQ(voices, Names({kCupPrompt}));
    press(kRight);
    EXPECT_EQ(page()->GetSelectedCup(), 1);
    EXPECT_EQ(startCount("h_BN_TheDorvbyRocketCup_3"), 0);
    frame();
    EXPECT_EQ(startCount("h_BN_TheDorvbyRocketCup_3"), 1);
    EXPECT_EQ(startCount("kart_rev_01"), 1);  // an open cup's selection sound
    frames(2);
    ASSERT_TRUE(cuePlaying("h_BN_TheDorvbyRocketCup_3"));
    press(kLeft);
    EXPECT_EQ(startCount("h_BN_TheTambrelCup_3"), 0);
    frame();
    EXPECT_FALSE(cuePlaying("h_BN_TheDorvbyRocketCup_3"));
    EXPECT_EQ(startCount("h_BN_TheTambrelCup_3"), 1);
    // Back onto cup 1 and on to locked cup 2: the locked cup sounds "ui_cancel".
    key(kRight);
    key(kRight);
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_EQ(startCount("h_BN_TheOrvaLuneCup_3"), 1);
}

struct StartCase {
    int cup;
    int track;
};

class CupStartTest : public CupPageTest, public ::testing::WithParamInterface<StartCase> {};

// OK on an open cup sets the cup in the main game state and the first
// track in the preview, then pushes the preview only once "let's race" has
// been said, swallowing input meanwhile.
TEST_P(CupStartTest, AnOpenCupStartsAfterLetsRace) {
    const StartCase& c = GetParam();
    start({0, 0, 1, 1, 1});
    for (int i = 0; i < c.cup; ++i) key(kRight);
    frames(40);
    game().SetTrackCup(4);
    game().IncreaseTournamentTrackIndex();
    game().IncreaseTournamentTrackIndex();
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_EQ(game().GetMenuInfo()->mCup, c.cup);
    EXPECT_EQ(game().GetTournamentTrackIndex(), 0);
    auto* preview = static_cast<XGUI::TrackPreviewScreen*>(state->GetMenuScene(EMMS_TRACK_PREVIEW));
    EXPECT_EQ(preview->GetTrackId(), c.track);
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_TRUE(page()->IsStartPending());
    key(kA);  // swallowed
    key(kRight);
    EXPECT_EQ(page()->GetSelectedCup(), c.cup);
    ASSERT_TRUE(frameUntil([&] { return stack().back() == "TrackPreviewScreen"; }, 200));
    EXPECT_EQ(startCount("h_RAN_LetsRace_5"), 1);
    EXPECT_FALSE(cuePlaying("h_RAN_LetsRace_5"));
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_FALSE(page()->IsStartPending());
}

INSTANTIATE_TEST_SUITE_P(Cups, CupStartTest, ::testing::Values(StartCase{0, 0}, StartCase{1, 10}));

struct ShakeCase {
    std::vector<int> states;
    int cup;             // the locked cup chosen
    const char* shaken;  // the animation the preceding cup plays; null: none
};

class CupShakeTest : public CupPageTest, public ::testing::WithParamInterface<ShakeCase> {};

// A locked cup answers with its three lines; when "to unlock this" ends, the
// cup to win first shakes: "shake2" when it is locked too, "shake1" when not.
// Cup 4 shakes nothing.
TEST_P(CupShakeTest, ALockedCupNamesItsRuleAndShakesTheCupToWinFirst) {
    const ShakeCase& c = GetParam();
    start(c.states);
    for (int i = 0; i < c.cup; ++i) key(kRight);
    frames(40);
    Platform::Audio::clearLog();
    key(kA);
    EXPECT_FALSE(page()->CanPopupQuery());
    XGUI::UIControl* previous = control("tournament_cup_" + std::to_string(c.cup - 1));
    ASSERT_NE(previous, nullptr);
    ASSERT_TRUE(frameUntil([&] { return startCount("h_BN_YouMstFrstCmIn3RdPlcOrHgh_3") == 1; }, 200));
    for (const char* shake : {"shake1", "shake2"}) {
        const bool expected = c.shaken != nullptr && std::string(c.shaken) == shake;
        EXPECT_EQ(previous->GetAnimation()->isActive(shake), expected) << shake;
    }
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }, 200));
    EXPECT_EQ(stack().back(), "TournamentCupScreen");
    EXPECT_EQ(startCount("h_SX_AccessDndSfxFrRcCpThtIsLc_6"), 1);
    EXPECT_EQ(startCount("h_BN_ToUnlockThis_1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cups, CupShakeTest,
                         ::testing::Values(ShakeCase{{0, 1, 1, 1, 0}, 2, "shake2"},
                                           ShakeCase{{0, 0, 1, 1, 0}, 2, "shake1"},
                                           ShakeCase{{0, 0, 0, 0, 3}, 4, nullptr}));

TEST_F(CupPageTest, AnyOKTurnsEveryNewlyUnlockedStateIntoOpen) {
    start({0, 2, 1, 1, 2}, false);
    key(kRight);
    key(kRight);  // locked cup 2
    frames(40);
    key(kA);
    for (int cup = 0; cup < 5; ++cup) EXPECT_NE(unlocks().TournamentCupInfo(cup), 2) << cup;
    EXPECT_EQ(unlocks().TournamentCupInfo(1), 0);
    EXPECT_EQ(unlocks().TournamentCupInfo(4), 0);
    EXPECT_EQ(unlocks().TournamentCupInfo(2), 1);
}

// The unlock show of cup 1: the sand sound, the animation at (216, 184),
// input off; star 1 after it, stars 2 and 3 on star 1's marks 3 and 2, input
// back when star 3 ends.
TEST_F(CupPageTest, TheUnlockShowRunsItsStarsAndHoldsInputUntilTheLastEnds) {
    start({0, 2, 1, 1, 1});
    EXPECT_EQ(startCount("ui_unlocking_sand_01"), 1);
    AnimatedModel2D* unlock = page()->GetUnlockAnimation();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->mPosition.x, Fixed(216));
    EXPECT_EQ(unlock->mPosition.y, Fixed(184));
    EXPECT_EQ(pixelAt(220, 190), kUnlockColour);
    EXPECT_FALSE(inputOn());
    ASSERT_TRUE(frameUntil([&] { return page()->GetStar(0)->isPlaying(); }, 60));
    EXPECT_FALSE(page()->GetStar(1)->isPlaying());
    ASSERT_TRUE(frameUntil([&] { return page()->GetStar(1)->isPlaying(); }, 60));
    EXPECT_FALSE(page()->GetStar(2)->isPlaying());
    ASSERT_TRUE(frameUntil([&] { return page()->GetStar(2)->isPlaying(); }, 60));
    EXPECT_FALSE(inputOn());
    ASSERT_TRUE(frameUntil([&] { return !page()->GetStar(2)->isPlaying(); }, 120));
    frame();
    EXPECT_TRUE(inputOn());
    // Star 1 lies at cup 1's button (70, 100) plus (26, 9).
    EXPECT_EQ(page()->GetStar(0)->mPosition.x, Fixed(kCupButtonX[1] + 26));
    EXPECT_EQ(page()->GetStar(0)->mPosition.y, Fixed(kCupButtonY + 9));
}

// Each star is drawn 1.1 times larger about its own place: its 20-pixel
// frame, centred on the place, covers 22 pixels centred on the same place.
TEST_F(CupPageTest, EachStarIsDrawnEnlargedAboutItsOwnPlace) {
    start({0, 2, 1, 1, 1});
    ASSERT_TRUE(frameUntil([&] { return page()->GetStar(0)->isPlaying(); }, 60));
    const int x = kCupButtonX[1] + 26, y = kCupButtonY + 9;
    // The frame is drawn centred on its place: pixels -10 to 9 unscaled,
    // -11 to 10 enlarged by 1.1 about the place.
    EXPECT_EQ(pixelAt(x - 11, y), kStarColour);
    EXPECT_EQ(pixelAt(x + 10, y), kStarColour);
    EXPECT_EQ(pixelAt(x, y - 11), kStarColour);
    EXPECT_EQ(pixelAt(x, y + 10), kStarColour);
    EXPECT_NE(pixelAt(x - 12, y), kStarColour);
    EXPECT_NE(pixelAt(x + 11, y), kStarColour);
    EXPECT_NE(pixelAt(x, y - 12), kStarColour);
    EXPECT_NE(pixelAt(x, y + 11), kStarColour);
    EXPECT_EQ(pixelAt(x, y), kStarColour);
}

// A save that gives cup 0 the newly unlocked state shows no unlock show
// (there is no show place for cup 0) and leaves input on.
TEST_F(CupPageTest, Cup0NewlyUnlockedGetsNoShow) {
    start({2, 0, 1, 1, 1});
    EXPECT_EQ(page()->GetUnlockAnimation(), nullptr);
    EXPECT_EQ(startCount("ui_unlocking_sand_01"), 0);
    EXPECT_TRUE(inputOn());
}

// Two newly unlocked cups: the earlier cup's show objects are freed (the
// sanitizer's leak check holds this), the last cup keeps the show.
TEST_F(CupPageTest, TheLastOfTwoNewlyUnlockedCupsKeepsTheShow) {
    start({0, 2, 2, 1, 1});
    ASSERT_NE(page()->GetUnlockAnimation(), nullptr);
    EXPECT_EQ(page()->GetUnlockAnimation()->mPosition.x, Fixed(273));
    EXPECT_EQ(page()->GetUnlockAnimation()->mPosition.y, Fixed(86));
    EXPECT_EQ(page()->GetStar(0)->mPosition.x, Fixed(kCupButtonX[2] + 57));
    EXPECT_EQ(startCount("ui_unlocking_sand_01"), 2);
    ASSERT_TRUE(frameUntil([&] { return inputOn(); }, 300));
}

TEST_F(CupPageTest, AShowSpriteThatDoesNotLoadGivesNoShowAndLeavesInputOn) {
    start({0, 2, 1, 1, 1}, false, false);
    const std::string out = qzk_test::captureStdout([&] { openPage(); });
    EXPECT_NE(out.find("\"cup_unlock\" did not load"), std::string::npos) << out;
    EXPECT_EQ(page()->GetUnlockAnimation(), nullptr);
    EXPECT_EQ(page()->GetStar(0), nullptr);
    EXPECT_TRUE(inputOn());
    key(kRight);
    EXPECT_EQ(page()->GetSelectedCup(), 1);
}

// A page without a cup's border, the condition picture and the name picture:
// each missing control is traced and skipped.
TEST_F(CupPageTest, MissingControlsAreTracedAndSkipped) {
    extraUiFiles.push_back({std::string("Page/") + XGUI::TournamentCupScreen::kFourPages, tournamentPage(2)});
    start({0, 0, 1, 1, 1}, false, false);
    const std::string out = qzk_test::captureStdout([&] { openPage(); });
    EXPECT_NE(out.find("tournament_cup_2"), std::string::npos) << out;
    EXPECT_NE(out.find("bx_04"), std::string::npos) << out;
    key(kRight);
    EXPECT_EQ(page()->GetSelectedCup(), 1);
    key(kRight);
    EXPECT_EQ(page()->GetSelectedCup(), 1);
    frames(30);
    key(kA);
    ASSERT_TRUE(frameUntil([&] { return stack().back() == "TrackPreviewScreen"; }, 200));
}

TEST_F(CupPageTest, BackLeavesWithTheCancelSoundUnlessAVoicePlays) {
    start({0, 1, 1, 1, 1});
    key(kRight);
    frames(40);
    key(kA);  // the locked cup's three lines
    Platform::Audio::clearLog();
    key(kB);
    EXPECT_EQ(stack().back(), "TournamentCupScreen");
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }, 200));
    key(kB);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
}

}  // namespace
}  // namespace menu_test
