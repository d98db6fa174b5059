// The driving school's host runs: the host started as the other sample
// title runs start it, its audio log read back into started cues.
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialHostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tutorialrun {

// Builds the host's command line from the run's folder, runs it, and then fills status, output,
// missing and starts from the files the host left behind. Each number in saved adds one
// "--save-frame N" pair after the fixed options.
void HostRun::run(const std::string& script, int frames, const std::vector<int>& saved) {
    std::vector<std::string> args{
        "--title",      qzk_test::sampleTitleDir(), "--profile-dir", folder_.file("profiles"),
        "--frames",     std::to_string(frames),     "--input",       script,
        "--png-prefix", folder_.file("frame"),      "--audio-log",   folder_.file("audio.txt"),
        "--missing",    folder_.file("missing.txt")};
    for (int n : saved) {
        args.push_back("--save-frame");
        args.push_back(std::to_string(n));
    }
    // The host's console text goes to its own file so that it can be read back into output after
    // the run.
    const std::string out = folder_.file("host.txt");
    status = qzk_test::runHostProgram(args, out);
    output = qzk_test::readFile(out);
    missing = qzk_test::readFile(folder_.file("missing.txt"));
    // One line a event: TIME_US OP ID PATH RESULT.
    std::istringstream lines(qzk_test::readFile(folder_.file("audio.txt")));
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        // Lines with fewer than four words, or with any operation other than Start, are skipped,
        // so only Start events become entries.
        if (words.size() < 4 || words[1] != "Start") continue;
        // The cue name is the path's stem, so "sounds/finishline.wav" gives "finishline".
        starts.push_back(CueStart{std::atoll(words[0].c_str()), std::filesystem::path(words[3]).stem().string()});
    }
}

// Scans starts from index from, treating a negative from as 0. It gives the index of the first
// start of cue at or after that point, or -1 when there is none.
int HostRun::firstStart(const std::string& cue, int from) const {
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < starts.size(); ++i)
        if (starts[i].cue == cue) return static_cast<int>(i);
    return -1;
}

// Uses the same clamp as firstStart, so a negative from counts every start of cue.
int HostRun::startCount(const std::string& cue, int from) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < starts.size(); ++i) n += starts[i].cue == cue ? 1 : 0;
    return n;
}

// The picture's file name is zero-padded to five digits, so frame 42 is read from
// "frame_00042.png" in the run's folder. It returns whatever readPng returns.
bool HostRun::frame(int n, qzk_test::PngPicture& picture) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", n);
    return qzk_test::readPng(folder_.file(name), picture);
}

// Gives the position of the host's note for frame n in output, or npos when the host never wrote
// one, so callers can compare positions or test for presence.
size_t HostRun::savedAt(int n) const { return output.find("saved frame " + std::to_string(n) + " as"); }

// Each colour channel may differ by up to 12 either way, so (100, 100, 100) is near 112 but not
// near 113. Alpha is not compared.
bool near(const qzk_test::Rgba& p, int r, int g, int b) {
    return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    // Each search resumes one character past the last hit, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void HostRun::expectCleanRun(int frames) const {
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("ran " + std::to_string(frames) + " frames"), std::string::npos) << output;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        for (const char* bad : {"rror", "ssert", "Sanitizer", "failed"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
    // Any text the host wrote to the missing file fails the run.
    EXPECT_EQ(missing, "");
}

}  // namespace tutorialrun
