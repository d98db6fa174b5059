// The desktop host on the sample title with a FIFO, a folder or a socket in
// place of one of the title's files that the game reads as it starts or as
// its first race loads: the word list, the curriculum, the sound project,
// the particle script, the game settings and an archive. Each run names the
// file and what is in its place, throws nothing, ends by itself (each is
// bounded by timeout(1), so that a run that waits fails instead of hanging
// the suite) as a run with a good file ends, or, where the game cannot go on
// without the file (the curriculum, the archive of the unlock settings),
// stops after the name as it stops without the file, and its peak memory is
// that of a normal run's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/Support/OddNodes.h"
#include "tests/Support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qzk_test::OddNode;

// A run ends within this many seconds of wall time, or is killed (status 124).
const char kTimeLimit[] = "60";
// The race's loading reads the game settings: up to and past it.
const char kRaceFrames[] = "1300";
// The start-up reads the others before the first frame's input.
const char kStartFrames[] = "4";

// One host run: its exit status (124 when the time ran out, -1 for a
// signal), its output and its peak resident memory in KiB.
struct HostRun {
    int status = -1;
    std::string out;
    long peakKiB = 0;
};

struct TitleFile {
    const char* file;  // below the title folder
    // Before "it is ..., not a regular file"; "{title}" stands for the title
    // folder's whole path, where the message names the file by it.
    const char* says;
    bool stops;  // the game cannot go on without it
    bool race;   // read as the first race loads
};

const TitleFile kFiles[] = {
    {"Data/Curriculum/BadWordList.xml", "[BadWordFilter] Cannot read Data/Curriculum/BadWordList.xml: ", false, false},
    {"Data/Curriculum/QLM_MDD.xml",
     "[CurriculumManager] The curriculum is not usable: cannot read Data/Curriculum/QLM_MDD.xml: ", true, false},
    {"Data/Sound/QuorinZogKart.soundproject",
     "[AudioDevice] Sound project Data/Sound/QuorinZogKart.soundproject cannot be read: ", false, false},
    {"Data/Particle/particles/particles.particle",
     "[Particle] Data/Particle/particles/particles.particle cannot be read: ", false, false},
    {"Data/GameConfig.xml", "[ConfigFile] Cannot read \"Data/GameConfig.xml\": ", false, true},
    // The unlock settings live in it: the start-up names it, then stops when it asks for them.
    {"Data/misc.waf", "Archive {title}/Data/misc.waf is unreadable: ", true, false},
};

std::string says(const TitleFile& f, const std::string& title) {
    std::string text = f.says;
    const size_t at = text.find("{title}");
    if (at != std::string::npos) text.replace(at, 7, fs::canonical(title).string());
    return text;
}

class OddReadFilesHostRun : public qzk_test::TempFolderTest {
protected:
    // A title in folder that is the sample title, file left out: the folders
    // on the way to file are made, every other entry is a link to the
    // sample's own.
    void linkTitle(const fs::path& folder, const std::string& file) {
        linkFolder(qzk_test::sampleTitleDir(), folder, fs::path(file));
    }
    void linkFolder(const fs::path& from, const fs::path& to, const fs::path& leftOut) {
        fs::create_directories(to);
        const fs::path first = leftOut.empty() ? fs::path() : *leftOut.begin();
        for (const fs::directory_entry& e : fs::directory_iterator(from)) {
            const fs::path name = e.path().filename();
            if (name != first) {
                fs::create_symlink(e.path(), to / name);
            } else if (std::next(leftOut.begin()) != leftOut.end()) {
                fs::path rest;
                for (auto part = std::next(leftOut.begin()); part != leftOut.end(); ++part) rest /= *part;
                linkFolder(e.path(), to / name, rest);
            }
        }
    }

    // Starts the host on title: frames, the race script for a race.
    pid_t start(const std::string& title, bool race, const std::string& name) const {
        std::vector<std::string> args = {
            "/usr/bin/timeout", "--kill-after=5",        kTimeLimit, qzk_test::hostProgram(),          "--title", title,
            "--profile-dir",    path(name + "-players"), "--frames", race ? kRaceFrames : kStartFrames};
        if (race) {
            args.push_back("--input");
            args.push_back(qzk_test::sourceDir() + "/data/sample/race-script.txt");
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string output = path(name + "-output.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(error, 0) << std::strerror(error);
        return error == 0 ? pid : 0;
    }
    // Waits for a run; the peak memory is the host's, as timeout(1) waited
    // for it.
    HostRun finish(pid_t pid, const std::string& name) const {
        HostRun run;
        int status = 0;
        rusage usage{};
        if (pid == 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKiB = usage.ru_maxrss;
        run.out = qzk_test::readFile(path(name + "-output.txt"));
        return run;
    }

    // The runs of the named titles (each made beforehand in the test's folder), a few at a time.
    std::vector<HostRun> runAll(const std::vector<std::pair<std::string, bool>>& titles) {
        // The host unloads the GL driver before it exits: its leftovers are not the game's.
        const char* oldAsan = std::getenv("ASAN_OPTIONS");
        const std::string keptAsan = oldAsan != nullptr ? oldAsan : "";
        setenv("ASAN_OPTIONS",
               (keptAsan.empty() ? std::string("detect_leaks=0") : keptAsan + ":detect_leaks=0").c_str(), 1);
        std::vector<HostRun> runs;
        const size_t together = 4;
        for (size_t first = 0; first < titles.size(); first += together) {
            std::vector<pid_t> pids;
            for (size_t i = first; i < titles.size() && i < first + together; ++i)
                pids.push_back(start(path(titles[i].first), titles[i].second, titles[i].first));
            for (size_t i = 0; i < pids.size(); ++i) runs.push_back(finish(pids[i], titles[first + i].first));
        }
        if (oldAsan != nullptr) setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
        else unsetenv("ASAN_OPTIONS");
        return runs;
    }
};

TEST_F(OddReadFilesHostRun, EachOddFileIsNamedAndTheRunGoesOnOrStopsAsWithoutIt) {
    // Normal runs of the start and of the race, and a run without each file
    // the game cannot do without: what each odd run is held to.
    std::vector<std::pair<std::string, bool>> titles = {{"normal-start", false}, {"normal-race", true}};
    linkTitle(path("normal-start"), "");
    linkTitle(path("normal-race"), "");
    for (size_t f = 0; f < std::size(kFiles); ++f) {
        if (!kFiles[f].stops) continue;
        const std::string name = "missing" + std::to_string(f);
        linkTitle(path(name), kFiles[f].file);
        titles.emplace_back(name, kFiles[f].race);
    }
    const size_t firstOdd = titles.size();
    for (size_t f = 0; f < std::size(kFiles); ++f)
        for (OddNode node : qzk_test::kOddNodes) {
            const std::string name = "file" + std::to_string(f) + "-" + std::to_string(static_cast<int>(node));
            linkTitle(path(name), kFiles[f].file);
            std::string why;
            ASSERT_TRUE(qzk_test::makeOddNode(path(name + "/" + kFiles[f].file), node, why)) << why;
            titles.emplace_back(name, kFiles[f].race);
        }
    const std::vector<HostRun> runs = runAll(titles);
    ASSERT_EQ(runs.size(), titles.size());
    const HostRun& normalStart = runs[0];
    const HostRun& normalRace = runs[1];
    ASSERT_EQ(normalStart.status, 0) << normalStart.out;
    ASSERT_EQ(normalRace.status, 0) << normalRace.out;

    size_t at = firstOdd;
    size_t missing = 2;
    for (const TitleFile& f : kFiles) {
        const HostRun* without = f.stops ? &runs[missing++] : nullptr;
        if (without != nullptr) ASSERT_NE(without->status, 0) << f.file << " missing\n" << without->out;
        for (OddNode node : qzk_test::kOddNodes) {
            const std::string& title = titles[at].first;
            const HostRun& run = runs[at++];
            const std::string where = std::string(f.file) + " as " + qzk_test::oddNodeName(node);
            if (run.status == 124) {
                ADD_FAILURE() << where << ": the run waited\n" << run.out;
                continue;
            }
            EXPECT_EQ(run.out.find("terminate called"), std::string::npos) << where << "\n" << run.out;
            const std::string line = says(f, path(title)) + qzk_test::oddNodeRefusal(node);
            const size_t named = run.out.find(line);
            EXPECT_NE(named, std::string::npos) << where << ": no \"" << line << "\"\n" << run.out;
            if (without != nullptr) {
                EXPECT_EQ(run.status, without->status) << where << "\n" << run.out;
                EXPECT_LT(named, run.out.find("Assertion")) << where << ": the stop came before the name\n" << run.out;
            } else {
                EXPECT_EQ(run.status, 0) << where << "\n" << run.out;
            }
            const HostRun& normal = f.race ? normalRace : normalStart;
            EXPECT_LE(run.peakKiB, normal.peakKiB + normal.peakKiB / 10)
                << where << ": " << run.peakKiB << " KiB at its peak, a normal run " << normal.peakKiB << " KiB";
        }
    }
}

}  // namespace
