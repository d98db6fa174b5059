// The desktop host starts a cup of the sample title from the main menu
// page: A on the play button, right onto tournament and A, A on the kart
// page once its first-visit prompt is over, A on the cup page's first cup
// (focused), then, after the announcer's call, A on the first race's
// preview and A held. The quiz's questions run out untouched; A let go and
// pressed again once it waits launches the race. Checked from outside: the
// cup page's first cup named, the voices and cues of the walk in their
// order, the preview of the cup's first race (track 0), the race's music,
// the learning log's tournament game and the quiz before the race's own
// activity, and a run without error lines or missing names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

// (A namespace of its own: the program compiles its sources as one.)
namespace cup_run {

const int kCupPageFrame = 1240;  // the cup page, cup 0 focused
const int kFrames = 4060;
const char kScript[] =
    "849 button 16\n853 button 0\n"     // play
    "869 button 4\n873 button 0\n"      // right onto tournament
    "889 button 16\n893 button 0\n"     // tournament
    "1189 button 16\n1193 button 0\n"   // the kart page's first kart, after its prompt
    "1249 button 16\n1253 button 0\n"   // cup 0
    "1369 button 16\n"                  // the preview's go, then A held
    "3960 button 0\n3970 button 16\n";  // the quiz timed out: A again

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

TEST(SampleCupRun, TheFirstCupStartsFromTheMainMenuThroughTheKartAndCupPages) {
    const std::string title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title + "/Data/main.waf")) << "build the sample_title target first";
    qzk_test::TempFolder folder;
    ASSERT_TRUE(qzk_test::writeFile(folder.file("script.txt"), kScript));
    const std::string out = folder.file("host.txt");
    const int status = qzk_test::runHostProgram(
        {"--title", title, "--profile-dir", folder.file("profiles"), "--frames", std::to_string(kFrames), "--input",
         folder.file("script.txt"), "--png-prefix", folder.file("frame"), "--audio-log", folder.file("audio.txt"),
         "--missing", folder.file("missing.txt"), "--save-frame", std::to_string(kCupPageFrame)},
        out);
    const std::string output = qzk_test::readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(kFrames) + " frames"), std::string::npos) << output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(output.find(bad), std::string::npos) << bad;
    EXPECT_EQ(qzk_test::readFile(folder.file("missing.txt")), "");

    // The cup page: the first cup's name bar (data/sample/art/tournamentcup.txt).
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", kCupPageFrame);
    qzk_test::PngPicture page;
    ASSERT_TRUE(qzk_test::readPng(folder.file(name), page)) << name;
    const qzk_test::Rgba bar = page.pixel(160, 12);
    EXPECT_NEAR(bar.r, 0xd0, 12);
    EXPECT_NEAR(bar.g, 0xa0, 12);
    EXPECT_NEAR(bar.b, 0x30, 12);

    // The walk's voices and cues in order: the tournament's name on the
    // move, the kart page's first-visit prompt, the cup page's prompt, the
    // announcer's call before the preview of track 0, the race's music, the
    // quiz's lights, the kart's engine at the launch.
    const std::vector<std::string> cues = startedCues(qzk_test::readFile(folder.file("audio.txt")));
    size_t at = 0;
    for (const char* cue :
         {"h_BN_Tournament_3", "h_BN_ChooseChrctrTRcWthUnlckMr_5", "h_BN_ChooseACupToCompeteIn_5", "ui_select",
          "h_RAN_LetsRace_5", "tp_CoralCoast", "QLM_VoskalShoals", "ui_staginglights", "engine_acc"}) {
        while (at < cues.size() && cues[at] != cue) ++at;
        ASSERT_LT(at, cues.size()) << cue << " missing or out of order";
    }

    // The learning log: one tournament game, the quiz's activity closed,
    // then the race's own.
    const size_t game = output.find("GameStart id: TM");
    ASSERT_NE(game, std::string::npos) << output;
    EXPECT_EQ(output.find("GameStart id:", game + 1), std::string::npos);
    const size_t sll = output.find("ActivityStart activity: SLL", game);
    ASSERT_NE(sll, std::string::npos);
    const size_t exit = output.find("ActivityExit", sll);
    ASSERT_NE(exit, std::string::npos);
    EXPECT_NE(output.find("ActivityStart activity: ", exit), std::string::npos) << "the race's activity";
}

}  // namespace cup_run
