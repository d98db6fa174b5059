// The scepter in the desktop host's race on a copy of the sample title
// whose power-up bag holds only scepters (the computer karts get stand-ins).
// The script is the race script's, read at test time (its launch quiz's
// taps kept), with the player drifting towards the ring's left edge (left
// held 20 frames in every 30 from 70 frames after the go, the script's own
// steering kept before that and in the other 10; drifting from the go
// itself, the script's steering does not bring the kart back to the crates'
// line and it fires nothing) and B pressed 6 frames in every 90: the
// player drives through crates and fires what it gets. The audio
// stand-in's log shows a crate, then the scepter's shot and, 91 frames
// later (its 1.5 s cast at 68 a frame), its strike; read-back frames of the
// second cast (a second run of the same race, its frames found from the
// first run's log) show the charging icon, its yellow bar inside the
// icon's box (32 wide, 64 tall, 70 above the screen's middle) and not
// around it.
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

// The race's length after the go, and the frames of the second scepter's
// cast that are read back (the first cast is under the badge popup):
// 12 to 60 frames into the 91 after its shot.
const int kRaceFrames = 2080;
const int kCastOffsets[] = {12, 24, 36, 48, 60};
// The frames after the go before the drift starts.
const int kDriftDelay = 70;
// One frame of the host's 60 Hz clock in microseconds.
constexpr double kFrameUs = 1e6 / 60.0;

struct ScriptLine {
    int frame;
    bool button;
    int mask;  // written in decimal or in hex ("0x18"), as the host reads it
    std::string text;
};

std::vector<ScriptLine> raceScript() {
    std::istringstream lines(qzk_test::readFile(qzk_test::sourceDir() + "/data/sample/race-script.txt"));
    std::vector<ScriptLine> out;
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        if (words.size() < 3 || words[0][0] == '#') continue;
        const bool button = words[1] == "button";
        out.push_back({std::stoi(words[0]), button, button ? std::stoi(words[2], nullptr, 0) : 0, line});
    }
    return out;
}

// The race's go: the launch quiz's fresh A after its last tap.
int raceGo(const std::vector<ScriptLine>& script) {
    int lastTouch = -1;
    for (const ScriptLine& l : script)
        if (!l.button) lastTouch = l.frame;
    for (const ScriptLine& l : script)
        if (l.button && l.frame > lastTouch && (l.mask & 16) != 0) return l.frame;
    return -1;
}

// The race script with the player firing from the go on and drifting left
// from kDriftDelay frames after it; the quiz's taps kept as they are.
std::string derivedScript(const std::vector<ScriptLine>& script, int go, int frames) {
    std::ostringstream out;
    int held = 0, previous = -1;
    size_t next = 0;
    for (int f = 0; f < frames; ++f) {
        while (next < script.size() && script[next].frame == f) {
            if (script[next].button) held = script[next].mask;
            else out << script[next].text << '\n';
            ++next;
        }
        int mask = held;
        if (f >= go && held != 0) {
            if (f >= go + kDriftDelay && (f - go - kDriftDelay) % 30 < 20) mask = (mask & ~12) | 8;
            if ((f - go) % 90 < 6) mask |= 32;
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
    const std::vector<ScriptLine> race = raceScript();
    const int go = raceGo(race);
    ASSERT_GT(go, 0);
    const int frames = go + kRaceFrames;
    const std::string script = folder.file("script.txt");
    ASSERT_TRUE(qzk_test::writeFile(script, derivedScript(race, go, frames)));
    auto run = [&](const std::string& audioFile, const std::vector<int>& saved) {
        std::vector<std::string> args{
            "--title",      title.string(),         "--profile-dir", folder.file(audioFile + "_profiles"),
            "--frames",     std::to_string(frames), "--input",       script,
            "--png-prefix", folder.file("frame"),   "--audio-log",   folder.file(audioFile)};
        for (int f : saved) {
            args.push_back("--save-frame");
            args.push_back(std::to_string(f));
        }
        return qzk_test::runHostProgram(args, folder.file("host.txt"));
    };
    ASSERT_EQ(run("audio.txt", {}), 0) << qzk_test::readFile(folder.file("host.txt"));
    const std::string audio = qzk_test::readFile(folder.file("audio.txt"));
    const std::vector<long long> crates = starts(audio, "ui_getboost.wav");
    const std::vector<long long> shots = starts(audio, "halvrescepter_shot.wav");
    const std::vector<long long> hits = starts(audio, "halvrescepter_hit.wav");
    const std::vector<long long> boosts = starts(audio, "mediumboost.wav");
    ASSERT_GE(shots.size(), 2u) << audio;
    ASSERT_FALSE(crates.empty());
    ASSERT_FALSE(boosts.empty()) << "the start boost of two right quiz answers marks the go";
    EXPECT_LT(crates.front(), shots.front());
    ASSERT_GE(hits.size(), 1u);
    // 91 frames of 1/60 s after the shot (the log's microseconds are whole:
    // within one of 91 x 16666.67).
    EXPECT_NEAR(static_cast<double>(hits.front() - shots.front()), 91 * kFrameUs, 1.0);

    // The same race again (the host is deterministic), saving frames of the
    // second cast: its frame counted from the go's boost cue.
    const int shotFrame = go + static_cast<int>((shots[1] - boosts.front()) / kFrameUs + 0.5);
    std::vector<int> castFrames;
    for (int offset : kCastOffsets) castFrames.push_back(shotFrame + offset);
    ASSERT_EQ(run("audio2.txt", castFrames), 0) << qzk_test::readFile(folder.file("host.txt"));
    EXPECT_EQ(starts(qzk_test::readFile(folder.file("audio2.txt")), "halvrescepter_shot.wav"), shots);

    int charging = 0;
    for (int f : castFrames) {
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
