// The scepter in the desktop host's race on a copy of the sample title
// whose power-up bag holds only scepters (the computer karts get stand-ins).
// The script is the race script's, read at test time, with the player
// drifting towards the ring's left edge (left held 20 frames in every 30
// from the start of the race) and B pressed 6 frames in every 90: the
// player drives through crates and fires what it gets. The audio
// stand-in's log shows a crate, then the scepter's shot and, 91 frames
// later (its 1.5 s cast at 68 a frame), its strike; read-back frames of the
// second cast show the charging icon, its yellow bar inside the icon's box
// (32 wide, 64 tall, 70 above the screen's middle) and not around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/PngPictures.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using qzk_test::Rgba;

const int kRaceGo = 1520;  // the race part's first frame after the countdown
const int kFrames = 3600;
// The second scepter's cast (the first one's is under the badge popup).
const int kCastFrames[] = {3530, 3542, 3554, 3566, 3578};

std::string derivedScript() {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::vector<std::pair<int, int>> events;
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.size() < 3 || words[0][0] == '#') continue;
        events.push_back({std::stoi(words[0]), std::stoi(words[2])});
    }
    std::ostringstream out;
    int held = 0, previous = -1;
    size_t next = 0;
    for (int f = 0; f < kFrames; ++f) {
        while (next < events.size() && events[next].first == f) held = events[next++].second;
        int mask = held;
        if (f >= kRaceGo && held != 0) {
            if ((f - kRaceGo) % 30 < 20) mask = (mask & ~12) | 8;
            if ((f - kRaceGo) % 90 < 6) mask |= 32;
        }
        if (mask != previous) out << f << " button " << mask << '\n';
        previous = mask;
    }
    return out.str();
}

// The title's copy with a bag of scepters only.
bool scepterTitle(const fs::path& title) {
    fs::copy(qzk_test::sampleTitleDir(), title, fs::copy_options::recursive);
    std::string config = qzk_test::readFile(title / "Data/GameConfig.xml");
    for (const char* kind : {"LifeRing", "OilSlick", "BubbleShield", "AnchorDrag"})
        config = std::regex_replace(
            config, std::regex(std::string("(<Property name=\"") + kind + "\" type=\"int\" value=\")[0-9]+"), "$010");
    config =
        std::regex_replace(config, std::regex("(<Property name=\"Scepter\" type=\"int\" value=\")[0-9]+"), "$01100");
    return qzk_test::writeFile(title / "Data/GameConfig.xml", config);
}

// Start times (microseconds) of the cue's file in the audio log.
std::vector<long long> starts(const std::string& log, const std::string& file) {
    std::vector<long long> times;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> w = qzk_test::splitWords(line);
        if (w.size() >= 4 && w[1] == "Start" && fs::path(w[3]).filename() == file) times.push_back(std::stoll(w[0]));
    }
    return times;
}

bool barYellow(const Rgba& p) {
    return std::abs(p.r - 243) <= 12 && std::abs(p.g - 223) <= 12 && std::abs(p.b - 91) <= 12;
}

TEST(SampleScepterRun, TheDriverTakesACrateFiresTheScepterAndItsIconCharges) {
    ASSERT_TRUE(fs::exists(qzk_test::sampleTitleDir() + "/Data/main.waf")) << "build the sample_title target first";
    qzk_test::TempFolder folder;
    const fs::path title = folder.file("title");
    ASSERT_TRUE(scepterTitle(title));
    const std::string script = folder.file("script.txt");
    ASSERT_TRUE(qzk_test::writeFile(script, derivedScript()));
    std::vector<std::string> args{"--title",      title.string(),          "--profile-dir", folder.file("profiles"),
                                  "--frames",     std::to_string(kFrames), "--input",       script,
                                  "--png-prefix", folder.file("frame"),    "--audio-log",   folder.file("audio.txt")};
    for (int f : kCastFrames) {
        args.push_back("--save-frame");
        args.push_back(std::to_string(f));
    }
    ASSERT_EQ(qzk_test::runHostProgram(args, folder.file("host.txt")), 0)
        << qzk_test::readFile(folder.file("host.txt"));
    const std::string audio = qzk_test::readFile(folder.file("audio.txt"));
    const std::vector<long long> crates = starts(audio, "ui_getboost.wav");
    const std::vector<long long> shots = starts(audio, "halvrescepter_shot.wav");
    const std::vector<long long> hits = starts(audio, "halvrescepter_hit.wav");
    ASSERT_GE(shots.size(), 2u) << audio;
    ASSERT_FALSE(crates.empty());
    EXPECT_LT(crates.front(), shots.front());
    ASSERT_GE(hits.size(), 1u);
    // 91 frames of 1/60 s after the shot.
    EXPECT_EQ(hits.front() - shots.front(), 1516667);

    int charging = 0;
    for (int f : kCastFrames) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", f);
        qzk_test::PngPicture shot;
        ASSERT_TRUE(qzk_test::readPng(folder.file(name), shot)) << name;
        // Around the box, below the display's coin (whose gold is near the
        // bar's yellow).
        int inside = 0, outside = 0;
        for (unsigned y = 24; y < 140; ++y)
            for (unsigned x = 96; x < 224; ++x)
                if (barYellow(shot.pixel(x, y))) (x >= 144 && x < 176 && y < 82 ? inside : outside)++;
        EXPECT_EQ(outside, 0) << f;
        charging += inside > 0;
    }
    EXPECT_GE(charging, 3);
}

}  // namespace
