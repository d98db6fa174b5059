// The desktop host on the fixture title with odd files where it reads or
// writes: a FIFO in place of the save, of a download's package file or of
// the application's learning log, a sparse save of 3 GiB and a sparse
// package file of 1 GiB. Each run ends by itself within its time limit,
// names the file and leaves the odd one as it was; a run that could not
// write the save or a learning log ends with status 4, as for the host's own
// outputs. Every run is bounded by timeout(1), so that a run that waits
// fails instead of hanging the suite.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/Support/FixtureTitle.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class OddFilesHostRun : public qzk_test::FixtureTitleHostTest {
protected:
    // Runs the host for 4 frames with the players' folder "players" and the
    // downloads "mdls", at most 60 s; its exit status (124 when the time ran
    // out) and its output.
    std::string runBounded(int& status) const {
        const std::string output = path("host-output.txt");
        const char* oldAsan = std::getenv("ASAN_OPTIONS");
        const std::string keptAsan = oldAsan != nullptr ? oldAsan : "";
        // The host unloads the GL driver before it exits: its leftovers are not the game's.
        setenv("ASAN_OPTIONS",
               (keptAsan.empty() ? std::string("detect_leaks=0") : keptAsan + ":detect_leaks=0").c_str(), 1);
        status = qzk_test::runProgram("/usr/bin/timeout",
                                      {"--kill-after=5", "60", qzk_test::hostProgram(), "--title", path("title"),
                                       "--frames", "4", "--profile-dir", path("players"), "--mdls-dir", path("mdls")},
                                      output, output);
        if (oldAsan != nullptr) setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
        else unsetenv("ASAN_OPTIONS");
        return qzk_test::readFile(output);
    }

    void makeFifo(const std::string& name) {
        fs::create_directories(fs::path(path(name)).parent_path());
        ASSERT_EQ(::mkfifo(path(name).c_str(), 0644), 0) << std::strerror(errno);
    }
    void makeSparse(const std::string& name, uintmax_t size) {
        put(name, "");
        fs::resize_file(dir / name, size);
    }
};

struct OddFile {
    const char* what;
    const char* name;  // below the test's folder
    bool fifo;         // otherwise a sparse file of size bytes
    uintmax_t size;
    std::vector<const char*> says;  // after the file's own path, in the output
    int status;                     // the run's
    const char* named = nullptr;    // what the host says before the path, if anything
};

const OddFile kOddFiles[] = {
    {"a FIFO for the save",
     "players/1/savedata",
     true,
     0,
     {" is a FIFO, not a save file.", " is a FIFO, not a save file; nothing is kept aside."},
     4,
     "qzk_host: the game could not write "},
    {"a FIFO for a package file",
     "mdls/PACK/package",
     true,
     0,
     {": it is a FIFO, not a regular file; the folder is not a download"},
     0},
    {"a FIFO for the learning log", "players/learninglog-app.txt", true, 0, {": it is a FIFO, not a regular file"}, 4},
    {"a save of 3 GiB",
     "players/1/savedata",
     false,
     3ull << 30,
     {" cannot be read: it is 3221225472 bytes, more than the 38912 it can hold."},
     0},
    {"a package file of 1 GiB",
     "mdls/PACK/package",
     false,
     1ull << 30,
     {": its first line is longer than any package name (20 characters); the folder is not a download"},
     0},
};

TEST_F(OddFilesHostRun, EachOddFileIsNamedAndNoneHoldsTheRun) {
    for (const OddFile& f : kOddFiles) {
        fs::remove_all(dir / "players");
        fs::remove_all(dir / "mdls");
        fs::create_directories(dir / "mdls");
        if (f.fifo) makeFifo(f.name);
        else makeSparse(f.name, f.size);
        int status = -1;
        const std::string out = runBounded(status);
        EXPECT_EQ(status, f.status) << f.what << "\n" << out;
        size_t at = 0;
        for (const char* line : f.says) {
            at = out.find(path(f.name) + line, at);
            EXPECT_NE(at, std::string::npos) << f.what << ": " << line << "\n" << out;
            if (at == std::string::npos) break;
        }
        if (f.named != nullptr)
            EXPECT_NE(out.find(f.named + path(f.name) + "\n"), std::string::npos) << f.what << "\n" << out;
        if (f.fifo) EXPECT_TRUE(fs::is_fifo(path(f.name))) << f.what;
    }
}

TEST_F(OddFilesHostRun, AHugeSaveIsKeptAsideByRenamingIt) {
    makeSparse("players/1/savedata", 3ull << 30);
    struct stat before;
    ASSERT_EQ(::stat(path("players/1/savedata").c_str(), &before), 0);
    int status = -1;
    const std::string out = runBounded(status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[PlayerProfile] Kept the unreadable save data as " + path("players/1/savedata.bad") + "."),
              std::string::npos)
        << out;
    struct stat kept;
    ASSERT_EQ(::stat(path("players/1/savedata.bad").c_str(), &kept), 0) << out;
    EXPECT_EQ(kept.st_ino, before.st_ino);
    EXPECT_EQ(fs::file_size(path("players/1/savedata")), 2048u);
}

}  // namespace
