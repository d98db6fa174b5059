// The save file when something odd is in its place: a FIFO or a socket
// (named, never opened for reading or writing, nothing kept aside), a file
// larger than any save (refused unread and kept aside by renaming it), a
// save the system will not let be read (named with the reason and left as
// it is, not written over), and a players' folder that cannot be reached
// (said as such, with no word of an unreadable save), while one that
// cannot be looked into is no proof that no save is there; and the largest
// custom word lists, whose saves always load again. Loads and saves that
// could wait run in a child process that an alarm ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/capability.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "Platform/Control/UnwrittenFiles.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "tests/Platform/WriteSeamSwap.h"
#include "tests/Support/BoundedChild.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace profile_test {
namespace {

namespace fs = std::filesystem;

const std::string kTag = "[PlayerProfile] ";

// The largest save, by the file's layout: 1636 bytes up to record 9, whose
// key, entry count, identity length and all-words count take 16, a 4096-byte
// identity and 4096 entries of 8 bytes: 38516 bytes of data, in a buffer of
// the next multiple of 512 above it.
constexpr uint64_t kLargestSave = 38912;

class OddSaveFiles : public ProfileEnv {
protected:
    // A new profile loaded and saved again in a child that the alarm ends.
    qzk_test::ChildRun loadAndSave() {
        return qzk_test::runInBoundedChild(20, path("child.txt"), [&] {
            newProfile().load();
            profile->save();
            return 0;
        });
    }

    uint64_t inodeOf(const std::string& at) const {
        struct stat st;
        return ::stat(at.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

// A listening Unix socket at path; its descriptor.
int listenAt(const std::string& at) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (at.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, at.c_str(), at.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(OddSaveFiles, AFifoOrASocketInTheSavesPlaceIsNamedAndLeftAlone) {
    ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0) << std::strerror(errno);
    qzk_test::ChildRun fifo = loadAndSave();
    ASSERT_TRUE(fifo.finished) << "the load or the save waited on the FIFO\n" << fifo.out;
    EXPECT_NE(fifo.out.find(kTag + savePath() + " is a FIFO, not a save file.\n"), std::string::npos) << fifo.out;
    EXPECT_NE(
        fifo.out.find(kTag + "Can't save: " + savePath() + " is a FIFO, not a save file; nothing is kept aside.\n"),
        std::string::npos)
        << fifo.out;
    fs::remove(savePath());

    const int socket = listenAt(savePath());
    ASSERT_GE(socket, 0) << std::strerror(errno);
    qzk_test::ChildRun sock = loadAndSave();
    ::close(socket);
    ASSERT_TRUE(sock.finished) << sock.out;
    EXPECT_NE(sock.out.find(kTag + savePath() + " is a socket, not a save file.\n"), std::string::npos) << sock.out;
    EXPECT_EQ(sock.out.find("Can't keep"), std::string::npos) << sock.out;
    EXPECT_TRUE(fs::is_socket(savePath()));
    EXPECT_EQ(qzk_test::namesIn(playerFolder()), std::vector<std::string>{"savedata"});
}

// A FIFO made while the game runs is not written into at exit: a write
// there would wait for a reader.
TEST_F(OddSaveFiles, AFifoThatAppearsWhileTheGameRunsIsNotSavedInto) {
    loadNew();
    ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0) << std::strerror(errno);
    qzk_test::ChildRun run = qzk_test::runInBoundedChild(20, path("child.txt"), [&] {
        profile->save();
        return 0;
    });
    ASSERT_TRUE(run.finished) << "the save waited on the FIFO\n" << run.out;
    EXPECT_NE(run.out.find(kTag + "Can't write " + savePath() + ": it is a FIFO, not a regular file.\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::is_fifo(savePath()));
}

// A FIFO put in place of the save after the save decided to replace it, as
// another program could, takes nothing: the save replaces it all the same,
// and loads.
TEST_F(OddSaveFiles, AFifoPutInTheSavesPlaceAsItIsSavedTakesNothing) {
    loadNew();
    saveNow();
    qzk_test::SwapForAFifo swap(savePath());
    const std::string out = saveNow();
    ASSERT_TRUE(swap.swapped());
    EXPECT_EQ(swap.received().size(), 0u) << "bytes of the save written into the FIFO";
    ASSERT_FALSE(fs::is_fifo(savePath())) << out;
    EXPECT_NE(loadNew().find(kTag + "Save data loaded.\n"), std::string::npos);
}

// The largest profile the game can hold saves a file of the largest size,
// which loads; one byte more is no save and is refused unread.
TEST_F(OddSaveFiles, TheLargestSaveLoadsAndALargerFileIsRefusedUnread) {
    newProfile();
    CyoData& cyo = rec<CyoData>();
    cyo.reInit(std::string(4096, 'i'));
    for (int w = 0; w < CyoData::kMaxEntries; ++w) cyo.increaseWordCount(w);
    saveNow();
    ASSERT_EQ(fs::file_size(savePath()), kLargestSave);
    std::string out = loadNew();
    EXPECT_NE(out.find(kTag + "Save data loaded.\n"), std::string::npos) << out;
    EXPECT_EQ(rec<CyoData>().entryCount(), CyoData::kMaxEntries);

    fs::resize_file(savePath(), kLargestSave + 1);
    out = loadNew();
    EXPECT_NE(out.find(kTag + "The save data " + savePath() + " cannot be read: it is 38913 bytes, more than the " +
                       "38912 it can hold.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_FAILED);
}

// Whatever custom word list the child played, the save written holds no
// more than the reader takes, and loads whole: the identity whole and the
// first entries that fit the record's room beside it (4096 bytes of identity
// and 4096 entries of 8 bytes: 36864 bytes), or, for an identity that alone
// does not fit, no list at all. The other records load with it.
TEST_F(OddSaveFiles, EveryWordListTheGameHoldsSavesAFileThatLoads) {
    const struct {
        size_t identity;  // bytes of the list's identity
        int words;        // words completed once each, indexes 0 up
        size_t fileSize;  // of the save written
        bool listKept;    // the identity saved, else no list
        int32_t entries;  // saved
    } cases[] = {
        {4096, 4096, 38912, true, 4096},  // the largest save
        {4096, 4700, 38912, true, 4096},  // more words than a save holds
        {5000, 4096, 38912, true, 3983},  // (36864 - 5000) / 8 entries fit
        {4097, 4096, 38912, true, 4095},  // the identity takes 4100 bytes
        {5000, 3, 7168, true, 3},         // 1652 + 5000 + 24 bytes of data
        {36864, 10, 38912, true, 0},      // the identity fills the room
        {36865, 10, 2048, false, 0},      // the identity alone does not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.identity) + " bytes, " + std::to_string(c.words) + " words");
        newProfile();
        rec<CoinMan>().collect(77);
        const std::string id(c.identity, 'i');
        rec<CyoData>().reInit(id);
        for (int w = 0; w < c.words; ++w) rec<CyoData>().increaseWordCount(w);
        rec<CyoData>().setCurAllWordCompleteCount(1);
        const std::string said = saveNow();
        EXPECT_EQ(said.find("[CyoData] ") != std::string::npos, c.entries < c.words) << said;
        ASSERT_EQ(fs::file_size(savePath()), c.fileSize);
        const std::string out = loadNew();
        EXPECT_NE(out.find(kTag + "Save data loaded.\n"), std::string::npos) << out;
        EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_DONE);
        EXPECT_EQ(rec<CoinMan>().totalGained(), 77);
        CyoData& cyo = rec<CyoData>();
        EXPECT_EQ(cyo.getCyoFileId() == id, c.listKept);
        EXPECT_EQ(cyo.getCyoFileId().empty(), !c.listKept);
        EXPECT_EQ(cyo.getCurAllWordCompleteCount(), c.listKept ? 1 : 0);
        EXPECT_EQ(cyo.entryCount(), c.entries);
        if (c.entries > 0) EXPECT_EQ(cyo.getCompleteCount(c.entries - 1), 1);
        EXPECT_EQ(cyo.getCompleteCount(c.entries), -1);
    }
}

// Takes from this process the capabilities that pass over a file's mode
// (root's), so that a file of mode 0 cannot be read, as another user's save
// of mode 0600 cannot; the folder stays writable by its owner. False when
// the capabilities cannot be changed.
bool dropModeOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A save the system will not let be read (permission refused) may be a
// good one: the load names it with the reason before it says that nothing
// was loaded; the exit writes no save over it, keeps nothing aside, says so
// and reports the save as not written, so that the run fails.
TEST_F(OddSaveFiles, ASaveThatCannotBeReadIsNamedAndNeitherKeptAsideNorWrittenOver) {
    newProfile();
    rec<CoinMan>().collect(40);
    saveNow();
    const std::vector<unsigned char> saved = qzk_test::readBytes(savePath());
    ASSERT_EQ(saved.size(), 2048u);
    const uint64_t inode = inodeOf(savePath());
    ASSERT_EQ(::chmod(savePath().c_str(), 0), 0);

    qzk_test::ChildRun run = qzk_test::runInBoundedChild(20, path("child.txt"), [&] {
        if (!dropModeOverride()) return 3;
        const int readable = ::open(savePath().c_str(), O_RDONLY | O_CLOEXEC);
        if (readable >= 0) {
            ::close(readable);
            return 3;
        }
        newProfile().load();
        profile->save();
        for (const std::string& p : Platform::UnwrittenFiles::paths()) std::printf("not written: %s\n", p.c_str());
        return profile->loadResult() == PlayerProfile::LOAD_UNREADABLE ? 0 : 1;
    });
    ASSERT_TRUE(run.finished) << run.out;
    if (run.status == 3) GTEST_SKIP() << "a file of mode 0 can be read here";
    EXPECT_EQ(run.status, 0) << "not taken as unreadable\n" << run.out;
    const size_t reason = run.out.find(kTag + "The save data " + savePath() + " cannot be read: Permission denied.\n");
    EXPECT_NE(reason, std::string::npos) << run.out;
    EXPECT_LT(reason, run.out.find(kTag + "Saved data not available.\n")) << run.out;
    EXPECT_NE(run.out.find(kTag + "Can't save: the save data " + savePath() +
                           " could not be read (Permission denied); it is left as it is, not written over.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("not written: " + savePath() + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Kept the unreadable save data"), std::string::npos) << run.out;
    EXPECT_EQ(qzk_test::namesIn(playerFolder()), std::vector<std::string>{"savedata"});
    EXPECT_EQ(inodeOf(savePath()), inode);
    EXPECT_EQ(qzk_test::readBytes(savePath()), saved);
}

// A save that cannot even be looked at may be there, and good: a players'
// folder of mode 0600 that the game cannot search (another user's, here
// root's without the capabilities that pass over a mode), made searchable
// again before the exit as a parent fixing it would, or a loop of links in
// the save's place. The load names it with the reason; the exit writes no
// save over it, says so, and reports the save as not written (the host then
// ends with status 4). The old save comes through byte for byte.
TEST_F(OddSaveFiles, ASaveThatCannotBeLookedAtIsNamedAndNotWrittenOver) {
    newProfile();
    rec<CoinMan>().collect(40);
    saveNow();
    const std::vector<unsigned char> saved = qzk_test::readBytes(savePath());
    ASSERT_EQ(saved.size(), 2048u);
    const uint64_t inode = inodeOf(savePath());
    const struct {
        const char* what;
        std::function<void()> hide;    // before the load
        std::function<void()> reveal;  // between the load and the save
        const char* why;
    } cases[] = {
        {"a players' folder of mode 0600, searchable again before the exit",
         [&] { ASSERT_EQ(::chmod(playerFolder().c_str(), 0600), 0) << std::strerror(errno); },
         [&] { ::chmod(playerFolder().c_str(), 0700); }, "Permission denied"},
        {"a players' folder of mode 0600 still",
         [&] { ASSERT_EQ(::chmod(playerFolder().c_str(), 0600), 0) << std::strerror(errno); }, [] {},
         "Permission denied"},
        {"a loop of links in the save's place",
         [&] {
             fs::rename(savePath(), path("kept"));
             fs::create_symlink("savedata", savePath());
         },
         [] {}, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        c.hide();
        qzk_test::ChildRun run = qzk_test::runInBoundedChild(20, path("child.txt"), [&] {
            if (!dropModeOverride()) return 3;
            newProfile().load();
            c.reveal();
            profile->save();
            for (const std::string& p : Platform::UnwrittenFiles::paths()) std::printf("not written: %s\n", p.c_str());
            return profile->loadResult() == PlayerProfile::LOAD_UNREADABLE ? 0 : 1;
        });
        ::chmod(playerFolder().c_str(), 0755);
        ASSERT_TRUE(run.finished) << c.what << "\n" << run.out;
        if (run.status == 3) GTEST_SKIP() << "the capabilities cannot be dropped here";
        EXPECT_EQ(run.status, 0) << c.what << ": not taken as unreadable\n" << run.out;
        const size_t reason =
            run.out.find(kTag + "The save data " + savePath() + " cannot be looked at: " + c.why + ".\n");
        EXPECT_NE(reason, std::string::npos) << c.what << "\n" << run.out;
        EXPECT_LT(reason, run.out.find(kTag + "Saved data not available.\n")) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(kTag + "Can't save: the save data " + savePath() + " could not be read (" + c.why +
                               "); it is left as it is, not written over.\n"),
                  std::string::npos)
            << c.what << "\n"
            << run.out;
        EXPECT_NE(run.out.find("not written: " + savePath() + "\n"), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.out.find("Kept the unreadable save data"), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(qzk_test::namesIn(playerFolder()), std::vector<std::string>{"savedata"}) << c.what;
        if (fs::is_symlink(savePath())) {
            fs::remove(savePath());
            fs::rename(path("kept"), savePath());
        }
        EXPECT_EQ(inodeOf(savePath()), inode) << c.what;
        EXPECT_EQ(qzk_test::readBytes(savePath()), saved) << c.what;
    }
}

// Whatever keeps a save from loading is said before the line that says
// nothing was loaded, which alone would read as if there were no save.
TEST_F(OddSaveFiles, TheReasonComesBeforeSavedDataNotAvailable) {
    const struct {
        const char* what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(savePath()); }, kTag + savePath() + " is a folder, not a save file.\n"},
        {"a file longer than any save",
         [&] { ASSERT_TRUE(qzk_test::writeFile(savePath(), std::string(kLargestSave + 4, '\0'))); },
         kTag + "The save data " + savePath() +
             " cannot be read: it is 38916 bytes, more than the 38912 it can hold.\n"},
        {"a profile folder that is a file",
         [&] {
             fs::remove_all(playerFolder());
             ASSERT_TRUE(qzk_test::writeFile(playerFolder(), std::string("a file")));
         },
         kTag + "The profile folder " + playerFolder() + " is a file, not a folder.\n"},
    };
    for (const auto& c : cases) {
        fs::remove_all(playerFolder());
        fs::create_directories(playerFolder());
        c.make();
        const std::string out = loadNew();
        const size_t reason = out.find(c.reason);
        EXPECT_NE(reason, std::string::npos) << c.what << "\n" << out;
        EXPECT_LT(reason, out.find(kTag + "Saved data not available.\n")) << c.what << "\n" << out;
    }
}

// A sparse save of 3 GiB is refused at once, and kept aside by renaming it:
// the kept file is the very same file, not a copy of its 3 GiB.
TEST_F(OddSaveFiles, AHugeSaveIsRefusedAndKeptAsideByRenamingIt) {
    ASSERT_TRUE(qzk_test::writeFile(savePath(), std::string("\xEA\x20\x25\x18", 4)));
    fs::resize_file(savePath(), 3ull << 30);
    const uint64_t inode = inodeOf(savePath());
    qzk_test::ChildRun run = loadAndSave();
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_NE(run.out.find(kTag + "The save data " + savePath() +
                           " cannot be read: it is 3221225472 bytes, more than the 38912 it can hold.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(kTag + "Kept the unreadable save data as " + badPath() + ".\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(inodeOf(badPath()), inode);
    EXPECT_EQ(fs::file_size(badPath()), 3ull << 30);
    EXPECT_EQ(fs::file_size(savePath()), 2048u);
}

// A kept save replaces only a regular file: a FIFO named savedata.bad stays,
// and so does the save.
TEST_F(OddSaveFiles, ASaveIsNotKeptAsideOverAFifo) {
    ASSERT_TRUE(qzk_test::writeFile(savePath(), std::string("garbled")));
    ASSERT_EQ(::mkfifo(badPath().c_str(), 0644), 0) << std::strerror(errno);
    qzk_test::ChildRun run = loadAndSave();
    ASSERT_TRUE(run.finished) << run.out;
    EXPECT_NE(run.out.find(kTag + "Can't keep the unreadable save data as " + badPath() +
                           " (it is a FIFO, not a regular file); " + savePath() + " is left as it is.\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(fs::is_fifo(badPath()));
    EXPECT_EQ(qzk_test::readFile(savePath()), "garbled");
}

// No save can be there when the players' folder cannot be reached: the load
// says what failed, and nothing speaks of an unreadable save kept aside.
TEST_F(OddSaveFiles, AFolderThatCannotBeReachedIsSaidWithoutAnUnreadableSave) {
    const struct {
        const char* what;
        std::string root;  // the profile root
        bool rootIsAFile;
        const char* why;
    } cases[] = {
        {"a file on the way", path("profiles-file"), true, "Not a directory"},
        {"a name too long", path(std::string(300, 'n')), false, "File name too long"},
    };
    for (const auto& c : cases) {
        if (c.rootIsAFile) ASSERT_TRUE(qzk_test::writeFile(c.root, std::string("a file")));
        CSystemData::Instance()->SetDataProfileRoot(c.root);
        const std::string save = c.root + "/1/savedata";
        std::string out = loadNew();
        out += saveNow();
        EXPECT_NE(out.find(kTag + "No save can be read from " + save + ": " + c.why + ".\n"), std::string::npos)
            << c.what << "\n"
            << out;
        EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_ABSENT) << c.what;
        EXPECT_NE(out.find(kTag + "Can't write " + save + ": " + c.why + ".\n"), std::string::npos) << c.what << "\n"
                                                                                                    << out;
        EXPECT_EQ(out.find("unreadable"), std::string::npos) << c.what << "\n" << out;
        EXPECT_EQ(out.find("savedata.bad"), std::string::npos) << c.what << "\n" << out;
    }
}

}  // namespace
}  // namespace profile_test
