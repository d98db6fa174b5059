// The desktop host plays quick races on tracks 1 and 2 of the sample title
// from the main menu page, by scripts derived from the race script: its
// walk through the race set-up pages with one or two moves right on the
// track page before its A, then A held from the start on. The quiz's
// questions run out untouched; A let go and pressed again once it waits
// launches the race. Checked from outside: the track page's picture of the
// chosen track, the track preview's voice, the race's music instead of the
// menu's, the learning log's quiz and then the track's own race activity
// (the jellyfish race on track 1, the word-builder race on track 2), the
// kart's engine, and a run without error lines or missing names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::Rgba;

const int kTrackPageA = 1229;                 // the race script's A on the track page
const int kTrackPageFrame = kTrackPageA - 4;  // the chosen track shown, before the A
const int kStartA = 1269;                     // the race script's A on the track preview
// The quiz's three questions time out by then; A let go and pressed again.
const int kLetGo = 3860;
const int kFrames = 3960;
const int kRaceFrame = kFrames - 2;  // the race under way

struct TrackCase {
    int track;
    int moves;                 // right presses on the track page
    unsigned char picture[3];  // its picture's colour (data/sample/art/trackselect.txt)
    const char* previewVoice;
    const char* music;
    const char* activity;  // the race's learning-log activity
};

const TrackCase kCases[] = {
    {1, 1, {0x50, 0xb0, 0x50}, "tp_KelpForest", "QLM_Quellmoor", "JYF"},
    {2, 2, {0x50, 0x70, 0xe0}, "tp_SunkenShip", "QLM_Dravenholt", "LGS"},
};

// The race script's lines up to the start's A, the track page's moves
// before its A, then A held until the quiz waits.
std::string trackScript(int moves) {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::ostringstream out;
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const long frame = std::stol(words[0]);
        if (frame > kStartA) continue;
        if (frame == kTrackPageA)
            for (int m = 0; m < moves; ++m) {
                const int at = kTrackPageA - 24 + 10 * m;
                out << at << " button 4\n" << at + 4 << " button 0\n";
            }
        out << line << '\n';
    }
    out << kLetGo << " button 0\n" << kLetGo + 10 << " button 16\n";
    return out.str();
}

// The cues started, in order, from the audio stand-in's log.
std::vector<std::string> startedCues(const std::string& log) {
    std::vector<std::string> cues;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.size() >= 4 && words[1] == "Start") cues.push_back(std::filesystem::path(words[3]).stem().string());
    }
    return cues;
}

int indexOf(const std::vector<std::string>& cues, const std::string& cue) {
    for (size_t i = 0; i < cues.size(); ++i)
        if (cues[i] == cue) return static_cast<int>(i);
    return -1;
}

class SampleTrackRaceRun : public testing::TestWithParam<TrackCase> {};

TEST_P(SampleTrackRaceRun, TheTrackPageChoosesTheTrackWhoseRaceStartsAfterTheQuiz) {
    const TrackCase& c = GetParam();
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/Data/main.waf")) << "build the sample_title target first";
    qzk_test::TempFolder folder;
    ASSERT_TRUE(qzk_test::writeFile(folder.file("script.txt"), trackScript(c.moves)));
    const std::string out = folder.file("host.txt");
    const int status = qzk_test::runHostProgram(
        {"--title", title, "--profile-dir", folder.file("profiles"), "--frames", std::to_string(kFrames), "--input",
         folder.file("script.txt"), "--png-prefix", folder.file("frame"), "--audio-log", folder.file("audio.txt"),
         "--missing", folder.file("missing.txt"), "--save-frame", std::to_string(kTrackPageFrame), "--save-frame",
         std::to_string(kRaceFrame)},
        out);
    const std::string output = qzk_test::readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(output.find(bad), std::string::npos) << bad;
    EXPECT_EQ(qzk_test::readFile(folder.file("missing.txt")), "");

    // The track page shows the chosen track's picture below its name.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kTrackPageFrame);
    qzk_test::PngPicture page;
    ASSERT_TRUE(qzk_test::readPng(folder.file(name), page)) << name;
    const Rgba p = page.pixel(100, 140);
    EXPECT_NEAR(p.r, c.picture[0], 12);
    EXPECT_NEAR(p.g, c.picture[1], 12);
    EXPECT_NEAR(p.b, c.picture[2], 12);

    // The preview names the track; the race's music follows it, the menu's
    // stops; the quiz, then the kart's engine at the launch.
    const std::vector<std::string> cues = startedCues(qzk_test::readFile(folder.file("audio.txt")));
    const int preview = indexOf(cues, c.previewVoice);
    const int music = indexOf(cues, c.music);
    const int quiz = indexOf(cues, "ui_staginglights");
    const int engine = indexOf(cues, "engine_acc");
    ASSERT_GE(preview, 0) << c.previewVoice;
    ASSERT_GE(music, 0) << c.music;
    EXPECT_LT(preview, music);
    EXPECT_EQ(indexOf(cues, "QLM_VoskalShoals"), -1) << "track 0's music";
    EXPECT_LT(music, quiz);
    EXPECT_LT(quiz, engine);

    // The learning log: the quiz's activity closed, then the race's own.
    const size_t sll = output.find("ActivityStart activity: SLL");
    ASSERT_NE(sll, std::string::npos) << output;
    const size_t exit = output.find("ActivityExit", sll);
    ASSERT_NE(exit, std::string::npos);
    EXPECT_NE(output.find(std::string("ActivityStart activity: ") + c.activity, exit), std::string::npos) << c.activity;

    // The jellyfish race's display: each kart's portrait down the left
    // side, one of the drivers' rows (data/sample/art/hud.txt), its bottle
    // beside it.
    if (c.track != 1) return;
    std::snprintf(name, sizeof name, "frame_%05d.png", kRaceFrame);
    qzk_test::PngPicture race;
    ASSERT_TRUE(qzk_test::readPng(folder.file(name), race)) << name;
    const unsigned char rows[7][3] = {{0xe0, 0x40, 0x40}, {0x40, 0xc0, 0x40}, {0x40, 0x40, 0xe0}, {0xe0, 0xe0, 0x40},
                                      {0x40, 0xe0, 0xe0}, {0xe0, 0x40, 0xe0}, {0xe0, 0x90, 0x40}};
    auto near = [](const Rgba& p, const unsigned char rgb[3]) {
        return std::abs(p.r - rgb[0]) <= 12 && std::abs(p.g - rgb[1]) <= 12 && std::abs(p.b - rgb[2]) <= 12;
    };
    const unsigned char bottle[3] = {0x20, 0x60, 0xa0};
    for (int i = 0; i < 6; ++i) {
        const Rgba portrait = race.pixel(12, 60 + 20 * i);
        bool aRow = false;
        for (const auto& row : rows) aRow = aRow || near(portrait, row);
        EXPECT_TRUE(aRow) << "kart " << i << ": " << int(portrait.r) << "," << int(portrait.g) << ","
                          << int(portrait.b);
        EXPECT_TRUE(near(race.pixel(24, 52 + 20 * i), bottle)) << "kart " << i;  // left of the count
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, SampleTrackRaceRun, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                             return "Track" + std::to_string(info.param.track);
                         });

}  // namespace
