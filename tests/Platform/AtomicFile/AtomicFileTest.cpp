// Tests of the atomic file write: the target changes only on a finished close;
// what is no regular file is written in place, the process's own streams
// through themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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

// A chain of links that never ends (a link to itself) is no file to write;
// nor is a link whose text, joined to its folder, is longer than a path can
// be, which is refused as a name too long, not as a loop.
TEST_F(AtomicFileTest, ALinkToItselfOrToANameTooLongIsRefused) {
    std::string tooLong;
    while (tooLong.size() < PATH_MAX - 8) tooLong += "b/";
    const struct {
        const char* link;
        std::string text;
        int error;
    } cases[] = {
        {"loop", "loop", ELOOP},
        {"long", tooLong + "x", ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        fs::create_symlink(c.text, dir / c.link);
        errno = 0;
        EXPECT_EQ(fopenAtomic((dir / c.link).c_str(), "w"), nullptr) << c.link;
        EXPECT_EQ(errno, c.error) << c.link << ": " << std::strerror(errno);
        errno = 0;
        EXPECT_TRUE(Platform::atomicWriteTarget(path(c.link)).empty()) << c.link;
        EXPECT_EQ(errno, c.error) << c.link << ": " << std::strerror(errno);
        EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    }
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"long", "loop"}));
}

// While it lives, a write into a pipe that no one reads any more fails with
// "broken pipe" instead of ending the process by its signal, as in the host.
class BrokenPipesFail {
public:
    BrokenPipesFail() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &mKept);
    }
    ~BrokenPipesFail() { ::sigaction(SIGPIPE, &mKept, nullptr); }
    BrokenPipesFail(const BrokenPipesFail&) = delete;
    BrokenPipesFail& operator=(const BrokenPipesFail&) = delete;

private:
    struct sigaction mKept {};
};

// A device or a FIFO is written in place: the node stays, what a FIFO's
// reader gets is the whole file, and no temporary file is made beside it.
// A FIFO whose reader goes away fails the close, with errno saying why.
TEST_F(AtomicFileTest, ADeviceOrAFifoIsWrittenInPlace) {
    const std::string text(100000, 'q');  // more than a pipe holds at once
    qzk_test::FifoReader reader(path("fifo"));
    ASSERT_TRUE(reader.made());
    EXPECT_EQ(writeAtomic(dir / "fifo", text), 0) << std::strerror(errno);
    EXPECT_EQ(reader.finish(), text);

    qzk_test::FifoReader leaving(path("gone"));
    ASSERT_TRUE(leaving.made());
    leaving.stopAfter(1);
    {
        BrokenPipesFail broken;
        errno = 0;
        EXPECT_EQ(writeAtomic(dir / "gone", text), EOF);
        EXPECT_EQ(errno, EPIPE) << std::strerror(errno);
    }
    EXPECT_EQ(leaving.finish(), "q");
    for (const char* fifo : {"fifo", "gone"}) EXPECT_TRUE(qzk_test::isFifo(path(fifo))) << fifo;
    // Checked before the device rows, which a system that makes no device skips.
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"fifo", "gone"}));

    std::string why;
    if (!qzk_test::makeCharDevice(path("null"), qzk_test::kNullMinor, why)) GTEST_SKIP() << why;
    EXPECT_EQ(writeAtomic(dir / "null", text), 0) << std::strerror(errno);
    EXPECT_TRUE(qzk_test::isCharDevice(path("null"), qzk_test::kNullMinor));
    // Appending to a device copies nothing from it first.
    FILE* a = fopenAtomic(path("null").c_str(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fcloseAtomic(a), 0);
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"fifo", "gone", "null"}));
}

// A name that leads to an open pipe (/dev/fd/N and /proc/self/fd/N, whose
// link text is "pipe:[N]", no path) is written in place, as the kernel
// resolves it; like the temporary file, its descriptor is closed on exec.
TEST_F(AtomicFileTest, ANameOfAnOpenPipeIsWrittenInPlace) {
    const std::string text(100000, 'p');  // more than a pipe holds at once
    for (const std::string folder : {"/dev/fd/", "/proc/self/fd/"}) {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        std::string got;
        std::thread reader([&] { got = qzk_test::readAll(ends[0]); });
        const std::string name = folder + std::to_string(ends[1]);
        FILE* f = fopenAtomic(name.c_str(), "w");
        EXPECT_NE(f, nullptr) << name << ": " << std::strerror(errno);
        if (f != nullptr) {
            EXPECT_NE(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, 0) << name;
            std::fwrite(text.data(), 1, text.size(), f);
            EXPECT_EQ(fcloseAtomic(f), 0) << name << ": " << std::strerror(errno);
        }
        ::close(ends[1]);
        reader.join();
        ::close(ends[0]);
        EXPECT_TRUE(got == text) << name << " received " << got.size() << " bytes";
    }
    EXPECT_TRUE(qzk_test::namesIn(dir).empty());
}

// A name of the process's own standard output or error, also the regular
// file one was sent to, is written through that stream, after what was
// printed there (stdio's buffer emptied first): the file is neither emptied
// nor replaced.
TEST_F(AtomicFileTest, TheProcesssOwnStreamIsWrittenAfterItsLines) {
    const std::string out = path("out.txt");
    const struct {
        int fd;
        FILE* stream;
        std::string name;
    } cases[] = {
        {STDOUT_FILENO, stdout, "/dev/stdout"}, {STDOUT_FILENO, stdout, "/proc/self/fd/1"},
        {STDOUT_FILENO, stdout, out},           {STDERR_FILENO, stderr, "/dev/stderr"},
        {STDERR_FILENO, stderr, out},
    };
    for (const auto& c : cases) {
        std::fflush(c.stream);
        const int kept = ::dup(c.fd);
        const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ::dup2(file, c.fd);
        ::close(file);
        struct stat before {};
        ::stat(out.c_str(), &before);
        std::fputs("printed before, ", c.stream);  // no line end: still in stdout's buffer
        const int closed = writeAtomic(c.name, "written\n");
        std::fputs("printed after\n", c.stream);
        std::fflush(c.stream);
        ::dup2(kept, c.fd);
        ::close(kept);
        EXPECT_EQ(closed, 0) << c.name;
        EXPECT_EQ(readFile(out), "printed before, written\nprinted after\n") << c.name;
        struct stat after {};
        ::stat(out.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": the file was replaced";
    }
    EXPECT_EQ(qzk_test::namesIn(dir), std::vector<std::string>{"out.txt"});
}

// A FIFO that no one reads yet: before its open blocks, the write says on
// the error stream that it waits for a reader, and it goes on when one
// comes; its descriptor is closed on exec.
TEST_F(AtomicFileTest, AFifoWithNoReaderIsWaitedForAndSaysSo) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string said = path("said.txt");
    const int kept = ::dup(STDERR_FILENO);
    const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    int closeOnExec = 0;
    int closed = -2;
    std::thread writer([&] {
        FILE* f = fopenAtomic(fifo.c_str(), "w");
        if (f == nullptr) return;
        closeOnExec = ::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC;
        std::fputs("through the FIFO", f);
        closed = fcloseAtomic(f);
    });
    // The reader comes once the writer has said that it waits (or, should
    // it never say so, after 20 s, so that the writer ends).
    const std::string waiting = "waiting for a reader of " + fifo + "\n";
    for (int i = 0; i < 2000 && readFile(said) != waiting; ++i) ::usleep(10000);
    const std::string read = readFile(fifo);
    writer.join();
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    EXPECT_EQ(readFile(said), waiting);
    EXPECT_EQ(read, "through the FIFO");
    EXPECT_EQ(closed, 0);
    EXPECT_NE(closeOnExec, 0);
    EXPECT_TRUE(qzk_test::isFifo(fifo));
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
