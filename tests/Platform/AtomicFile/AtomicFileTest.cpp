// Tests of the atomic file write: the target changes only on a finished close;
// what is no regular file is written in place, decided on what is found
// there when it is opened (a test changes what is there at the seam between
// the decision and the open), a block device never, and a FIFO that no
// program reads is not waited for; the process's own streams are written
// through themselves; the regular-files-only write never writes in place.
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
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileRegular.h"
#include "Platform/AtomicFileSweep.h"
#include "tests/Platform/SpecialFiles.h"
#include "tests/Platform/WriteSeamSwap.h"
#include "tests/Support/BoundedChild.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using qzk_test::AtTheSeam;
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

// A FIFO that no program reads is not waited for: the open fails at once
// with EPIPE ("no program reads it"), says nothing, and leaves the FIFO as
// it was; in a child that the alarm ends, should the open wait. With a
// reader there, the FIFO takes the file through a descriptor that is closed
// on exec.
TEST_F(AtomicFileTest, AFifoThatNoProgramReadsIsNotWaitedFor) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const qzk_test::ChildRun run = qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
        for (const char* mode : {"w", "a"}) {
            errno = 0;
            FILE* f = fopenAtomic(fifo.c_str(), mode);
            std::printf("%s: %s %s.", mode, f == nullptr ? "refused" : "opened", std::strerror(errno));
        }
        return 0;
    });
    ASSERT_TRUE(run.finished) << "the write waited for a reader\n" << run.out;
    EXPECT_EQ(run.out, "w: refused Broken pipe.a: refused Broken pipe.");
    EXPECT_EQ(Platform::whyNotWritten(EPIPE), "no program reads it");
    EXPECT_EQ(Platform::whyNotWritten(ENOSPC), "No space left on device");
    EXPECT_TRUE(qzk_test::isFifo(fifo));
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"child.txt", "fifo"}));

    qzk_test::FifoReader reader(path("read"));
    ASSERT_TRUE(reader.made());
    FILE* f = fopenAtomic(path("read").c_str(), "w");
    ASSERT_NE(f, nullptr) << std::strerror(errno);
    EXPECT_NE(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, 0);
    std::fputs("through the FIFO", f);
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(reader.finish(), "through the FIFO");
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

// The 32 bytes of a file that must never be lost.
const std::string kPrecious = "32 bytes that must not be lost.\n";

uint64_t inodeOf(const std::string& at) {
    struct stat st;
    return ::stat(at.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Puts a symbolic link holding text at link, in place of what is there, in
// one rename (as a program re-pointing a link does).
void repoint(const std::string& link, const std::string& text) {
    const std::string fresh = link + ".new";
    ASSERT_EQ(::symlink(text.c_str(), fresh.c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(::rename(fresh.c_str(), link.c_str()), 0) << std::strerror(errno);
}

// What is at the path when a write decides to write it in place, and what
// another process puts there before the write opens it: a regular file that
// holds kPrecious. That file is never emptied nor written in place: it keeps
// its bytes until the close, then is replaced through a temporary file like
// any regular target ("a" starting from its bytes); the nodes and the link
// stay what they were. A FIFO removed before the open leaves nothing: the
// new file appears at the close, as any new file does.
TEST_F(AtomicFileTest, ARegularFileFoundAtTheOpenIsReplacedNeverEmptied) {
    const struct {
        const char* name;
        const char* mode;
        bool throughLink;  // out is a link to fifo, re-pointed to file
        bool removed;      // the FIFO is removed, nothing put in its place
    } cases[] = {
        {"a FIFO replaced by a regular file, \"w\"", "w", false, false},
        {"a FIFO replaced by a regular file, \"a\"", "a", false, false},
        {"a link to a FIFO re-pointed to a regular file, \"w\"", "w", true, false},
        {"a link to a FIFO re-pointed to a regular file, \"a\"", "a", true, false},
        {"a FIFO removed, \"w\"", "w", false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const fs::path folder = dir / std::to_string(i);
        fs::create_directories(folder);
        const std::string out = (folder / "out").string();
        const std::string file = c.throughLink ? (folder / "file").string() : out;
        ASSERT_EQ(::mkfifo(c.throughLink ? (folder / "fifo").c_str() : out.c_str(), 0666), 0);
        if (c.throughLink) {
            writeFile(file, kPrecious);
            fs::create_symlink("fifo", out);
        }
        uint64_t found = 0;
        int reached = 0;
        AtTheSeam seam([&](const std::string&, int) {
            if (reached++ > 0) return;
            if (c.throughLink) {
                repoint(out, "file");
            } else {
                fs::remove(out);
                if (!c.removed) writeFile(out, kPrecious);
            }
            found = inodeOf(file);
        });
        FILE* f = fopenAtomic(out.c_str(), c.mode);
        ASSERT_NE(f, nullptr) << c.name << ": " << std::strerror(errno);
        if (!c.removed) EXPECT_EQ(readFile(file), kPrecious) << c.name << ": emptied by the open";
        std::fputs("new", f);
        std::fflush(f);
        if (c.removed) EXPECT_FALSE(fs::exists(file)) << c.name << ": made before the close";
        else EXPECT_EQ(readFile(file), kPrecious) << c.name << ": written before the close";
        EXPECT_EQ(fcloseAtomic(f), 0) << c.name << ": " << std::strerror(errno);
        EXPECT_EQ(readFile(file), c.mode[0] == 'a' ? kPrecious + "new" : "new") << c.name;
        EXPECT_NE(inodeOf(file), found) << c.name << ": written in place, not replaced";
        if (c.throughLink) {
            EXPECT_EQ(fs::read_symlink(out), "file") << c.name;
            EXPECT_TRUE(qzk_test::isFifo((folder / "fifo").string())) << c.name;
        }
        const std::vector<std::string> names =
            c.throughLink ? std::vector<std::string>{"fifo", "file", "out"} : std::vector<std::string>{"out"};
        EXPECT_EQ(qzk_test::namesIn(folder), names) << c.name;
    }
}

// A block device is a disk: no write lands on it, whether it is named, led
// to by a link, or put in place of a character device before the open. The
// write fails with ENOTSUP before anything is written, and the node stays.
// The node is a real driver's (the kernel's loop device 250), so the write
// must refuse it without ever opening it: what a write in place is about to
// open is watched, and a block device found there is put back as the null
// device first (an open would fail, or make a loop device, before the write
// could look).
TEST_F(AtomicFileTest, ABlockDeviceIsNeverWritten) {
    std::string why;
    if (!qzk_test::makeBlockDevice(path("disk"), why)) GTEST_SKIP() << why;
    fs::create_symlink("disk", dir / "to-disk");
    if (!qzk_test::makeCharDevice(path("null"), qzk_test::kNullMinor, why)) GTEST_SKIP() << why;
    const struct {
        const char* name;
        bool swapAtTheSeam;  // null becomes a second block device node before the open
    } cases[] = {{"disk", false}, {"to-disk", false}, {"null", true}};
    for (const auto& c : cases) {
        AtTheSeam seam([&](const std::string&, int) {
            if (!c.swapAtTheSeam || qzk_test::isBlockDevice(path("null"))) return;
            fs::remove(dir / "null");
            std::string whyNot;
            EXPECT_TRUE(qzk_test::makeBlockDevice(path("null"), whyNot)) << whyNot;
        });
        std::vector<std::string> opened;  // block devices a write was about to open
        qzk_test::AtTheOpen watch([&](const std::string& at, unsigned) {
            if (!qzk_test::isBlockDevice(at)) return;
            opened.push_back(at);
            fs::remove(at);
            std::string whyNot;
            EXPECT_TRUE(qzk_test::makeCharDevice(at, qzk_test::kNullMinor, whyNot)) << whyNot;
        });
        errno = 0;
        FILE* f = fopenAtomic(path(c.name).c_str(), "w");
        EXPECT_EQ(f, nullptr) << c.name << " was opened for writing";
        EXPECT_EQ(errno, ENOTSUP) << c.name << ": " << std::strerror(errno);
        EXPECT_TRUE(opened.empty()) << c.name << ": a block device was about to be opened";
        if (f != nullptr) fcloseAtomic(f);
        if (!opened.empty()) return;  // the nodes are no longer the test's
    }
    for (const char* node : {"disk", "null"}) EXPECT_TRUE(qzk_test::isBlockDevice(path(node))) << node;
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"disk", "null", "to-disk"}));
}

// What a write in place opens its target with, seen at the seam: the mode's
// access, never O_CREAT or O_TRUNC (nothing is made or emptied), always
// O_NOCTTY and O_CLOEXEC. A regular target is replaced: nothing opens it
// for writing.
TEST_F(AtomicFileTest, AnInPlaceOpenNeitherMakesNorEmpties) {
    const struct {
        const char* mode;
        int flags;
    } cases[] = {
        {"w", O_WRONLY | O_NOCTTY | O_CLOEXEC},
        {"wb", O_WRONLY | O_NOCTTY | O_CLOEXEC},
        {"a", O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC},
        {"w+", O_RDWR | O_NOCTTY | O_CLOEXEC},
        {"r+", O_RDWR | O_NOCTTY | O_CLOEXEC},
    };
    qzk_test::FifoReader reader(path("fifo"));
    ASSERT_TRUE(reader.made());
    writeFile(dir / "regular", "x");
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, int>> seen;
        AtTheSeam seam([&](const std::string& at, int flags) { seen.emplace_back(at, flags); });
        for (const char* target : {"fifo", "regular"}) {
            FILE* f = fopenAtomic(path(target).c_str(), c.mode);
            ASSERT_NE(f, nullptr) << c.mode << " " << target << ": " << std::strerror(errno);
            EXPECT_EQ(fcloseAtomic(f), 0) << c.mode << " " << target;
        }
        const std::vector<std::pair<std::string, int>> expected{{path("fifo"), c.flags}, {path("regular"), -1}};
        EXPECT_EQ(seen, expected) << c.mode;
    }
}

// A terminal written in place never becomes the controlling terminal of
// the process that writes it (O_NOCTTY): a session leader with none opens
// a pseudo-terminal for reading and writing ("w+"), in a child that an
// alarm ends, and still has none after the write.
TEST_F(AtomicFileTest, ATerminalWrittenInPlaceIsNotTakenAsTheControllingTerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminal here";
    const std::string terminal = ::ptsname(master);
    // 0: written, no controlling terminal; 1: it became one; 2: not written.
    const qzk_test::ChildRun run = qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
        ::setsid();
        FILE* f = fopenAtomic(terminal.c_str(), "w+");
        if (f == nullptr) return 2;
        std::fputs("to the terminal\n", f);
        if (fcloseAtomic(f) != 0) return 2;
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        return tty >= 0 ? 1 : 0;
    });
    ::close(master);
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_EQ(run.status, 0) << (run.status == 1 ? terminal + " became the controlling terminal" : "not written");
}

// A write that starts from the old content ("a") copies it only from a
// regular file: a FIFO put in the target's place before the copy, with no
// writer, fails the write at once (EAGAIN) instead of waiting for one, in a
// child that an alarm ends.
TEST_F(AtomicFileTest, AnAppendCopiesOnlyFromARegularFile) {
    const std::string target = path("log.txt");
    writeFile(target, kPrecious);
    const qzk_test::ChildRun run = qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
        AtTheSeam seam([&](const std::string&, int) {
            ::unlink(target.c_str());
            ::mkfifo(target.c_str(), 0666);
        });
        errno = 0;
        FILE* f = fopenAtomic(target.c_str(), "a");
        std::printf("%s\n", std::strerror(errno));
        return f == nullptr && errno == EAGAIN ? 0 : 1;
    });
    ASSERT_TRUE(run.finished) << "the copy waited for a writer of the FIFO";
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(qzk_test::isFifo(target));
    EXPECT_EQ(qzk_test::namesIn(dir), (std::vector<std::string>{"child.txt", "log.txt"}));
}

// The regular-files-only write decides once, on the file the path's links
// end at: a regular file (or nothing) is replaced, whatever is put in its
// place before the write opens anything, and nothing is ever written in
// place; anything else is refused unopened, named, and the seam is never
// reached.
TEST_F(AtomicFileTest, TheRegularFilesOnlyWriteNeverWritesInPlace) {
    enum class There { Nothing, Regular, Fifo, Folder, OpenPipe };
    enum class Swap { None, ForAFifo, LinkToAFifo };
    const struct {
        const char* name;
        There there;          // at the end of out's links
        bool link;            // out is a link to at
        Swap swap;            // made at the seam: out, or the link, becomes a FIFO with a reader
        const char* refusal;  // empty: written
    } cases[] = {
        {"a regular file, a FIFO put in its place", There::Regular, false, Swap::ForAFifo, ""},
        {"a link to a regular file, re-pointed to a FIFO", There::Regular, true, Swap::LinkToAFifo, ""},
        {"nothing yet", There::Nothing, false, Swap::None, ""},
        {"a FIFO", There::Fifo, false, Swap::None, "it is a FIFO, not a regular file"},
        {"a link to a FIFO", There::Fifo, true, Swap::None, "it is a FIFO, not a regular file"},
        {"a folder", There::Folder, false, Swap::None, "it is a folder, not a regular file"},
        {"a link to an open pipe (/dev/fd/N)", There::OpenPipe, true, Swap::None, "it is a FIFO, not a regular file"},
    };
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const fs::path folder = dir / std::to_string(i);
        fs::create_directories(folder);
        const std::string out = (folder / "out").string();
        const std::string at = c.link ? (folder / "at").string() : out;
        if (c.link)
            fs::create_symlink(c.there == There::OpenPipe ? "/dev/fd/" + std::to_string(pipeEnds[1]) : "at", out);
        if (c.there == There::Regular) writeFile(at, kPrecious);
        if (c.there == There::Fifo) ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
        if (c.there == There::Folder) fs::create_directories(at);
        std::unique_ptr<qzk_test::FifoReader> reader;
        int reached = 0;
        AtTheSeam seam([&](const std::string&, int) {
            if (reached++ > 0 || c.swap == Swap::None) return;
            if (c.swap == Swap::ForAFifo) ::unlink(out.c_str());
            reader =
                std::make_unique<qzk_test::FifoReader>(c.swap == Swap::ForAFifo ? out : (folder / "fifo").string());
            if (c.swap == Swap::LinkToAFifo) repoint(out, "fifo");
        });
        std::string why = "unset";
        errno = 0;
        FILE* f = Platform::fopenAtomicRegular(out, "w", why);
        if (*c.refusal != '\0') {
            EXPECT_EQ(f, nullptr) << c.name;
            EXPECT_EQ(why, c.refusal) << c.name;
            EXPECT_EQ(errno, 0) << c.name;
            EXPECT_EQ(reached, 0) << c.name << ": the write went on after its refusal";
            if (f != nullptr) fcloseAtomic(f);
            continue;
        }
        ASSERT_NE(f, nullptr) << c.name << ": " << why;
        std::fputs("new", f);
        std::fflush(f);
        // (A FIFO put in at's own place is not read: that would wait for a writer.)
        if (c.swap == Swap::LinkToAFifo) EXPECT_EQ(readFile(at), kPrecious) << c.name << ": written before the close";
        EXPECT_EQ(fcloseAtomic(f), 0) << c.name << ": " << std::strerror(errno);
        if (reader) EXPECT_EQ(reader->finish(), "") << c.name << ": written into the FIFO";
        // A FIFO still there took the write (and would hold a read of it).
        if (qzk_test::isFifo(at)) ADD_FAILURE() << c.name << ": the FIFO put there was written in place";
        else EXPECT_EQ(readFile(at), "new") << c.name;
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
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
