// The device's file-system queries: what kind of node a path names, which
// targets a write may replace, and opening and reading of regular files
// only, bounded in size, that never wait on a FIFO.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "Platform/FileSystem.h"
#include "tests/Support/BoundedChild.h"
#include "tests/Support/TestSupport.h"

namespace {

using Platform::FileSystem::Kind;
using Platform::FileSystem::Outcome;
using Platform::FileSystem::ReadResult;
namespace fs = std::filesystem;

class FileSystemTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        put("file", "0123456789");
        fs::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0) << std::strerror(errno);
        fs::create_symlink(path("fifo"), dir / "link-to-fifo");
        fs::create_symlink(path("file"), dir / "link-to-file");
        makeSocket();
    }
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
        TempFolderTest::TearDown();
    }

    // A listening Unix socket at "socket".
    void makeSocket() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string at = path("socket");
        ASSERT_LT(at.size(), sizeof address.sun_path) << at;
        std::memcpy(address.sun_path, at.c_str(), at.size() + 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    }

    int socket_ = -1;
};

struct NodeCase {
    const char* name;
    Kind kind;
    const char* refusal;  // writeRefusal's answer; empty: a write may land there
};

const NodeCase kNodes[] = {
    {"none", Kind::Absent, ""},
    {"file/below", Kind::Absent, ""},  // a file on the way: nothing can be there
    {"file", Kind::Regular, ""},
    {"link-to-file", Kind::Regular, ""},
    {"folder", Kind::Folder, "it is a folder, not a regular file"},
    {"fifo", Kind::Fifo, "it is a FIFO, not a regular file"},
    {"link-to-fifo", Kind::Fifo, "it is a FIFO, not a regular file"},
    {"socket", Kind::Socket, "it is a socket, not a regular file"},
};

TEST_F(FileSystemTest, EveryNodeIsNamedByItsKindAndOnlyARegularFileOrNothingTakesAWrite) {
    for (const NodeCase& c : kNodes) {
        const std::string at = path(c.name);
        EXPECT_EQ(Platform::FileSystem::kindOf(at.c_str()), c.kind) << c.name;
        EXPECT_EQ(Platform::FileSystem::writeRefusal(at.c_str()), c.refusal) << c.name;
    }
    EXPECT_EQ(Platform::FileSystem::kindOf("/dev/null"), Kind::Device);
    EXPECT_EQ(Platform::FileSystem::writeRefusal("/dev/null"), "it is a device, not a regular file");
}

// Only a name the system says names nothing is absent: no such name, a file
// where a folder should be, a name longer than a path can be. A failure to
// look (here a loop of links; permission refused on a folder on the way in
// OddSaveFilesTest) may hide something: it is unseen, with the system's
// reason.
TEST_F(FileSystemTest, OnlyANameThatNamesNothingIsAbsent) {
    fs::create_symlink("loop", dir / "loop");
    const struct {
        std::string at;
        Kind kind;
        const char* why;  // for an unseen one
    } cases[] = {
        {path("none"), Kind::Absent, ""},
        {path("file/below"), Kind::Absent, ""},
        {path(std::string(300, 'n')), Kind::Absent, ""},
        {path("loop"), Kind::Unseen, "Too many levels of symbolic links"},
        {path("loop/below"), Kind::Unseen, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        std::string why = "left as it was";
        EXPECT_EQ(Platform::FileSystem::kindOf(c.at.c_str(), &why), c.kind) << c.at;
        if (c.kind == Kind::Unseen) EXPECT_EQ(why, c.why) << c.at;
        else EXPECT_EQ(why, "left as it was") << c.at;
    }
}

// A read of a FIFO, a device or a socket is refused at once, naming what it
// is; in a child that the alarm ends, since a FIFO opened for reading with
// no writer would wait forever.
TEST_F(FileSystemTest, ReadsRefuseEveryNodeButARegularFileWithoutWaiting) {
    const struct {
        std::string at;
        const char* why;
    } cases[] = {
        {path("fifo"), "it is a FIFO, not a regular file"},
        {path("link-to-fifo"), "it is a FIFO, not a regular file"},
        {path("socket"), "it is a socket, not a regular file"},
        {path("folder"), "it is a folder, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        const qzk_test::ChildRun run = qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
            std::vector<unsigned char> bytes;
            std::string start;
            ReadResult whole, started, opened, streamed, probed;
            const bool read = Platform::FileSystem::readRegular(c.at.c_str(), 100, bytes, whole);
            const bool began = Platform::FileSystem::readStart(c.at.c_str(), 100, start, started);
            uint64_t size = 0;
            const int fd = Platform::FileSystem::openToRead(c.at.c_str(), 100, size, opened);
            FILE* stream = Platform::FileSystem::fopenToRead(c.at.c_str(), 100, streamed);
            const bool readable = Platform::FileSystem::isReadable(c.at.c_str(), 100, probed);
            std::printf("%d %d %d %d %d", read, began, fd, stream != nullptr, readable);
            for (const ReadResult* r : {&whole, &started, &opened, &streamed, &probed})
                std::printf(" [%d %d %s]", static_cast<int>(r->outcome), r->error, r->why.c_str());
            return 0;
        });
        ASSERT_TRUE(run.finished) << c.at << ": the read waited";
        const std::string why = " [" + std::to_string(static_cast<int>(Outcome::Refused)) + " 0 " + c.why + "]";
        EXPECT_EQ(run.out, "0 0 -1 0 0" + why + why + why + why + why) << c.at;
    }
}

// A whole read takes a file of its limit and refuses one byte more without
// reading it; a start read takes the first bytes of any length. The sparse
// file of 3 GiB costs no disk and, read whole, would cost 3 GiB of memory.
TEST_F(FileSystemTest, AWholeReadTakesAtMostItsLimitAndAStartReadItsFirstBytes) {
    std::vector<unsigned char> bytes;
    ReadResult why;
    EXPECT_TRUE(Platform::FileSystem::readRegular(path("file").c_str(), 10, bytes, why)) << why.why;
    EXPECT_EQ(why.outcome, Outcome::Read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_TRUE(Platform::FileSystem::readRegular(path("link-to-file").c_str(), 10, bytes, why)) << why.why;
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("file").c_str(), 9, bytes, why));
    EXPECT_EQ(why.why, "it is 10 bytes, more than the 9 it can hold");
    EXPECT_EQ(why.outcome, Outcome::Refused);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("none").c_str(), 9, bytes, why));
    EXPECT_EQ(why.why, "No such file or directory");
    EXPECT_EQ(why.outcome, Outcome::Missing);

    put("huge", "");
    fs::resize_file(dir / "huge", 3ull << 30);
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("huge").c_str(), 38912, bytes, why));
    EXPECT_EQ(why.why, "it is 3221225472 bytes, more than the 38912 it can hold");
    EXPECT_EQ(why.outcome, Outcome::Refused);
    std::string start;
    EXPECT_TRUE(Platform::FileSystem::readStart(path("file").c_str(), 4, start, why)) << why.why;
    EXPECT_EQ(start, "0123");
    EXPECT_TRUE(Platform::FileSystem::readStart(path("file").c_str(), 40, start, why)) << why.why;
    EXPECT_EQ(start, "0123456789");
    EXPECT_TRUE(Platform::FileSystem::readStart(path("huge").c_str(), 22, start, why)) << why.why;
    EXPECT_EQ(start, std::string(22, '\0'));
}

// The opener hands a regular file of at most its bound on as a descriptor
// whose reads block (it was opened without waiting) and that no program the
// game starts inherits; every other answer says how it ended and why:
// refused for its size, missing (no such name, a file on the way) or the
// system's failure (a loop of links), with the system's code.
TEST_F(FileSystemTest, TheOpenerHandsOnARegularFileWithinItsBoundReadyToRead) {
    uint64_t size = 0;
    ReadResult why;
    const int fd = Platform::FileSystem::openToRead(path("link-to-file").c_str(), 10, size, why);
    ASSERT_GE(fd, 0) << why.why;
    EXPECT_EQ(why.outcome, Outcome::Read);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char bytes[16] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 10);
    EXPECT_STREQ(bytes, "0123456789");
    ::close(fd);

    fs::create_symlink("loop", dir / "loop");
    const struct {
        std::string at;
        Outcome outcome;
        int error;
        const char* why;
    } cases[] = {
        {path("file"), Outcome::Refused, 0, "it is 10 bytes, more than the 9 it can hold"},
        {path("none"), Outcome::Missing, ENOENT, "No such file or directory"},
        {path("file/below"), Outcome::Missing, ENOTDIR, "Not a directory"},
        {"", Outcome::Missing, ENOENT, "No such file or directory"},
        {path("loop"), Outcome::Failed, ELOOP, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        why = ReadResult{};
        EXPECT_EQ(Platform::FileSystem::openToRead(c.at.c_str(), 9, size, why), -1) << c.at;
        EXPECT_EQ(why.outcome, c.outcome) << c.at;
        EXPECT_EQ(why.error, c.error) << c.at;
        EXPECT_EQ(why.why, c.why) << c.at;
        ReadResult probed;
        EXPECT_FALSE(Platform::FileSystem::isReadable(c.at.c_str(), 9, probed)) << c.at;
        EXPECT_EQ(probed.outcome, c.outcome) << c.at;
        EXPECT_EQ(probed.why, c.why) << c.at;
    }

    FILE* stream = Platform::FileSystem::fopenToRead(path("file").c_str(), 10, why);
    ASSERT_NE(stream, nullptr) << why.why;
    char line[16] = {};
    EXPECT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "0123456789");
    std::fclose(stream);
    EXPECT_EQ(Platform::FileSystem::fopenToRead(path("file").c_str(), 9, why), nullptr);
    EXPECT_EQ(why.why, "it is 10 bytes, more than the 9 it can hold");
    EXPECT_EQ(why.outcome, Outcome::Refused);
    EXPECT_TRUE(Platform::FileSystem::isReadable(path("file").c_str(), 10, why)) << why.why;
    EXPECT_EQ(why.outcome, Outcome::Read);
}

}  // namespace
