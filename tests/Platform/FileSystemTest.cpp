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
            std::string whole, start, startWhy;
            const bool read = Platform::FileSystem::readRegular(c.at.c_str(), 100, bytes, whole);
            const bool started = Platform::FileSystem::readStart(c.at.c_str(), 100, start, startWhy);
            uint64_t size = 0;
            std::string openWhy, streamWhy;
            const int fd = Platform::FileSystem::openToRead(c.at.c_str(), 100, size, openWhy);
            const int openErrno = errno;
            FILE* stream = Platform::FileSystem::fopenToRead(c.at.c_str(), 100, streamWhy);
            std::string probeWhy;
            const bool readable = Platform::FileSystem::isReadable(c.at.c_str(), 100, probeWhy);
            std::printf("%d %d %d %d %d %d [%s] [%s] [%s] [%s] [%s]", read, started, fd, openErrno, stream != nullptr,
                        readable, whole.c_str(), startWhy.c_str(), openWhy.c_str(), streamWhy.c_str(),
                        probeWhy.c_str());
            return 0;
        });
        ASSERT_TRUE(run.finished) << c.at << ": the read waited";
        const std::string why = std::string("[") + c.why + "]";
        EXPECT_EQ(run.out, "0 0 -1 0 0 0 " + why + " " + why + " " + why + " " + why + " " + why) << c.at;
    }
}

// A whole read takes a file of its limit and refuses one byte more without
// reading it; a start read takes the first bytes of any length. The sparse
// file of 3 GiB costs no disk and, read whole, would cost 3 GiB of memory.
TEST_F(FileSystemTest, AWholeReadTakesAtMostItsLimitAndAStartReadItsFirstBytes) {
    std::vector<unsigned char> bytes;
    std::string why;
    EXPECT_TRUE(Platform::FileSystem::readRegular(path("file").c_str(), 10, bytes, why)) << why;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_TRUE(Platform::FileSystem::readRegular(path("link-to-file").c_str(), 10, bytes, why)) << why;
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("file").c_str(), 9, bytes, why));
    EXPECT_EQ(why, "it is 10 bytes, more than the 9 it can hold");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("none").c_str(), 9, bytes, why));
    EXPECT_EQ(why, "No such file or directory");

    put("huge", "");
    fs::resize_file(dir / "huge", 3ull << 30);
    EXPECT_FALSE(Platform::FileSystem::readRegular(path("huge").c_str(), 38912, bytes, why));
    EXPECT_EQ(why, "it is 3221225472 bytes, more than the 38912 it can hold");
    std::string start;
    EXPECT_TRUE(Platform::FileSystem::readStart(path("file").c_str(), 4, start, why)) << why;
    EXPECT_EQ(start, "0123");
    EXPECT_TRUE(Platform::FileSystem::readStart(path("file").c_str(), 40, start, why)) << why;
    EXPECT_EQ(start, "0123456789");
    EXPECT_TRUE(Platform::FileSystem::readStart(path("huge").c_str(), 22, start, why)) << why;
    EXPECT_EQ(start, std::string(22, '\0'));
}

// The opener hands a regular file of at most its bound on as a descriptor
// whose reads block (it was opened without waiting) and that no program the
// game starts inherits; the size refusal and a missing file say why, errno
// telling the system's failure (ENOENT) from a refusal (0).
TEST_F(FileSystemTest, TheOpenerHandsOnARegularFileWithinItsBoundReadyToRead) {
    uint64_t size = 0;
    std::string why;
    const int fd = Platform::FileSystem::openToRead(path("link-to-file").c_str(), 10, size, why);
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char bytes[16] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 10);
    EXPECT_STREQ(bytes, "0123456789");
    ::close(fd);

    errno = EINVAL;
    EXPECT_EQ(Platform::FileSystem::openToRead(path("file").c_str(), 9, size, why), -1);
    EXPECT_EQ(why, "it is 10 bytes, more than the 9 it can hold");
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(Platform::FileSystem::openToRead(path("none").c_str(), 9, size, why), -1);
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(Platform::FileSystem::openToRead("", 9, size, why), -1);
    EXPECT_EQ(errno, ENOENT);

    FILE* stream = Platform::FileSystem::fopenToRead(path("file").c_str(), 10, why);
    ASSERT_NE(stream, nullptr) << why;
    char line[16] = {};
    EXPECT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "0123456789");
    std::fclose(stream);
    EXPECT_EQ(Platform::FileSystem::fopenToRead(path("file").c_str(), 9, why), nullptr);
    EXPECT_EQ(why, "it is 10 bytes, more than the 9 it can hold");

    EXPECT_TRUE(Platform::FileSystem::isReadable(path("file").c_str(), 10, why)) << why;
    EXPECT_FALSE(Platform::FileSystem::isReadable(path("file").c_str(), 9, why));
    EXPECT_EQ(errno, 0);
    EXPECT_FALSE(Platform::FileSystem::isReadable(path("none").c_str(), 9, why));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
