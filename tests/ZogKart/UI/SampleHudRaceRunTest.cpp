// The heads-up display in the desktop host's race on the sample title. The
// host plays the race script up to a frame of the first lap (its lines are
// read at test time, so a script recorded anew still drives this run), then
// the pause key with A still held, A let go and pressed again on the pause
// page (its first button, "return to game", has the focus) and A held on.
// Saved frames, read back: the display at the places the sample "hud"
// layout gives (the power-up slot, the coin and its count, the time, the
// minimap with the kart icons, the lap box with its number) before the
// pause; the pause page over the race with none of them; the display again
// after the race resumed, its time moved on. A copy of the title whose
// layout is broken in every way the display guards against (a reel of no
// icons and no height, equal map bounds, sheets, strip and rainbow that do
// not load) plays the same script through without a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using qzk_test::Rgba;

// The first lap, into the go stage (the race clock at 0:04), where the
// lap box and the power-up slot read dark blue over the road under them at
// the pause and after the resume (over the red verge only part of the box
// does, enough to count; a few frames either side, too little of it).
const int kPauseFrame = 3350;
const int kHudFrame = kPauseFrame - 1;      // the display before the pause
const int kPausedFrame = kPauseFrame + 60;  // the pause page, its animation over
const int kResumeFrame = kPauseFrame + 100;
const int kAfterFrame = kResumeFrame + 60;  // the race again, one second on
const int kFrames = kAfterFrame + 2;

const int kScreenWidth = 320;
const int kScreenHeight = 240;

// The race script's lines before the pause frame, then the pause and the
// resume: A stays held as the pause key goes down; A goes up and down again
// on the page, and stays held.
std::string pauseScript() {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::ostringstream out;
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (std::stol(words[0]) < kPauseFrame) out << line << '\n';
    }
    out << kPauseFrame << " button " << (16 | 256) << '\n';
    out << kPauseFrame + 4 << " button 16\n";
    out << kResumeFrame - 10 << " button 0\n";
    out << kResumeFrame << " button 16\n";
    return out.str();
}

struct HostRun {
    int status = -1;
    std::string output;
    std::string audio;  // the audio stand-in's log
};

HostRun runHost(const qzk_test::TempFolder& folder, const std::string& title) {
    HostRun run;
    const std::string script = folder.file("script.txt");
    EXPECT_TRUE(qzk_test::writeFile(script, pauseScript()));
    const std::string out = folder.file("host.txt");
    std::vector<std::string> args{
        "--title", title,  "--profile-dir", folder.file("profiles"), "--frames",    std::to_string(kFrames),
        "--input", script, "--png-prefix",  folder.file("frame"),    "--audio-log", folder.file("audio.txt")};
    for (const int f : {kHudFrame, kPausedFrame, kAfterFrame}) {
        args.push_back("--save-frame");
        args.push_back(std::to_string(f));
    }
    run.status = qzk_test::runHostProgram(args, out);
    run.output = qzk_test::readFile(out);
    run.audio = qzk_test::readFile(folder.file("audio.txt"));
    return run;
}

bool readFrame(const qzk_test::TempFolder& folder, int frame, qzk_test::PngPicture& picture) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    return qzk_test::readPng(folder.file(name), picture);
}

bool near(const Rgba& p, int r, int g, int b, int by = 12) {
    return std::abs(p.r - r) <= by && std::abs(p.g - g) <= by && std::abs(p.b - b) <= by;
}
// The texts' yellow (255, 255, 16) and white; the coin's gold.
bool textYellow(const Rgba& p) { return p.r > 230 && p.g > 230 && p.b < 90; }
bool white(const Rgba& p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool coinGold(const Rgba& p) { return near(p, 0xf0, 0xc0, 0x20, 16) || near(p, 0xff, 0xe0, 0x60, 16); }
// The power-up slot and the lap box: 0x202040 at alpha 0xc0 over the race,
// a dark blue whatever lies under it (over the road's green, 36, 75, 72).
bool slotBlue(const Rgba& p) { return p.r < 90 && p.g < 100 && p.b >= 40 && p.b < 130 && p.b > p.r + 10; }
// Track 0 is raced reversed: the map shows the sheet's reversed copy, blue.
bool mapGround(const Rgba& p) { return near(p, 0x1a, 0x3a, 0x5a, 2); }
// The kart icons: the player's red disc, the others' blue ones.
bool playerIcon(const Rgba& p) { return near(p, 0xff, 0x20, 0x20, 8); }
bool otherIcon(const Rgba& p) { return near(p, 0x20, 0x60, 0xff, 8); }

struct Box {
    int x0, y0, x1, y1;  // inclusive
};
int count(const qzk_test::PngPicture& shot, Box b, bool (*is)(const Rgba&)) {
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) n += is(shot.pixel(x, y));
    return n;
}
// The columns of the box that hold a pixel of the kind: first and last, or -1.
std::pair<int, int> columns(const qzk_test::PngPicture& shot, Box b, bool (*is)(const Rgba&)) {
    int first = -1, last = -1;
    for (int x = b.x0; x <= b.x1; ++x)
        for (int y = b.y0; y <= b.y1; ++y)
            if (is(shot.pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The layout's places (data/sample/main/tree.xml, "hud" / "targetwordhud")
// and the pictures' sizes (data/sample/art/hud.txt).
const Box kPowerUpSlot{4, 4, 43, 43};
const Box kCoin{128, 6, 143, 21};
const Box kCoinCount{148, 4, 229, 34};
const Box kTime{230, 4, kScreenWidth - 1, 36};
const Box kMap{248, 168, 311, 231};
const Box kLapBox{8, 208, 71, 231};
const Box kLapNumber{50, 204, 71, kScreenHeight - 1};

class SampleHudRaceRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(qzk_test::sampleTitleDir() + "/Data/main.waf")) << "build the sample_title target first";
        folder.emplace();
        run = runHost(*folder, qzk_test::sampleTitleDir());
    }
    static void TearDownTestSuite() { folder.reset(); }

    static inline std::optional<qzk_test::TempFolder> folder;
    static inline HostRun run;
};

TEST_F(SampleHudRaceRun, TheHostRanEveryFrameWithoutAnErrorLine) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line))
        for (const char* bad : {"rror", "ssert", "Sanitizer", "did not load", "taken as"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
}

// The log's lines "TIME OP ID [PATH RESULT]" of one operation, as
// (id, the path's file name) pairs in order.
std::vector<std::pair<long, std::string>> logged(const std::string& audio, const std::string& op) {
    std::vector<std::pair<long, std::string>> out;
    std::istringstream lines(audio);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        long long time = 0;
        long id = 0;
        std::string what, path;
        fields >> time >> what >> id >> path;
        if (what == op) out.emplace_back(id, fs::path(path).stem().string());
    }
    return out;
}

// The pause key paused the race's music and the page asked its question;
// A on the page resumed the music.
TEST_F(SampleHudRaceRun, ThePauseKeyOpenedThePageAndAResumedTheRace) {
    long music = 0;
    bool asked = false;
    for (const auto& [id, cue] : logged(run.audio, "Start")) {
        if (cue == "QLM_VoskalShoals") music = id;
        asked = asked || cue == "h_BN_WhatWouldYouLikeToDo_4";
    }
    ASSERT_NE(music, 0);
    EXPECT_TRUE(asked);
    const auto paused = logged(run.audio, "Pause");
    const auto resumed = logged(run.audio, "Resume");
    EXPECT_EQ(std::count_if(paused.begin(), paused.end(), [&](const auto& e) { return e.first == music; }), 1);
    EXPECT_EQ(std::count_if(resumed.begin(), resumed.end(), [&](const auto& e) { return e.first == music; }), 1);
}

TEST_F(SampleHudRaceRun, TheDisplayShowsAtItsLayoutPlaces) {
    for (const int f : {kHudFrame, kAfterFrame}) {
        SCOPED_TRACE(f);
        qzk_test::PngPicture shot;
        ASSERT_TRUE(readFrame(*folder, f, shot));
        // The power-up slot's dark frame round the reel's icon (8 .. 39).
        EXPECT_GT(count(shot, {kPowerUpSlot.x0, kPowerUpSlot.y0, kPowerUpSlot.x1, 7}, slotBlue), 100);
        EXPECT_GT(count(shot, {kPowerUpSlot.x0, 40, kPowerUpSlot.x1, kPowerUpSlot.y1}, slotBlue), 100);
        // The coin, and its count in yellow to its right.
        EXPECT_GT(count(shot, kCoin, coinGold), 80);
        EXPECT_GT(count(shot, kCoinCount, textYellow), 40);
        // The map's green ground (the ring's grey road and the kart icons on it).
        EXPECT_GT(count(shot, kMap, mapGround), 64 * 64 / 3);
        EXPECT_GT(count(shot, {248, 168, 255, 175}, mapGround), 60);
        EXPECT_GT(count(shot, {304, 224, 311, 231}, mapGround), 60);
        EXPECT_GT(count(shot, kMap, playerIcon), 10);
        EXPECT_GT(count(shot, kMap, otherIcon), 10);
        // The lap box with "LAP" and the lap number, 1.
        EXPECT_GT(count(shot, {kLapBox.x0 + 1, kLapBox.y0 + 1, 45, kLapBox.y1 - 1}, slotBlue), 200);
        EXPECT_GT(count(shot, {10, 210, 45, 228}, white), 60);
        EXPECT_GT(count(shot, kLapNumber, white), 60);
    }
    // The lap number stays inside its box: below the box no pixel is white
    // in both frames (the road's white markings and speed lines under it
    // move between the two; the number does not).
    qzk_test::PngPicture before, after;
    ASSERT_TRUE(readFrame(*folder, kHudFrame, before));
    ASSERT_TRUE(readFrame(*folder, kAfterFrame, after));
    int spilled = 0;
    for (int y = kLapBox.y1 + 1; y < kScreenHeight; ++y)
        for (int x = kLapNumber.x0; x <= kLapNumber.x1; ++x)
            spilled += white(before.pixel(x, y)) && white(after.pixel(x, y));
    EXPECT_LT(spilled, 5) << "the number inside its box";
}

// The time "m:ss" in yellow, all of it on the screen: its last digit ends
// before the right edge, with the race's picture after it. The font's
// digits share one advance, so every time of a race under ten minutes is
// as wide as the one shown.
TEST_F(SampleHudRaceRun, TheWholeTimeLiesOnTheScreen) {
    for (const int f : {kHudFrame, kAfterFrame}) {
        SCOPED_TRACE(f);
        qzk_test::PngPicture shot;
        ASSERT_TRUE(readFrame(*folder, f, shot));
        const auto [first, last] = columns(shot, kTime, textYellow);
        ASSERT_GE(first, 0) << "no time drawn";
        EXPECT_GT(last - first, 40) << "four characters";
        EXPECT_LT(last, kScreenWidth - 4);
        EXPECT_EQ(count(shot, {kScreenWidth - 3, kTime.y0, kScreenWidth - 1, kTime.y1}, textYellow), 0);
    }
}

// The pause page over the race: none of the display's pictures or texts
// where the race is drawn under it (the power-up slot's top, the coin and
// its count, the lap box). The ring's scene leaves the screen's top right
// (the time's place), a band under the slot and the map's corner undrawn,
// and the game does not clear the colour between frames, so those keep the
// last race frame's pixels.
TEST_F(SampleHudRaceRun, ThePausePageHidesTheDisplay) {
    qzk_test::PngPicture shot;
    ASSERT_TRUE(readFrame(*folder, kPausedFrame, shot));
    EXPECT_LT(count(shot, {kPowerUpSlot.x0, kPowerUpSlot.y0, kPowerUpSlot.x1, 7}, slotBlue), 10);
    EXPECT_EQ(count(shot, kCoin, coinGold), 0);
    EXPECT_EQ(count(shot, kCoinCount, textYellow), 0);
    EXPECT_LT(count(shot, {kLapBox.x0 + 1, kLapBox.y0 + 1, 45, kLapBox.y1 - 1}, slotBlue), 20);
    EXPECT_LT(count(shot, kLapNumber, white), 10);  // (the road's white speed lines aside)
    // The page itself: its picture differs from the race's frame before.
    qzk_test::PngPicture race;
    ASSERT_TRUE(readFrame(*folder, kHudFrame, race));
    int changed = 0;
    for (int y = 60; y < 180; y += 2)
        for (int x = 100; x < 220; x += 2) {
            const Rgba was = race.pixel(x, y);
            changed += !near(shot.pixel(x, y), was.r, was.g, was.b, 24);
        }
    EXPECT_GT(changed, 1000);
}

// text with each of the replacements made once; the test fails when a
// "from" is not there.
std::string replaceEach(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// The title with its "hud" node broken: the reel's icon count and height 0
// and its strip a file that is not there, the first track's map bounds equal,
// the sheets and the rainbow files that are not there. The resource tree is
// compiled anew and packed into the copy's main archive with the engine files.
TEST(SampleHudBadLayoutRun, TheRacePlaysThroughWithTheDisplayGuarded) {
    qzk_test::TempFolder folder;
    const fs::path title = folder.path() / "title";
    fs::copy(qzk_test::sampleTitleDir(), title, fs::copy_options::recursive);
    const std::string tree = replaceEach(
        qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/main/tree.xml"),
        {{"<int32 name=\"numpowerup\">6</int32>", "<int32 name=\"numpowerup\">0</int32>"},
         {"<int32 name=\"numpowerup\">0</int32><int32 name=\"width\">32</int32><int32 name=\"height\">32</int32>",
          "<int32 name=\"numpowerup\">0</int32><int32 name=\"width\">32</int32><int32 name=\"height\">0</int32>"},
         {"<resource name=\"powerupshow\"><fileid name=\"texture\">56</fileid>",
          "<resource name=\"powerupshow\"><fileid name=\"texture\">-1</fileid>"},
         {"<fx32 name=\"maxx\">56</fx32><fx32 name=\"maxy\">56</fx32>",
          "<fx32 name=\"maxx\">-56</fx32><fx32 name=\"maxy\">-56</fx32>"},
         {"<array name=\"textures\" type=\"fileid\"><item>54</item><item>111</item><item>108</item></array>",
          "<array name=\"textures\" type=\"fileid\"><item>-1</item><item>-1</item><item>-1</item></array>"}});
    ASSERT_TRUE(qzk_test::writeFile(folder.file("tree.xml"), tree));
    const std::string main = (title / "Data/main.waf").string();
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"extract-all", main, folder.file("main")}), 0);
    ASSERT_EQ(qzk_test::runTool("qzk_rdfc", {folder.file("tree.xml"), folder.file("main")}), 0);
    std::vector<std::string> pack{"pack", main};
    for (const char* f : {"main.rdf", "main.raf", "Data.gda", "Data.gdt", "Data.gdf"})
        pack.push_back("--entry"), pack.push_back(std::string(f) + "=" + folder.file("main/" + std::string(f)));
    ASSERT_EQ(qzk_test::runTool("qzk_waf", pack), 0);

    const HostRun run = runHost(folder, title.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    // Each broken member named, the map's division traced.
    for (const char* traced :
         {"Power-up reel: \"numpowerup\" is 0, taken as 1.", "Power-up reel: \"height\" is 0, taken as 1.",
          "Power-up reel: the strip texture (file -1) did not load.",
          "Target-word display: the sheet 0 (file -1) did not load.",
          "Rainbow: the rainbow texture (file -1) did not load.", "Error! Division by zero!!!"})
        EXPECT_NE(run.output.find(traced), std::string::npos) << traced << "\n" << run.output;
    // The race went on: the pause page came and went.
    EXPECT_FALSE(logged(run.audio, "Resume").empty());
    // No display picture was drawn: neither the map's ground nor the coin.
    qzk_test::PngPicture shot;
    ASSERT_TRUE(readFrame(folder, kHudFrame, shot));
    EXPECT_EQ(count(shot, kMap, mapGround), 0);
    EXPECT_EQ(count(shot, kCoin, coinGold), 0);
}

}  // namespace
