// The cup preview page pushed on the menu state: the cup's and tracks'
// pictures by readback, the track names' look, the welcome that holds input
// and the home key's question, OK's announcement before the main game
// state's launch, and back.
#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/AudioMPI.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentPreviewScreen.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using Preview = XGUI::TournamentPreviewScreen;

// Layout of the test page: the cup picture and the three track pictures share one 60 by 40 size,
// and pixelAt samples each cell's centre, so the cup is read at (40, 30) and the second track at
// (140, 100).
constexpr int kCupX = 10, kCupY = 10;
constexpr int kTrackX[3] = {10, 110, 210}, kTrackY = 80;
constexpr int kPictureW = 60, kPictureH = 40;

// Cup pictures (cups 0, 2, 4) and the forward track pictures used by cups
// 0 and 2 (tracks 0, 1, 2, 4, 5), each its own colour.
const Rgba kCup0{200, 30, 30, 255}, kCup2{30, 200, 30, 255}, kCup4{30, 30, 200, 255};
// Entry i is the colour of track i's picture. Entry 3 is opaque black, the same colour pixelAt
// clears the screen to.
const Rgba kTrack[6] = {{250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255},
                        {0, 0, 0, 255},     {120, 60, 0, 255},  {0, 120, 60, 255}};

// Builds one self-closing element with an empty Content and the "button" background. The caller
// chooses the element kind, so the same helper serves Image and ImageButton.
std::string image(const char* element, const char* name, int id, int x, int y, int w, int h) {
    return std::string("<") + element + " Name=\"" + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) + "\" Height=\"" +
           std::to_string(h) + "\" Content=\"\" NormalBackground=\"button\"/>";
}

// Ids run 0 for the cup, 1 to 3 for the track buttons, 4 to 6 for the name labels at y 130 under
// each picture, then 7 for back and 8 for OK. The labels are given font "n" and white, so the font
// and colour checks in the first test only pass if the screen restyles them itself.
std::string previewPageFile() {
    std::string page = "<Page>" + image("Image", "cup_name", 0, kCupX, kCupY, kPictureW, kPictureH);
    for (int i = 0; i < 3; ++i) {
        page += image("ImageButton", Preview::TRACK_IMAGE_CONTROL_NAME[i], 1 + i, kTrackX[i], kTrackY, kPictureW,
                      kPictureH);
        page += "<Label Name=\"" + std::string(Preview::TRACK_NAME_CONTROL_NAME[i]) + "\" Id=\"" +
                std::to_string(4 + i) + "\" x=\"" + std::to_string(kTrackX[i]) +
                "\" y=\"130\" Width=\"90\" Height=\"20\" Content=\"\" FontName=\"n\" NormalColor=\"FFFFFFFF\"/>";
    }
    page += image("ImageButton", "btn_back", 7, 20, 196, 64, 32);
    page += image("ImageButton", "btn_ok", 8, 236, 196, 64, 32);
    return page + "</Page>";
}

// A picture name of the tables as the archive member it loads from.
std::string member(const char* name) {
    // A bare name gets the "UITexture/" folder. The extension is dropped only when its dot comes
    // after the last slash, so "cup.png" becomes "UITexture/cup.tga" while "a.b/c" keeps its dot
    // and becomes "a.b/c.tga".
    std::string path = std::strchr(name, '/') == nullptr ? std::string("UITexture/") + name : std::string(name);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.erase(dot);
    return path + ".tga";
}

class TournamentPreviewTest : public MenuStateBench {
protected:
    // The pictures, the page and the cues are queued before build(), so they are in place when the
    // bench is built. The menu state goes in slot 1 and the main game state in slot 2, with slot 0
    // left empty, before the slots are registered with the manager.
    void SetUp() override {
        MenuStateBench::SetUp();
        extraUiFiles.emplace_back(std::string("Page/") + Preview::PAGE, previewPageFile());
        extraUiFiles.emplace_back(member(race_choice::CUPNAMEIMAGE[0]), picfix::solidTga(8, 8, kCup0));
        extraUiFiles.emplace_back(member(race_choice::CUPNAMEIMAGE[2]), picfix::solidTga(8, 8, kCup2));
        extraUiFiles.emplace_back(member(race_choice::CUPNAMEIMAGE[4]), picfix::solidTga(8, 8, kCup4));
        // The mapping is the identity, so track i's picture is coloured kTrack[i]. Only cups 0, 2
        // and 4 have a cup picture.
        const int tracks[6] = {0, 1, 2, 3, 4, 5};
        for (int i = 0; i < 6; ++i)
            extraUiFiles.emplace_back(member(race_choice::TRACKIMAGE[tracks[i]]), picfix::solidTga(8, 8, kTrack[i]));
        for (const char* cue : {"h_RAN_WelcomeTo_1", "h_RAN_LetsGetThoseKartsStarted_5"})
            extraCues.emplace_back(cue, 1.0);
        for (int cup = 0; cup < 5; ++cup) extraCues.emplace_back(race_choice::VoiceCupName[cup], 0.5);
        build();
        MainMenuState::FirstTime = false;
        slots[1] = state.get();
        gameState = std::make_unique<MainGameState>();
        slots[2] = gameState.get();
        GameStateSlots::Register(slots, 3, &manager);
        enter();
        frames(30);
    }
    void TearDown() override {
        // Tests that already left the screen reset pushed, so the screen is never popped twice.
        // The slots are withdrawn before gameState is freed because slot 2 points at it.
        if (pushed) {
            state->PopScene(nullptr);
            frame();
        }
        preview.reset();
        GameStateSlots::Withdraw(slots);
        gameState.reset();
        MenuStateBench::TearDown();
    }

    // The cup is set before the screen is built and pushed. The sound log is cleared first, so
    // started() lists only the sounds from this opening onward.
    void open(int cup) {
        gameState->SetTrackCup(cup);
        preview = std::make_unique<Preview>(state.get());
        Platform::Audio::clearLog();
        state->PushScene(preview.get(), RA_NONE, 0, nullptr, nullptr);
        pushed = true;
        frame();
    }
    Rgba pixelAt(int x, int y) {
        // The screen is cleared to opaque black before each render, so a cell with no picture
        // reads back black.
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        return qzk_test::readPixel(x + kPictureW / 2, y + kPictureH / 2);
    }
    const XGUI::UIStatic* trackName(int i) const {
        // Returns null when the control is missing or is not a UIStatic; callers assert against
        // null before using the result.
        return dynamic_cast<const XGUI::UIStatic*>(
            preview->GetDialog()->GetControl(Preview::TRACK_NAME_CONTROL_NAME[i]));
    }
    void waitForQuiet() {
        // Waits up to 600 frames for the welcome to end, which is when the home question is
        // allowed.
        ASSERT_TRUE(frameUntil([&] { return preview->CanPopupQuery(); }, 10 * 60));
    }

    GameManager manager;
    std::unique_ptr<MainGameState> gameState;
    std::unique_ptr<Preview> preview;
    bool pushed = false;
    GameState* slots[3] = {};
};

TEST_F(TournamentPreviewTest, EachCupShowsItsPictureTracksAndNames) {
    const struct {
        int cup;
        Rgba cupColour;
        int tracks[3];  // RaceSettings' table: the cup's three races
        Rgba trackColour[3];
    } cases[] = {
        {0, kCup0, {0, 2, 1}, {kTrack[0], kTrack[2], kTrack[1]}},
        // Track 8 is track 0 backwards: the same picture.
        {2, kCup2, {8, 5, 4}, {kTrack[0], kTrack[5], kTrack[4]}},
        {4, kCup4, {6, 7, 4}, {Rgba{}, Rgba{}, kTrack[4]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cup);
        open(c.cup);
        EXPECT_EQ(pixelAt(kCupX, kCupY), c.cupColour);
        for (int i = 0; i < 3; ++i) {
            // An all-zero colour, whose alpha is 0, skips the pixel check. That is used for cup
            // 4's tracks 6 and 7, which have no loaded picture.
            if (c.trackColour[i].a != 0) EXPECT_EQ(pixelAt(kTrackX[i], kTrackY), c.trackColour[i]) << i;
            ASSERT_NE(trackName(i), nullptr);
            EXPECT_EQ(trackName(i)->GetText(), EachTrackNames[c.tracks[i]]) << i;
            EXPECT_EQ(trackName(i)->getFontId(), 20u);
            EXPECT_EQ(trackName(i)->textColor().normal, 0xFF10FFFFu);
            EXPECT_EQ(trackName(i)->traceColor().normal, 0xFF8B1A64u);
        }
        // The welcome names the cup.
        frames(120);
        const Names heard = started();
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(heard[0], "h_RAN_WelcomeTo_1");
        EXPECT_EQ(heard[1], race_choice::VoiceCupName[c.cup]);
        // Popping here and clearing pushed lets the next case open the screen afresh.
        state->PopScene(nullptr);
        frame();
        pushed = false;
    }
}

TEST_F(TournamentPreviewTest, TheWelcomeHoldsInputAndTheHomeQuestion) {
    open(1);
    // During the welcome neither A nor B acts: nothing starts, the screen stays on top and no
    // "ui_select" plays.
    EXPECT_FALSE(preview->CanPopupQuery());
    press(kA);
    frame();
    press(kB);
    frame();
    EXPECT_FALSE(preview->startRequested());
    EXPECT_EQ(stack().back(), "TournamentPreviewScreen");
    EXPECT_EQ(startCount("ui_select"), 0);
    waitForQuiet();
    press(kB);
    frame();
    // Once the welcome is over, B pops the screen back to the menu with a single "ui_cancel", so
    // TearDown must not pop it again.
    EXPECT_EQ(stack().back(), "MainMenuScene");
    EXPECT_EQ(startCount("ui_cancel"), 1);
    pushed = false;
}

TEST_F(TournamentPreviewTest, OkAnnouncesThenLaunchesTheMainGameStateUntilItRuns) {
    open(3);
    waitForQuiet();
    press(kA);
    frame();
    EXPECT_TRUE(preview->startRequested());
    EXPECT_FALSE(preview->CanPopupQuery());
    // OK marks the start but does not hand over the state yet. The state is only pending after the
    // announcement, and B is ignored until then.
    EXPECT_EQ(manager.GetPendingState(), nullptr);
    // Input waits for the announcement: B does not leave.
    press(kB);
    frame();
    EXPECT_EQ(stack().back(), "TournamentPreviewScreen");
    ASSERT_TRUE(frameUntil([&] { return manager.GetPendingState() != nullptr; }, 10 * 60));
    EXPECT_EQ(manager.GetPendingState(), gameState.get());
    const Names heard = started();
    // At least four sounds: the welcome, the cup's name, then "ui_select" and the launch call as
    // the last two.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(Names(heard.end() - 2, heard.end()), Names({"ui_select", "h_RAN_LetsGetThoseKartsStarted_5"}));
}

}  // namespace
}  // namespace menu_test
