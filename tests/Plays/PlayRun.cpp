// The end-to-end plays' host runs: the host started as the other sample
// title runs start it, its audio log read back into started cues, and the
// comparison of two runs of one play.
#include "tests/Plays/PlayRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace play {

namespace fs = std::filesystem;

namespace {

// Every regular file below the folder, by path relative to it, sorted.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // Errors go into ec instead of throwing, so a missing folder gives an empty list.
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).string());
    // Sorted so that two runs' lists compare equal whatever order the directory walk yields.
    std::sort(files.begin(), files.end());
    return files;
}

// The text with every mention of the folder replaced by "RUN".
std::string withoutFolder(std::string text, const fs::path& folder) {
    const std::string name = folder.string();
    // Every occurrence is replaced, searching from the start each time, so paths naming a run's
    // own folder compare equal across runs.
    for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), "RUN");
    return text;
}

}  // namespace

// Only builds the host's arguments and seeds the profile folder; it starts nothing, so run and
// runTwice can launch the host as they need.
std::vector<std::string> HostRun::prepare(const Play& play) {
    const std::string profiles = profileFolder();
    if (!play.seedProfile.empty()) {
        std::error_code ec;
        // A failed copy is a non-fatal expectation: the run still goes ahead on whatever was
        // copied.
        fs::copy(play.seedProfile, profiles, fs::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << "cannot copy " << play.seedProfile << ": " << ec.message();
    }
    // An empty title falls back to the sample title. Every output file is placed in this run's own
    // folder.
    std::vector<std::string> args{"--title",       play.title.empty() ? qzk_test::sampleTitleDir() : play.title,
                                  "--profile-dir", profiles,
                                  "--frames",      std::to_string(play.frames),
                                  "--input",       play.script,
                                  "--png-prefix",  folder_.file("frame"),
                                  "--audio-log",   folder_.file("audio.txt"),
                                  "--missing",     folder_.file("missing.txt")};
    // One flag pair per saved frame: saved {1371, 1871} adds four arguments.
    for (int n : play.saved) {
        args.push_back("--save-frame");
        args.push_back(std::to_string(n));
    }
    // Extra arguments go last, after all the fixed ones.
    args.insert(args.end(), play.extra.begin(), play.extra.end());
    return args;
}

void HostRun::collect(int exitStatus) {
    status = exitStatus;
    // host.txt is the file runHostProgram and runHostPrograms are given for the host's output.
    output = qzk_test::readFile(folder_.file("host.txt"));
    missing = qzk_test::readFile(folder_.file("missing.txt"));
    audioLog = qzk_test::readFile(folder_.file("audio.txt"));
    // One line a event: TIME_US OP ID PATH RESULT VOLUME.
    starts.clear();
    std::istringstream lines(audioLog);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = qzk_test::splitWords(line);
        // Only Start lines with at least four words count. The cue is the path's stem, so a folder
        // and extension are dropped, and the volume is -1 when the line has no sixth word.
        if (words.size() < 4 || words[1] != "Start") continue;
        starts.push_back(CueStart{std::atoll(words[0].c_str()), fs::path(words[3]).stem().string(),
                                  words.size() > 5 ? std::atoi(words[5].c_str()) : -1});
    }
}

void HostRun::run(const Play& play) {
    const std::vector<std::string> args = prepare(play);
    collect(qzk_test::runHostProgram(args, folder_.file("host.txt")));
}

void HostRun::run(const std::string& script, int frames, const std::vector<int>& saved) {
    Play play;
    play.script = script;
    play.frames = frames;
    play.saved = saved;
    run(play);
}

void runTwice(const Play& play, HostRun& first, HostRun& second) {
    // Both hosts are started in one call, and the statuses come back in the order the argument
    // lists were given.
    const std::vector<int> statuses = qzk_test::runHostPrograms(
        {first.prepare(play), second.prepare(play)}, {first.folder_.file("host.txt"), second.folder_.file("host.txt")});
    first.collect(statuses[0]);
    second.collect(statuses[1]);

    const std::vector<std::string> files = filesBelow(first.folder());
    EXPECT_EQ(files, filesBelow(second.folder()));
    for (const std::string& file : files) {
        // Apart from host.txt, each file is compared byte for byte, after the two runs' file lists
        // must match.
        if (file == "host.txt") continue;  // names its own folder: compared below
        EXPECT_TRUE(qzk_test::readFile(first.folder() / file) == qzk_test::readFile(second.folder() / file))
            << file << " differs between two runs of " << play.script;
    }
    EXPECT_EQ(withoutFolder(first.output, first.folder()), withoutFolder(second.output, second.folder()));
}

int HostRun::firstStart(const std::string& cue, int from) const {
    // A negative from is treated as 0. The result is an index into starts, or -1 when the cue
    // never starts.
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < starts.size(); ++i)
        if (starts[i].cue == cue) return static_cast<int>(i);
    return -1;
}

int HostRun::startCount(const std::string& cue, int from) const {
    int n = 0;
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < starts.size(); ++i) n += starts[i].cue == cue ? 1 : 0;
    return n;
}

bool HostRun::frame(int n, qzk_test::PngPicture& picture) const {
    char name[32];
    // Frame 1371 gives frame_01371.png.
    std::snprintf(name, sizeof name, "frame_%05d.png", n);
    return qzk_test::readPng(folder_.file(name), picture);
}

qzk_test::PngPicture HostRun::savedFrame(int n) const {
    qzk_test::PngPicture picture;
    // A missing frame is a non-fatal failure, and an empty picture is returned.
    EXPECT_TRUE(frame(n, picture)) << "frame " << n << " not saved";
    return picture;
}

// The offset of the host's own line for that frame, or npos, lets tests place log lines before or
// after a frame.
size_t HostRun::savedAt(int n) const { return output.find("saved frame " + std::to_string(n) + " as"); }

bool near(const qzk_test::Rgba& p, int r, int g, int b) {
    // Each channel may differ by up to 12: green 0x80 (128) matches 116 to 140.
    return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count: "aa" in "aaa" counts 2.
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
    EXPECT_EQ(missing, "");
}

}  // namespace play
