// Two headless runs of the host on the sample title with the front end's
// input script give the same frames, the same audio event log (times
// included) and the same files in the players' folder (save file and
// learning logs): every time and random seed of the game comes from the
// device's clock, which the host's virtual clock makes repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Frames across the whole script: the splash, the main menu page with its
// hints and bubbles, the options page, both questions and the last frames.
const int kFrames[] = {1, 30, 150, 400, 700, 810, 880, 1040, 1200, 1600, 1900, 1995};

// Every regular file below folder, by path relative to it.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

class SampleTitleRepeatTest : public qzk_test::TempFolderTest {
protected:
    // One run into the folder run/: its frames, audio log, players' folder and output.
    int run(const std::string& name) {
        const fs::path out = dir / name;
        fs::create_directories(out);
        std::vector<std::string> args{"--title",       qzk_test::sampleTitleDir(),
                                      "--frames",      "2400",
                                      "--input",       qzk_test::sourceDir() + "/data/sample/menu-script.txt",
                                      "--profile-dir", (out / "players").string(),
                                      "--png-prefix",  (out / "frame").string(),
                                      "--audio-log",   (out / "audio.txt").string()};
        for (int f : kFrames) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        return qzk_test::runHostProgram(args, (out / "host.txt").string());
    }
};

}  // namespace

TEST_F(SampleTitleRepeatTest, TwoRunsOfTheScriptAreTheSame) {
    ASSERT_TRUE(fs::exists(qzk_test::sampleTitleDir() + "/Data/ui.waf")) << "build the sample_title target first";
    ASSERT_EQ(run("first"), 0) << qzk_test::readFile(dir / "first" / "host.txt");
    ASSERT_EQ(run("second"), 0) << qzk_test::readFile(dir / "second" / "host.txt");

    const std::vector<std::string> files = filesBelow(dir / "first");
    EXPECT_EQ(files, filesBelow(dir / "second"));
    // What the comparison covers: every frame asked for, the log of what
    // played, and the players' folder with the save file and learning logs.
    for (int f : kFrames) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", f);
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
    }
    for (const char* wanted : {"audio.txt", "players/1/savedata", "players/learninglog-app.txt"})
        EXPECT_NE(std::find(files.begin(), files.end(), wanted), files.end()) << wanted;
    EXPECT_NE(qzk_test::readFile(dir / "first" / "audio.txt").find(" Start "), std::string::npos);

    for (const std::string& file : files) {
        if (file == "host.txt") continue;  // names its own folder
        EXPECT_TRUE(qzk_test::readFile(dir / "first" / file) == qzk_test::readFile(dir / "second" / file))
            << file << " differs between the two runs";
    }
    // The console output too, once each run's folder name is taken out.
    std::string first = qzk_test::readFile(dir / "first" / "host.txt");
    std::string second = qzk_test::readFile(dir / "second" / "host.txt");
    for (std::string* text : {&first, &second})
        for (size_t at; (at = text->find((dir / "").string())) != std::string::npos;)
            text->replace(at, text->find('/', at + dir.string().size() + 1) - at, "RUN");
    EXPECT_EQ(first, second);
}
