// The desktop host plays data/sample/developer-script.txt on a copy of the
// sample title holding the developer marker "tremlis" (the title folder is
// the game's working directory): the game starts in the Developer Menu
// instead of the main menu; the Cheat Menu's "Unlock Karts", "Unlock
// Tracks" and "Unlock Cups", each answered by its popup; the curriculum
// override 5.2.1 (gadget 5, level 2, sub-level 1) set on the Hack
// Curricular page; back to the Developer Menu and "Start Game", which hands
// over to the front end's splash and main menu page; quick race, and the
// kart page's carousel walked from the first kart to the last, none of
// them locked. Checked from outside: the saved frames, the cues the audio
// stand-in started, the host's console and learning-log lines and the save
// file, read back through the player profile's parser. Played twice at
// once, both runs give the same frames, audio log, missing names and save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "tests/Plays/DeveloperSave.h"
#include "tests/Plays/PlayRun.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"

namespace {

using play::near;
using qzk_test::PngPicture;
using qzk_test::Rgba;

const int kDeveloperMenuFrame = 21;     // the Developer Menu, "Start Game" lit
const int kCheatLineFrame = 61;         // down: "Cheat Menu" lit
const int kCheatMenuFrame = 101;        // the Cheat Menu, "Unlock Karts" lit
const int kKartsPopupFrame = 161;       // "Karts are unlocked."
const int kTracksPopupFrame = 301;      // "Tracks are unlocked."
const int kCupsPopupFrame = 441;        // "All cups are unlocked."
const int kHackFrame = 561;             // Hack Curricular: 0.0.1, the sub-level's column chosen
const int kGadgetColumnFrame = 601;     // right: the gadget's column chosen
const int kOverrideFrame = 961;         // 5.2.1, the sub-level's column chosen again
const int kOverridePopupFrame = 1021;   // the override's popup
const int kCheatMenuAgainFrame = 1101;  // B: the Cheat Menu, "Hack Curricular" still lit
const int kDeveloperAgainFrame = 1181;  // "Back": the Developer Menu, "Cheat Menu" still lit
const int kStartGameFrame = 1221;       // up: "Start Game" lit
const int kSplashFrame = 1271;          // A: the front end's splash
const int kMainMenuFrame = 2021;        // the main menu page
const int kFirstKartFrame = 2371;       // the kart page at its first kart
const int kKartStep = 50;               // one right press a kart
const int kKarts = 7;
const int kFrames = 2701;

// The frame showing the carousel's kart at position (0 the first): the
// script's rights go in every 50 frames from frame 2401; 45 frames after
// each, the next kart stands.
int kartFrame(int position) { return position == 0 ? kFirstKartFrame : 2396 + kKartStep * position; }

std::vector<int> savedFrames() {
    std::vector<int> frames{kDeveloperMenuFrame, kCheatLineFrame,     kCheatMenuFrame,      kKartsPopupFrame,
                            kTracksPopupFrame,   kCupsPopupFrame,     kHackFrame,           kGadgetColumnFrame,
                            kOverrideFrame,      kOverridePopupFrame, kCheatMenuAgainFrame, kDeveloperAgainFrame,
                            kStartGameFrame,     kSplashFrame,        kMainMenuFrame};
    for (int p = 0; p < kKarts; ++p) frames.push_back(kartFrame(p));
    return frames;
}

struct Band {
    unsigned top, bottom;  // rows [top, bottom) holding lit pixels
    int brightest;         // the brightest channel in them
};

// The runs of rows that hold a pixel other than black, top first.
std::vector<Band> bands(const PngPicture& p) {
    std::vector<Band> out;
    bool open = false;
    for (unsigned y = 0; y < p.height; ++y) {
        int row = 0;
        for (unsigned x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            row = std::max({row, int(c[0]), int(c[1]), int(c[2])});
        }
        if (row > 0 && !open) out.push_back({y, y + 1, row});
        if (row > 0) {
            out.back().bottom = y + 1;
            out.back().brightest = std::max(out.back().brightest, row);
        }
        open = row > 0;
    }
    return out;
}

// The brightest channel of each band: 255 the lit line, 128 the others.
std::vector<int> levels(const PngPicture& p) {
    std::vector<int> out;
    for (const Band& b : bands(p)) out.push_back(b.brightest);
    return out;
}

// Whether a pixel has a colour rather than a grey (the menus draw only
// greys, but for the selector's purple digit).
bool coloured(const PngPicture& p) {
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 60) return true;
        }
    return false;
}

// The columns [first, last] of the selector's pixels of the colour, below
// the caption; first > last when there is none.
struct Columns {
    unsigned first = ~0u, last = 0;
};
Columns columnsOf(const PngPicture& p, int r, int g, int b) {
    Columns c;
    for (unsigned y = 95; y < 130; ++y)
        for (unsigned x = 0; x < p.width; ++x)
            if (p.pixel(x, y) == Rgba{uint8_t(r), uint8_t(g), uint8_t(b), 255}) {
                c.first = std::min(c.first, x);
                c.last = std::max(c.last, x);
            }
    return c;
}

class DeveloperPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        titleFolder.emplace();
        const std::string title = titleFolder->file("title");
        std::error_code ec;
        std::filesystem::copy(qzk_test::sampleTitleDir(), title, std::filesystem::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << "cannot copy the sample title: " << ec.message();
        ASSERT_TRUE(qzk_test::writeFile(title + "/tremlis", ""));
        play::Play developer;
        developer.script = qzk_test::sourceDir() + "/data/sample/developer-script.txt";
        developer.frames = kFrames;
        developer.saved = savedFrames();
        developer.title = title;
        host.emplace();
        play::HostRun again;
        play::runTwice(developer, *host, again);
    }
    static void TearDownTestSuite() {
        host.reset();
        titleFolder.reset();
    }

    static PngPicture frame(int n) {
        PngPicture p;
        EXPECT_TRUE(host->frame(n, p)) << "frame " << n << " not saved";
        return p;
    }

    static inline std::optional<qzk_test::TempFolder> titleFolder;
    static inline std::optional<play::HostRun> host;
};

TEST_F(DeveloperPlay, TheHostRanEveryFrameWithoutAnErrorLineOrAMissingName) {
    host->expectCleanRun(kFrames);
    // Every kart and track was paid for.
    EXPECT_EQ(host->output.find("Not enough coins"), std::string::npos);
}

// The marked title starts in the Developer Menu: four lines from y 10 down,
// "Start Game" white and the others grey, nothing in colour; down lights
// "Cheat Menu".
TEST_F(DeveloperPlay, TheMarkedTitleStartsInTheDeveloperMenu) {
    const PngPicture menu = frame(kDeveloperMenuFrame);
    const std::vector<Band> lines = bands(menu);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GE(lines[0].top, 10u);
    EXPECT_EQ(levels(menu), (std::vector<int>{128, 128, 255, 128}));
    EXPECT_FALSE(coloured(menu));
    EXPECT_EQ(levels(frame(kCheatLineFrame)), (std::vector<int>{128, 128, 128, 255}));
}

// The Cheat Menu's title, separator and five commands, the first lit; each
// unlock answered by a popup (its panel over the menu, its OK button) that
// A closes; the popup's sound as it opens and the select sound as A
// closes it, for the three unlocks and the override.
TEST_F(DeveloperPlay, TheCheatMenuListsItsCommandsAndEachUnlockShowsAPopup) {
    EXPECT_EQ(levels(frame(kCheatMenuFrame)), (std::vector<int>{128, 128, 255, 128, 128, 128, 128}));
    for (const int n : {kKartsPopupFrame, kTracksPopupFrame, kCupsPopupFrame}) {
        SCOPED_TRACE(n);
        const PngPicture popup = frame(n);
        EXPECT_TRUE(near(popup.pixel(100, 170), 53, 89, 142));  // the panel
        EXPECT_TRUE(near(popup.pixel(152, 127), 48, 208, 96));  // OK
    }
    const int first = host->firstStart("ui_popup");
    ASSERT_GE(first, 0);
    int at = first;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int popup = host->firstStart("ui_popup", at);
        const int close = host->firstStart("ui_select", popup);
        EXPECT_GE(popup, at);
        EXPECT_GT(close, popup);
        at = close + 1;
    }
    EXPECT_EQ(host->startCount("ui_popup"), 4);
}

// Hack Curricular: its title, separator, caption and the selector in the
// middle, white with the chosen column's digit in purple: the sub-level's
// (the last) at first, the gadget's (the first) after right, the
// sub-level's again once 5.2.1 is set; A answers with the success popup,
// whose longer text widens the panel to the screen's edges.
TEST_F(DeveloperPlay, HackCurricularMovesItsPurpleColumnAndAnswersTheOverrideWithAPopup) {
    // (The badge banner covers the page's top lines at first.)
    EXPECT_EQ(levels(frame(kOverrideFrame)), (std::vector<int>{128, 128, 128, 255}));
    const struct {
        int frame;
        bool lastColumn;
    } cases[] = {{kHackFrame, true}, {kGadgetColumnFrame, false}, {kOverrideFrame, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const PngPicture p = frame(c.frame);
        const Columns purple = columnsOf(p, 160, 32, 240), white = columnsOf(p, 255, 255, 255);
        ASSERT_LE(purple.first, purple.last);
        ASSERT_LE(white.first, white.last);
        if (c.lastColumn) EXPECT_GT(purple.first, white.last);
        else EXPECT_LT(purple.last, white.first);
    }
    const PngPicture popup = frame(kOverridePopupFrame);
    EXPECT_TRUE(near(popup.pixel(100, 170), 53, 89, 142));
    EXPECT_TRUE(near(popup.pixel(10, 150), 42, 74, 122));   // the panel's left edge
    EXPECT_TRUE(near(popup.pixel(152, 138), 48, 208, 96));  // OK, below two lines of text
}

// B returns to the Cheat Menu with "Hack Curricular" still lit, "Back" to
// the Developer Menu with "Cheat Menu" still lit (covered menus keep their
// selection); up and A on "Start Game" print its line and hand over to the
// splash in colour, then the main menu page with its play button.
TEST_F(DeveloperPlay, StartGameLeadsThroughTheSplashToTheMainMenuPage) {
    EXPECT_EQ(levels(frame(kCheatMenuAgainFrame)), (std::vector<int>{128, 128, 128, 128, 128, 255, 128}));
    EXPECT_EQ(levels(frame(kDeveloperAgainFrame)), (std::vector<int>{128, 128, 128, 255}));
    EXPECT_EQ(levels(frame(kStartGameFrame)), (std::vector<int>{128, 128, 255, 128}));
    const std::string& out = host->output;
    EXPECT_EQ(play::count(out, "[Developer Menu] Game start.\n"), 1);
    const size_t line = out.find("[Developer Menu] Game start.\n");
    EXPECT_GT(line, host->savedAt(kStartGameFrame));
    EXPECT_LT(line, host->savedAt(kSplashFrame));
    EXPECT_TRUE(coloured(frame(kSplashFrame)));
    EXPECT_TRUE(near(frame(kMainMenuFrame).pixel(70, 200), 208, 48, 48));
    // The front end's sounds come after the menus' last popup: the main
    // menu's music, the play mode page's and the kart page's prompts.
    int lastPopup = -1;
    for (size_t i = 0; i < host->starts.size(); ++i)
        if (host->starts[i].cue == "ui_popup") lastPopup = static_cast<int>(i);
    const int music = host->firstStart("QLM_MainMenu");
    ASSERT_GE(lastPopup, 0);
    EXPECT_GT(music, lastPopup);
    EXPECT_EQ(host->startCount("QLM_MainMenu"), 1);
    const int mode = host->firstStart("h_BN_ChooseAModeToPlay_5", music);
    EXPECT_GT(mode, music);
    EXPECT_GT(host->firstStart("h_BN_ChooseChrctrTRcWthUnlckMr_5", mode), mode);
}

// The kart page's carousel, walked right from QuorinZog's kart to the
// last: each kart's picture in its colour, and where a locked kart shows
// its shell lock and its price plate the page's background; the lock's
// sound and the "collect more coins" line never play; each driver's name
// is spoken once, in carousel order.
TEST_F(DeveloperPlay, TheKartPageShowsNoKartLocked) {
    const struct {
        int r, g, b;
    } karts[kKarts] = {{208, 64, 64},  {64, 192, 96},  {64, 96, 208}, {208, 192, 64},
                       {64, 192, 192}, {192, 64, 192}, {128, 96, 64}};
    for (int p = 0; p < kKarts; ++p) {
        SCOPED_TRACE(p);
        const PngPicture page = frame(kartFrame(p));
        EXPECT_TRUE(near(page.pixel(60, 130), karts[p].r, karts[p].g, karts[p].b));
        EXPECT_TRUE(near(page.pixel(128, 189), 14, 46, 72));  // the lock's shell, below the kart
        EXPECT_TRUE(near(page.pixel(128, 202), 13, 43, 67));  // its price plate
    }
    EXPECT_EQ(host->startCount("ui_clamlock"), 0);
    EXPECT_EQ(host->startCount("h_BN_CollectMoreCoinsToUnlock_1"), 0);
    int last = host->firstStart("h_BN_ChooseChrctrTRcWthUnlckMr_5");
    ASSERT_GE(last, 0);
    for (const char* name :
         {"h_BN_Morva_5", "h_BN_Hemlund_5", "h_BN_Dorvs_5", "h_BN_Grivelot_5", "h_BN_Tellowarp_5", "h_BN_Duvo_5"}) {
        const int at = host->firstStart(name, last);
        EXPECT_GT(at, last) << name;
        EXPECT_EQ(host->startCount(name), 1) << name;
        last = std::max(last, at);
    }
}

// The badges the cheats earn reach the learning log as the device's
// achievement numbers (a badge's id + 3 for these): 10000 coins collected
// earn the coin badge (26) and every kart bought the all-karts badge (28)
// as "Unlock Karts" runs, every track the all-tracks badge (27) as "Unlock
// Tracks" runs. No game starts before "Start Game"; quick race starts its
// game on the play mode page.
TEST_F(DeveloperPlay, TheLearningLogHasTheCheatsBadgesAndThenTheQuickRace) {
    const std::string& out = host->output;
    EXPECT_EQ(play::count(out, "AchievementEarned"), 3);
    const size_t coins = out.find("\tAchievementEarned id: 29\n");
    const size_t karts = out.find("\tAchievementEarned id: 31\n");
    const size_t tracks = out.find("\tAchievementEarned id: 30\n");
    ASSERT_NE(coins, std::string::npos) << out;
    ASSERT_NE(karts, std::string::npos) << out;
    ASSERT_NE(tracks, std::string::npos) << out;
    EXPECT_GT(coins, host->savedAt(kCheatMenuFrame));
    EXPECT_LT(coins, karts);
    EXPECT_LT(karts, host->savedAt(kKartsPopupFrame));
    EXPECT_GT(tracks, host->savedAt(kKartsPopupFrame));
    EXPECT_LT(tracks, host->savedAt(kTracksPopupFrame));
    EXPECT_EQ(play::count(out, "GameStart"), 1);
    const size_t race = out.find("\tGameStart id: QP\n");
    ASSERT_NE(race, std::string::npos) << out;
    EXPECT_GT(race, host->savedAt(kMainMenuFrame));
    EXPECT_LT(race, host->savedAt(kFirstKartFrame));
}

// The save file after the run: the bank at its cap of 9999 after the
// 10000 coins, less the priced karts (10 and 200) of the sample title's
// unlock lists (no track has a price); every kart and track open (the
// three tracks of the absent expansion pack only behind the pack);
// the file holds the five cups open as the cheat left them, and the
// parser locks the pack's cup again while the pack is absent; the three
// badges; gadget 5's record at level 2, sub-level 1 with its counts reset,
// the other four where a new player starts.
TEST_F(DeveloperPlay, TheSaveFileHoldsTheCheatsAndTheOverride) {
    const std::string save = host->profileFile("savedata");
    const SaveRecords records = readSaveRecords(save);
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.coins, 9999 - 10 - 200);
    EXPECT_EQ(std::vector<int>(records.cupStates, records.cupStates + 5), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(records.badges, (std::vector<int>{26, 27, 28}));

    const DeveloperSave dev = readDeveloperSave(save);
    ASSERT_TRUE(dev.read) << dev.error;
    EXPECT_EQ(dev.cupWords, std::vector<int>(5, 0));
    EXPECT_EQ(dev.kartStates, std::vector<int>(7, 0));
    std::vector<int> tracks(17, 0);
    tracks[7] = tracks[14] = tracks[15] = kLockExpansion;
    EXPECT_EQ(dev.trackStates, tracks);
    ASSERT_EQ(dev.levels.size(), 5u);
    for (int gadget = 0; gadget < 5; ++gadget) {
        SCOPED_TRACE(gadget + 1);
        const CAInfoData& e = dev.levels[static_cast<size_t>(gadget)];
        EXPECT_EQ(e.level, gadget == 4 ? 2 : 1);
        EXPECT_EQ(e.subLevel, 1);
        EXPECT_EQ(e.correctAnswers, 0);
        EXPECT_EQ(e.quickCorrectAnswers, 0);
        EXPECT_EQ(e.playRound, 0);
    }
}

}  // namespace
