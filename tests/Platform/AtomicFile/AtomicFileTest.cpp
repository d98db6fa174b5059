// Tests of the atomic file write: the target changes only on a finished close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileSweep.h"
#include "tests/Platform/SpecialFiles.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using qzk_test::readFile;
using qzk_test::writeFile;

class AtomicFileTest : public qzk_test::TempFolderTest {
protected:
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(AtomicFileTest, NewFileAppearsOnlyAtClose) {
    fs::path target = dir / "save.bin";
    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite("hello", 1, 5, f), 5u);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(readFile(target), "hello");
    EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

TEST_F(AtomicFileTest, OldContentStaysUntilCloseAndWhenNeverClosed) {
    fs::path target = dir / "profile.dat";
    writeFile(target, "old content");
    FILE* f = fopenAtomic(target.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fflush(f);
    // A crash before the close: the target still holds the old bytes.
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(readFile(target), "new");
}

TEST_F(AtomicFileTest, FailedWriteKeepsOldFile) {
    fs::path target = dir / "keep.txt";
    writeFile(target, "precious");
    FILE* f = fopenAtomic(target.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("partial", f);
    // Reading from a write-only stream sets its error flag, as a failed write does.
    char c;
    EXPECT_EQ(std::fread(&c, 1, 1, f), 0u);
    ASSERT_TRUE(std::ferror(f));
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_EQ(readFile(target), "precious");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderFailsToOpen) {
    fs::path target = dir / "no_such_folder" / "x.bin";
    EXPECT_EQ(fopenAtomic(target.c_str(), "wb"), nullptr);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(AtomicFileTest, RenameOntoFolderFailsAndLeavesNoTemporary) {
    fs::path target = dir / "occupied";
    fs::create_directory(target);
    fs::create_directory(target / "child");  // a non-empty folder cannot be replaced
    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("data", f);
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AppendAndUpdateStartFromTheOldContent) {
    fs::path target = dir / "log.txt";
    writeFile(target, "abc");
    FILE* a = fopenAtomic(target.c_str(), "a");
    ASSERT_NE(a, nullptr);
    std::fputs("def", a);
    EXPECT_EQ(fcloseAtomic(a), 0);
    EXPECT_EQ(readFile(target), "abcdef");

    FILE* u = fopenAtomic(target.c_str(), "r+");
    ASSERT_NE(u, nullptr);
    std::fputs("X", u);
    EXPECT_EQ(fcloseAtomic(u), 0);
    EXPECT_EQ(readFile(target), "Xbcdef");

    EXPECT_EQ(fopenAtomic((dir / "absent").c_str(), "r+"), nullptr);
}

TEST_F(AtomicFileTest, ReadOnlyModeAndBadArgumentsAreRefused) {
    EXPECT_EQ(fopenAtomic((dir / "r.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(fopenAtomic(nullptr, "wb"), nullptr);
    EXPECT_EQ(fopenAtomic("", "wb"), nullptr);
    EXPECT_EQ(fcloseAtomic(nullptr), EOF);
    // A handle not opened atomically is closed but reported as no atomic write.
    FILE* plain = std::fopen((dir / "plain.txt").c_str(), "w");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(fcloseAtomic(plain), EOF);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissions) {
    fs::path target = dir / "mode.txt";
    writeFile(target, "x");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    FILE* f = fopenAtomic(target.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fcloseAtomic(f), 0);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Writes text through the atomic write; the close's result, errno kept.
int writeAtomic(const fs::path& target, const std::string& text) {
    FILE* f = fopenAtomic(target.c_str(), "w");
    if (f == nullptr) return -2;
    std::fwrite(text.data(), 1, text.size(), f);
    return fcloseAtomic(f);
}

// A symbolic link is followed to the file it names, however it names it:
// that file is replaced in its own folder (its temporary file beside it)
// and the link stays the same link. A link to nothing yet makes its file.
TEST_F(AtomicFileTest, AWriteThroughALinkReplacesTheFileItNames) {
    fs::create_directories(dir / "links");
    fs::create_directories(dir / "elsewhere");
    writeFile(dir / "elsewhere" / "a.txt", "old a");
    writeFile(dir / "elsewhere" / "b.txt", "old b");
    fs::create_symlink(dir / "elsewhere" / "a.txt", dir / "links" / "absolute");
    fs::create_symlink("../elsewhere/b.txt", dir / "links" / "relative");
    fs::create_symlink("relative", dir / "links" / "chained");
    fs::create_symlink("../elsewhere/new.txt", dir / "links" / "dangling");
    const struct {
        const char* link;
        const char* namesAs;  // what the link holds
        const char* file;     // the file its chain ends at
    } cases[] = {
        {"absolute", nullptr, "a.txt"},
        {"relative", "../elsewhere/b.txt", "b.txt"},
        {"chained", "relative", "b.txt"},
        {"dangling", "../elsewhere/new.txt", "new.txt"},
    };
    for (const auto& c : cases) {
        const fs::path link = dir / "links" / c.link;
        const std::string text = std::string("written through ") + c.link;
        EXPECT_EQ(writeAtomic(link, text), 0) << c.link << ": " << std::strerror(errno);
        ASSERT_TRUE(fs::is_symlink(link)) << c.link << " was replaced";
        const std::string holds = c.namesAs ? c.namesAs : (dir / "elsewhere" / "a.txt").string();
        EXPECT_EQ(fs::read_symlink(link).string(), holds) << c.link;
        EXPECT_EQ(readFile(dir / "elsewhere" / c.file), text) << c.link;
    }
    EXPECT_EQ(qzk_test::namesIn(dir / "links"),
              (std::vector<std::string>{"absolute", "chained", "dangling", "relative"}));
    EXPECT_EQ(qzk_test::namesIn(dir / "elsewhere"), (std::vector<std::string>{"a.txt", "b.txt", "new.txt"}));
}

// A chain of links that never ends (a link to itself) is no file to write.
TEST_F(AtomicFileTest, ALinkToItselfIsRefused) {
    fs::create_symlink("loop", dir / "loop");
    errno = 0;
    EXPECT_EQ(fopenAtomic((dir / "loop").c_str(), "w"), nullptr);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
    EXPECT_EQ(entries(), 1u);
}

// A device or a FIFO is written in place: the node stays, what a FIFO's
// reader gets is the whole file, and no temporary file is made beside it.
TEST_F(AtomicFileTest, ADeviceOrAFifoIsWrittenInPlace) {
    qzk_test::FifoReader reader(path("fifo"));
    ASSERT_TRUE(reader.made());
    const std::string text(100000, 'q');  // more than a pipe holds at once
    EXPECT_EQ(writeAtomic(dir / "fifo", text), 0) << std::strerror(errno);
    EXPECT_EQ(reader.finish(), text);
    EXPECT_TRUE(qzk_test::isFifo(path("fifo")));

    std::string why;
    if (!qzk_test::makeCharDevice(path("null"), qzk_test::kNullMinor, why)) GTEST_SKIP() << why;
    EXPECT_EQ(writeAtomic(dir / "null", text), 0) << std::strerror(errno);
    EXPECT_TRUE(qzk_test::isCharDevice(path("null"), qzk_test::kNullMinor));
    // Appending to a device copies nothing from it first.
    FILE* a = fopenAtomic(path("null").c_str(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fcloseAtomic(a), 0);
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"fifo", "null"}));
}

// A device that takes no data (like /dev/full) fails the close, with
// errno saying why, and stays the device it was.
TEST_F(AtomicFileTest, AFullDeviceFailsTheClose) {
    std::string why;
    if (!qzk_test::makeCharDevice(path("full"), qzk_test::kFullMinor, why)) GTEST_SKIP() << why;
    errno = 0;
    EXPECT_EQ(writeAtomic(dir / "full", std::string(10000, 'x')), EOF);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(qzk_test::isCharDevice(path("full"), qzk_test::kFullMinor));
    EXPECT_EQ(entries(), 1u);
}

}  // namespace

// A write killed before its close leaves its temporary file: the sweep at
// the next start removes those (in subfolders too) and nothing else.
TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    fs::create_directories(dir / "1");
    // The temporary file of a real write, left open as a killed run leaves it.
    FILE* pending = fopenAtomic((dir / "1" / "savedata").c_str(), "wb");
    ASSERT_NE(pending, nullptr);
    std::fputs("half a save", pending);
    std::fflush(pending);
    std::string left;
    for (const auto& e : fs::directory_iterator(dir / "1")) left = e.path().string();
    ASSERT_NE(left.find("savedata.tmp"), std::string::npos) << left;
    std::fclose(pending);  // the process is gone: nothing renames it any more
    const struct {
        const char* name;
        bool stale;
    } cases[] = {
        {"learninglog-app.txt.tmpa1B2c3", true},
        {"1/savedata.bad.tmpZZZZZZ", true},
        {"1/savedata", false},
        {"notes.tmp", false},               // no six letters or digits
        {"savedata.tmpABCDE", false},       // five
        {"savedata.tmpABCDEFG", false},     // seven
        {"savedata.tmpAB-DEF", false},      // not a letter or digit
        {"savedata.tmpABCDEF.txt", false},  // a name of its own
    };
    for (const auto& c : cases) ASSERT_TRUE(writeFile(dir / c.name, "x")) << c.name;
    fs::create_directories(dir / "folder.tmpABCDEF");  // a folder is no temporary file

    std::vector<std::string> removed = removeStaleAtomicTemps(dir.string());
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected{left};
    for (const auto& c : cases)
        if (c.stale) expected.push_back((dir / c.name).string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.stale) << c.name;
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::is_directory(dir / "folder.tmpABCDEF"));
    EXPECT_TRUE(removeStaleAtomicTemps((dir / "absent").string()).empty());
}
