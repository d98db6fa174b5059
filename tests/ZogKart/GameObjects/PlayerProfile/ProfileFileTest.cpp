// The save file: byte writer and reader, the layout of a new and of a fully
// changed profile against reference files written independently, load
// reports, damaged files of every length, and the exit save's failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Platform/Control/UnwrittenFiles.h"
#include "Platform/LogFile.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/MicromodState.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "tests/Platform/WriteSeamSwap.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace fs = std::filesystem;
using profile_test::ProfileEnv;
using qzk_test::captureStdout;
using qzk_test::readBytes;
using Bytes = std::vector<unsigned char>;

namespace {

// The game's files reported to the device as not written.
std::vector<std::string> unwritten() { return Platform::UnwrittenFiles::paths(); }

// Every PlayerProfile line in the captured output begins with this prefix. The searches below add
// it to the message, so a line tagged "[CoinMan] " or printed by the test itself does not match.
const std::string kTag = "[PlayerProfile] ";

// Offsets in the reference files: records 5, 6, 8 and 9, and the words of
// record 5's items.
const size_t kStats = 348, kUnlock = 1356, kLevel = 1508, kCyo = 1636;
// 352 is the word just after record 5's key at 348, and tracks 0 to 4 come before track 5 at 48
// bytes each, so kTrack5 is 592. 48 bytes is 12 words, as the TrackRecord initializer in
// changeEverything has 12 values. The corruption cases reach a track's fields from here, for
// example kTrack5 + 16.
const size_t kTrack5 = 352 + 5 * 48, kFavouriteDriver = 1236, kMostWins = 1244, kCupBest = 1248,
             kMostRaced = 1340, kMusicVolume = 1344, kSfxVolume = 1348;
// The fully changed profile's data ends after its 48-byte record 9.
const size_t kFullDataSize = kCyo + 48;

// Copies up to BufferSize, not Position, so the zero padding up to the 512-byte boundary is
// included. That makes it comparable with the file Save writes, as
// SaveWritesTheWholeBufferAtomically checks.
Bytes saved(const ProfileDataWriter& w) { return Bytes(w.BufferData(), w.BufferData() + w.BufferSize()); }

// Stores v low byte first, the order the writer uses. For example, 0xFFFFFFFD becomes FD FF FF FF,
// which the reader takes as -3. The bytes at through at + 3 must already lie inside b.
void putWord(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

using qzk_test::wordAt;

// A reader at position 0 over all of b's bytes, as the tests below build it before their first
// read.
ProfileDataReader readerOf(const Bytes& b) {
    ProfileDataReader r;
    r.SetBuffer(b.data(), b.size());
    return r;
}

// ---------------------------------------------------------------- writer

TEST(ProfileDataWriterTest, GrowsToTheNextMultipleOf512AboveTheNeedAndZeroFills) {
    // Each case is the bytes written before UpdateBufferSize, the extra room asked for, and the
    // expected buffer size. {512, 488} needs 1000 and gets 1024, while {512, 512} needs exactly
    // 1024 and gets 1536. {508, 4} needs 512 and keeps the 512 its writes already took, so only a
    // need beyond the buffer grows it.
    struct Case {
        uint32_t written, more, size;
    } cases[] = {{0, 4, 512}, {512, 488, 1024}, {512, 512, 1536}, {508, 4, 512}, {512, 4, 1024}, {0, 0, 0}};
    for (const Case& c : cases) {
        ProfileDataWriter w;
        // Words of -1 fill the written part with 0xFF bytes, so the zero check below cannot
        // mistake written bytes for the zeroed tail.
        for (uint32_t i = 0; i < c.written / 4; ++i) w.Write(int32_t{-1});
        w.UpdateBufferSize(c.more);
        // When nothing was written and nothing was asked for, the size is left unchecked; only the
        // position must stay 0.
        if (c.written + c.more > 0) {
            EXPECT_EQ(w.BufferSize(), c.size) << c.written << "+" << c.more;
        }
        EXPECT_EQ(w.Position(), c.written);
        // Everything from the write position to the buffer's end must be zero. ASSERT stops at the
        // first bad byte instead of reporting hundreds of them.
        for (uint32_t i = c.written; i < w.BufferSize(); ++i) ASSERT_EQ(w.BufferData()[i], 0u) << i;
    }
}

TEST(ProfileDataWriterTest, ValuesAreLittleEndianWordsAndTextIsPadded) {
    // The expected 36 bytes are -2 as a full word, the unsigned word low byte first, true as the
    // word 1, and the empty string as a single zero length word. "hello" becomes its length 5,
    // five bytes and three zeros of padding to the next word, and then come the two array words.
    ProfileDataWriter w;
    w.Write(int32_t{-2});
    w.Write(uint32_t{0x182520EA});
    w.Write(true);
    w.Write(std::string());
    w << std::string("hello");
    const int32_t arr[2] = {7, 0x01020304};
    w.WriteWords(arr, 2);
    const Bytes expect = {0xFE, 0xFF, 0xFF, 0xFF, 0xEA, 0x20, 0x25, 0x18, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0,
                          'h',  'e',  'l',  'l',  'o',  0,    0,    0,    7, 0, 0, 0, 4, 3, 2, 1};
    ASSERT_EQ(w.Position(), expect.size());
    EXPECT_EQ(Bytes(w.BufferData(), w.BufferData() + w.Position()), expect);
}

// The file written must hold the whole buffer, padding included, byte for byte.
TEST(ProfileDataWriterTest, SaveWritesTheWholeBufferAtomically) {
    qzk_test::TempFolder tmp;
    ProfileDataWriter w;
    w.Write(int32_t{42});
    ASSERT_TRUE(w.Save(tmp.file("out")));
    EXPECT_EQ(readBytes(tmp.file("out")), saved(w));
    // Nothing creates the folder "missing", so Save reports failure instead of writing elsewhere.
    EXPECT_FALSE(w.Save(tmp.file("missing/out")));
}

// The writers of the players' folder that take only a regular file (the
// save's bytes, a learning log): a FIFO put in place of the file they
// checked, before they open anything, takes nothing; the file they decided
// on is replaced, as a regular file.
TEST(RegularFileWritersTest, AFifoPutInTheFilesPlaceAsItIsWrittenTakesNothing) {
    // Both cases share this one writer and log. The expected text of each case is fixed before the
    // loop runs.
    ProfileDataWriter bytes;
    bytes.Write(int32_t{42});
    const Bytes saveBytes = saved(bytes);
    CLogFile log;
    log.Append(CLogData("Lesson"));
    // name is the case's label, write writes to the given path and reports success, and wrote is
    // the content the file must have afterwards.
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
        std::string wrote;
    } cases[] = {
        {"the save's bytes", [&](const std::string& at) { return bytes.Save(at); },
         std::string(saveBytes.begin(), saveBytes.end())},
        {"a learning log",
         [&](const std::string& at) {
             // why would receive the reason for a failure. This case expects the write to succeed,
             // so it is not read.
             std::string why;
             return log.WriteText(at, why);
         },
         "Lesson\n"},
    };
    // Each case gets its own folder, so a FIFO left by one case cannot affect the other.
    for (const auto& c : cases) {
        qzk_test::TempFolder tmp;
        const std::string at = tmp.file("file");
        // A regular file must be there first, for the writer to check it and decide to replace it
        // before the FIFO is put in its place.
        ASSERT_TRUE(qzk_test::writeFile(at, "the old file"));
        qzk_test::SwapForAFifo swap(at);
        // Success is expected, because the writer replaces the path it decided on rather than
        // opening whatever now sits there.
        EXPECT_TRUE(c.write(at)) << c.name;
        EXPECT_TRUE(swap.swapped()) << c.name;
        EXPECT_EQ(swap.received().size(), 0u) << c.name << ": bytes written into the FIFO";
        // A FIFO still there would make the read wait for a writer.
        if (qzk_test::isFifo(at)) ADD_FAILURE() << c.name << ": the FIFO put there was written in place";
        else EXPECT_TRUE(qzk_test::readFile(at) == c.wrote) << c.name;
    }
}

// ---------------------------------------------------------------- reader

TEST(ProfileDataReaderTest, ShortValuesFailAndEveryLaterReadFailsToo) {
    // Two whole words, then two stray bytes: 10 bytes in all.
    Bytes b = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
    ProfileDataReader r = readerOf(b);
    // c starts at 77 so the test can tell that a failed read leaves its target untouched.
    int32_t a = 0, c = 77;
    bool flag = false;
    EXPECT_TRUE(r.Read(a));
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(r.Reserve(8));  // only 6 bytes left: the data ends here
    EXPECT_TRUE(r.Ended());
    EXPECT_FALSE(r.Read(c));  // the 4 bytes that were there are not read anymore
    EXPECT_EQ(c, 77);
    EXPECT_FALSE(r.Read(flag));
    // The position stays at 4, where the only good read left it. Once the reader has ended,
    // Remaining reports 0 rather than the 6 bytes still in the buffer.
    EXPECT_EQ(r.Position(), 4u);
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ProfileDataReaderTest, BoolIsTrueForAnyNonzeroFirstByte) {
    // Three words. The first has a zero first byte and nonzero bytes after it, and reads false. 2
    // and 0x80 both read true, so only the first byte of each word decides.
    Bytes b = {0, 9, 9, 9, 2, 0, 0, 0, 0x80, 0, 0, 0};
    ProfileDataReader r = readerOf(b);
    // Each starts opposite to its expected value, so a read that changed nothing would fail the
    // checks.
    bool v[3] = {true, false, false};
    for (bool& x : v) ASSERT_TRUE(r.Read(x));
    EXPECT_FALSE(v[0]);
    EXPECT_TRUE(v[1]);
    EXPECT_TRUE(v[2]);
}

TEST(ProfileDataReaderTest, TextLengthsThatDoNotFitAreRefused) {
    // ok is what >> returns, and text is the string afterwards, still "keep" when a read is
    // refused. ends tells whether the reader has ended.
    struct Case {
        const char* what;
        Bytes data;
        bool ok;
        std::string text;
        bool ends;
    } cases[] = {
        {"empty text", {0, 0, 0, 0}, true, "", false},
        {"five bytes padded", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}, true, "abcde", false},
        {"padding missing", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}, false, "keep", false},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}, false, "keep", false},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 0, 0}, false, "keep", false},
        {"no length word", {1, 0}, false, "keep", true},
    };
    // On success the whole padded text is consumed, so the position equals the data size. A
    // refused length leaves the position at 0 even though its length word was present. For
    // example, "padding missing" has 5 text bytes but needs 8 after the length word and has only
    // 5.
    for (const Case& c : cases) {
        ProfileDataReader r = readerOf(c.data);
        std::string text = "keep";
        EXPECT_EQ(r >> text, c.ok) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        // Only the case with no complete length word ends the reader. A length that is read but
        // refused does not end it.
        EXPECT_EQ(r.Ended(), c.ends) << c.what;
        EXPECT_EQ(r.Position(), c.ok ? c.data.size() : 0u) << c.what;
    }
}

// A missing file fails to load, and a 4-byte file loads and reads back the word 1.
TEST(ProfileDataReaderTest, LoadReadsWholeFilesAndRefusesMissingAndHugeOnes) {
    qzk_test::TempFolder tmp;
    ProfileDataReader r;
    EXPECT_FALSE(r.Load(tmp.file("none")));
    ASSERT_TRUE(qzk_test::writeFile(tmp.file("small"), std::string("\x01\0\0\0", 4)));
    ASSERT_TRUE(r.Load(tmp.file("small")));
    int32_t v = 0;
    EXPECT_TRUE(r.Read(v));
    EXPECT_EQ(v, 1);
    // The largest save the game writes is 38912 bytes (OddSaveFilesTest.cpp).
    ASSERT_TRUE(qzk_test::writeFile(tmp.file("big"), std::string(38912 + 1, '\0')));
    // One byte over the limit is refused, and Problem names both sizes.
    EXPECT_FALSE(r.Load(tmp.file("big")));
    EXPECT_EQ(r.Problem(), "it is 38913 bytes, more than the 38912 it can hold");
    // Exactly the limit loads, and Size reports all of it.
    ASSERT_TRUE(qzk_test::writeFile(tmp.file("limit"), std::string(38912, '\0')));
    EXPECT_TRUE(r.Load(tmp.file("limit")));
    EXPECT_EQ(r.Size(), 38912u);
}

// ------------------------------------------------------- whole profiles

class SaveFileTest : public ProfileEnv {
protected:
    // Changes every record, in the order the reference file assumes.
    void changeEverything() {
        CoinMan& coins = rec<CoinMan>();
        coins.collect(1234);  // also issues the coin badge
        coins.use(34);
        rec<TutorialRecord>().setPlayed(TutorialRecord::tiJellyFishCA);
        rec<TutorialRecord>().setPlayed(TutorialRecord::tiWordBuilder);
        rec<BadgeRecord>().issueBadge(BADGE_FINISHED_CUP4);
        rec<BadgeRecord>().issueBadge(BADGE_GADGET1_CLEARED);

        PlayerStatistic& st = rec<PlayerStatistic>();
        TrackRecord& t = st.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[5];
        // Twelve words for track 5 fill its 48 bytes, the stride that kTrack5 steps by.
        t = TrackRecord{0, 300000, 90000, 2, 3, 17, 4, 2, 9, 6, 1, 0};
        st.value<int32_t>(PlayerStatistic::PLAY_TIME) = 3600 * 4096;
        st.value<int32_t>(PlayerStatistic::POWERUP_USED) = 7;
        for (int i = 0; i < 6; ++i) st.value<AllGadgetInfos>(PlayerStatistic::GADGET_CLEARED).cleared[i] = i;
        for (int i = 0; i < 7; ++i)
            st.value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished[i] = i + 1;
        // Each pair is a statistic index and the word stored under it.
        const int32_t simple[][2] = {{5, 99}, {6, 12}, {7, 6}, {8, 3}, {9, 16}, {11, 123456}, {12, 2},
                                     {13, 3}, {14, 11}, {15, 3}, {16, 7}};
        for (const auto& s : simple) st.value<int32_t>(s[0]) = s[1];
        CupBestTime& cup = st.value<CupBestTime>(PlayerStatistic::CUP_BEST);
        cup.bestTime[2] = 500000;
        cup.bestTimeDriver[2] = 4;
        cup.bestRank[2] = 1;
        cup.bestRankDriver[2] = 5;
        st.value<bool>(PlayerStatistic::EXPANSION_NOTICE) = true;

        UnlockManager& u = rec<UnlockManager>();
        u.TournamentCupInfo(1) = CUP_NEW;
        u.TournamentCupInfo(2) = CUP_OPEN;
        u.UnlockKart(3);
        EXPECT_TRUE(u.UnlockTrack(4));
        u.UnlockMusic(0, true);

        rec<PageVisitRec>().visit(PageVisitRec::VISIT_BADGES);
        rec<PageVisitRec>().visit(PageVisitRec::VISIT_MICROMODS);

        LevelRecord& lv = rec<LevelRecord>();
        lv.setPlayerProfileLevel(2);
        lv.setCurriculum(1);
        lv.levelUp();
        lv.levelUp();
        lv.subLevelUp();
        lv.setCA(4);
        lv.setQuickCA(2);
        for (int i = 0; i < 3; ++i) lv.nextPlayRound();
        lv.setCurriculum(4);
        lv.setLevel(7);
        lv.setSubLevel(5);

        // A 7-byte identity and completions of words 4, 4, 1 and 9, so word 4 is counted twice, as
        // the reload checks. Record 9 then comes to 48 bytes: 16 of key and counts, the identity
        // padded to 8, and three entries of 8 bytes.
        CyoData& cyo = rec<CyoData>();
        cyo.reInit("abcdefg");
        for (int w : {4, 4, 1, 9}) cyo.increaseWordCount(w);
        cyo.setCurAllWordCompleteCount(1);
    }

    // Loads the bytes as the save file into a new profile; what it printed.
    std::string loadBytes(const Bytes& b) {
        EXPECT_TRUE(qzk_test::writeFile(savePath(), b));
        return loadNew();
    }

    // Serializes the loaded profile into a new writer without touching the file. Its padded buffer
    // is compared against the file bytes that save wrote.
    Bytes saveBytes() {
        ProfileDataWriter w;
        profile->serialize(w);
        return saved(w);
    }
};

TEST_F(SaveFileTest, NewProfileSavesTheReferenceFile) {
    newProfile();
    // A new profile's save prints no PlayerProfile line at all.
    EXPECT_EQ(saveNow().find(kTag), std::string::npos);
    Bytes file = readBytes(savePath());
    ASSERT_EQ(file.size(), 2048u);
    EXPECT_EQ(file, golden("fresh.savedata"));
    // The records' keys at their offsets, zeros after the last one.
    const size_t offsets[] = {4, 12, 24, 44, 348, 1356, 1500, 1508, 1636};
    for (uint32_t k = 1; k <= 9; ++k) EXPECT_EQ(wordAt(file, offsets[k - 1]), k);
    for (size_t i = 1652; i < file.size(); ++i) ASSERT_EQ(file[i], 0u) << i;
    // The only entry left is the save itself, so the temporary used by the write was renamed or
    // removed.
    EXPECT_EQ(fs::directory_iterator(playerFolder())->path().filename(), "savedata");  // no temporary left
    EXPECT_EQ(unwritten(), std::vector<std::string>{});
}

TEST_F(SaveFileTest, FullyChangedProfileSavesTheReferenceFileAndRoundTrips) {
    newProfile();
    changeEverything();
    captureStdout([&] { profile->save(); });
    Bytes first = readBytes(savePath());
    EXPECT_EQ(first, golden("full.savedata"));
    // The word right after the 48 bytes of record 9 must be zero padding.
    EXPECT_EQ(wordAt(first, 1636 + 48), 0u);  // record 9 is 48 bytes long

    EXPECT_NE(loadNew().find(kTag + "Save data loaded.\n"), std::string::npos);
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_DONE);
    EXPECT_EQ(rec<CoinMan>().current(false), 950);
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_GADGET1_CLEARED));
    EXPECT_EQ(rec<LevelRecord>().getCurriculum(), 0);
    EXPECT_EQ(rec<CyoData>().getCompleteCount(4), 2);
    EXPECT_EQ(rec<UnlockManager>().GetMusicUnlockInfo(0).state, 2);
    EXPECT_EQ(rec<MicromodState>().isNewDownloadExist(), 0u);
    // Serializing the loaded profile again gives the file's bytes, so loading changed nothing that
    // is saved.
    EXPECT_EQ(saveBytes(), first);
}

TEST_F(SaveFileTest, LoadReportsEachOutcome) {
    // No file yet gives LOAD_ABSENT. Saving then keeps nothing aside, because there was nothing
    // unreadable to keep.
    std::string out = loadNew();
    EXPECT_NE(out.find(kTag + "Saved data not available.\n"), std::string::npos) << out;
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_ABSENT);
    saveNow();
    EXPECT_EQ(readBytes(savePath()).size(), 2048u);
    EXPECT_FALSE(fs::exists(badPath()));

    out = loadNew();
    EXPECT_NE(out.find(kTag + "Save data loaded.\n"), std::string::npos) << out;
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_DONE);
}

TEST_F(SaveFileTest, ForeignSchemaLoadsNothingAndIsKeptAsideBeforeReplacing) {
    Bytes bad = golden("full.savedata");
    // The word at offset 0 is the schema, as saveWithCoins writes kSchema first. Any other value
    // makes the whole file foreign.
    putWord(bad, 0, 0x182520EB);
    std::string out = loadBytes(bad);
    EXPECT_NE(out.find(kTag + "Different profile schema. Abort loading.\n"), std::string::npos) << out;
    EXPECT_EQ(rec<CoinMan>().current(false), 0);
    // The save first renames the foreign file's bytes aside unchanged, then writes a new profile's
    // reference bytes.
    out = saveNow();
    EXPECT_NE(out.find(kTag + "Kept the unreadable save data as " + badPath() + ".\n"), std::string::npos) << out;
    EXPECT_EQ(readBytes(badPath()), bad);
    EXPECT_EQ(readBytes(savePath()), golden("fresh.savedata"));
}

// An emptied or garbled save is named as unreadable before the schema line,
// so that the player's folder is not taken for another game's.
TEST_F(SaveFileTest, EmptiedOrGarbledSaveIsNamedUnreadable) {
    // Each case is a label, the file's bytes, and what the message says after the save's path. The
    // three-byte case is too short to hold even the schema word.
    const struct {
        const char* name;
        Bytes bytes;
        std::string says;
    } cases[] = {
        {"emptied", {}, " is empty and cannot be read.\n"},
        {"three bytes", {0xEA, 0x20, 0x25}, " cannot be read: it does not begin as a save of this game.\n"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'},
         " cannot be read: it does not begin as a save of this game.\n"},
    };
    for (const auto& c : cases) {
        const std::string out = loadBytes(c.bytes);
        const size_t named = out.find(kTag + "The save data " + savePath() + c.says);
        EXPECT_NE(named, std::string::npos) << c.name << "\n" << out;
        EXPECT_GT(out.find(kTag + "Different profile schema. Abort loading.\n"), named) << c.name << "\n" << out;
        EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_FAILED) << c.name;
    }
}

TEST_F(SaveFileTest, FileEndingAfterTheCupStatesLoadsRecordsOneToFive) {
    Bytes full = golden("full.savedata");
    // 1380 is kUnlock + 24, the end of record 6's key and five cup-state words, just before its
    // kart count. Records 1 to 5 load whole, the cups are applied, and record 6 fails at the kart
    // count.
    Bytes cut(full.begin(), full.begin() + 1380);
    std::string out = loadBytes(cut);
    EXPECT_NE(out.find(kTag + "Deserialize player profile data [6] failed.\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Save data loaded"), std::string::npos);
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_FAILED);
    EXPECT_EQ(rec<CoinMan>().current(false), 950);                   // record 2
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_COINS1000));  // record 4
    EXPECT_EQ(rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::SFX_VOLUME), 7);
    EXPECT_EQ(rec<UnlockManager>().TournamentCupInfo(1), CUP_NEW);  // the cups of record 6
    EXPECT_EQ(rec<UnlockManager>().GetKartUnlockInfo(3).state, 1);  // the rest at defaults
    EXPECT_TRUE(rec<PageVisitRec>().visit(PageVisitRec::VISIT_BADGES));
    // Record 8 was never reached, so the level keeps its default of -1.
    EXPECT_EQ(rec<LevelRecord>().getPlayerProfileLevel(), -1);
    // The failed load makes the exit keep the cut file as savedata.bad before writing a full new
    // save.
    out = saveNow();
    EXPECT_NE(out.find("savedata.bad"), std::string::npos) << out;
    EXPECT_EQ(readBytes(badPath()), cut);
    EXPECT_EQ(readBytes(savePath()).size(), 2048u);
}

TEST_F(SaveFileTest, AnUnkeepableDamagedFileIsLeftAlone) {
    Bytes bad = golden("fresh.savedata");
    // Key 2 at record 1's place fails the load at record 1.
    putWord(bad, 4, 2);  // record 1's key
    loadBytes(bad);
    fs::create_directory(badPath());  // the copy cannot be written
    std::string out = saveNow();
    EXPECT_NE(out.find(kTag + "Can't keep the unreadable save data as " + badPath()), std::string::npos) << out;
    EXPECT_EQ(readBytes(savePath()), bad);
    EXPECT_EQ(unwritten(), std::vector<std::string>{savePath()});
}

TEST_F(SaveFileTest, ADamagedFileThatIsGoneAtExitIsSimplyReplaced) {
    Bytes bad = golden("fresh.savedata");
    // A zero schema word makes the file unreadable. It is then deleted before the exit, so there
    // is nothing to keep aside.
    putWord(bad, 0, 0);
    loadBytes(bad);
    fs::remove(savePath());
    std::string out = saveNow();
    EXPECT_EQ(out.find("savedata.bad"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(badPath()));
    EXPECT_EQ(readBytes(savePath()), golden("fresh.savedata"));
}

TEST_F(SaveFileTest, ASaveFileThatIsAFolderIsNamedAndNothingIsKeptAside) {
    fs::create_directory(savePath());  // opens, but cannot be read
    std::string out = loadNew();
    EXPECT_NE(out.find(kTag + "Saved data not available.\n"), std::string::npos) << out;
    EXPECT_NE(out.find(kTag + savePath() + " is a folder, not a save file.\n"), std::string::npos) << out;
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_UNREADABLE);  // not a new profile
    out = saveNow();
    EXPECT_NE(out.find(kTag + "Can't save: " + savePath() + " is a folder, not a save file; nothing is kept aside.\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::is_directory(savePath()));
    EXPECT_EQ(qzk_test::namesIn(playerFolder()), std::vector<std::string>{"savedata"});  // no empty "savedata.bad"
    EXPECT_EQ(unwritten(), std::vector<std::string>{savePath()});
}

// A file where the player's folder should be is not a save, so the result is LOAD_ABSENT and no
// "unreadable" line is printed.
TEST_F(SaveFileTest, AProfileFolderThatIsAFileIsNamedAsSuch) {
    fs::remove_all(playerFolder());
    ASSERT_TRUE(qzk_test::writeFile(playerFolder(), std::string("not a folder")));
    std::string out = loadNew();
    EXPECT_NE(out.find(kTag + "The profile folder " + playerFolder() + " is a file, not a folder.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("unreadable"), std::string::npos) << out;
    EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_ABSENT);  // nothing there to keep
    out = saveNow();
    EXPECT_NE(out.find(kTag + "Can't create player profile save data.\n" + kTag + "Can't write " + savePath() +
                       ": the profile folder " + playerFolder() + " is a file, not a folder.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("savedata.bad"), std::string::npos) << out;
    EXPECT_EQ(qzk_test::readFile(playerFolder()), "not a folder");
    // The profile root still holds only the entry "1", so the save created nothing beside it.
    EXPECT_EQ(qzk_test::namesIn(dir.string() + "/profiles"), std::vector<std::string>{"1"});
}

TEST_F(SaveFileTest, AFolderBelowAFileCannotBeSavedIntoAndSaysWhy) {
    newProfile();
    // With the profile root turned into a file, reaching the player's folder fails with ENOTDIR,
    // which the message gives as "Not a directory".
    fs::remove_all(path("profiles"));
    ASSERT_TRUE(qzk_test::writeFile(path("profiles"), std::string("a file")));
    std::string out = saveNow();
    EXPECT_NE(out.find(kTag + "Can't create player profile save data.\n" + kTag + "Can't write " + savePath() +
                       ": Not a directory.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(qzk_test::readFile(path("profiles")), "a file");
}

// A folder that refuses writes even to root: the player's folder mounted
// read-only over itself, in a mount namespace of a child process of its own
// (the test's own mounts stay as they are). The existing save survives.
TEST_F(SaveFileTest, AReadOnlyFolderKeepsTheSaveAndSaysWhy) {
    newProfile();
    saveNow();
    const Bytes old = readBytes(savePath());
    ASSERT_EQ(old.size(), 2048u);
    rec<CoinMan>().collect(5);
    const std::string report = path("child-output.txt");
    // Output still buffered would be flushed a second time by the child after fork, so it is
    // flushed here first.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's stdout goes to the report file, which the parent reads after waitpid.
        const int fd = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        const std::string folderText = playerFolder();
        // The child unshares the mount namespace and makes every mount private, so nothing
        // propagates back. It then binds the folder onto itself and remounts that bind read-only.
        // Any step that fails here ends the child with 3, and the test is skipped.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folderText.c_str(), folderText.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folderText.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            std::printf("no read-only mount here: %s\n", std::strerror(errno));
            std::fflush(stdout);
            _exit(3);
        }
        // The child saves its own copy of the profile, the one with 5 more coins, so this write
        // would change the file.
        profile->save();
        std::fflush(stdout);
        // _exit ends the child without running the exit handlers or the test framework's teardown
        // a second time.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string out = qzk_test::readFile(report);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << out;
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    // The folder that refuses the write is named.
    std::string folder = playerFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The message names the folder without trailing slashes, hence the trimmed copy above.
    EXPECT_NE(out.find(kTag + "Can't create player profile save data.\n" + kTag + "Can't write " + savePath() +
                       ": the profile folder " + folder + " cannot be written (Read-only file system).\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(readBytes(savePath()), old);
    EXPECT_EQ(qzk_test::namesIn(playerFolder()), std::vector<std::string>{"savedata"});
}

// Every value that indexes a table or sets a volume is back in range after
// loading, whatever the file held.
void expectLoadedValuesInRange(PlayerProfile& p) {
    PlayerStatistic& st = *p.getRecord<PlayerStatistic>();
    for (int v : {PlayerStatistic::MUSIC_VOLUME, PlayerStatistic::SFX_VOLUME}) {
        EXPECT_GE(st.value<int32_t>(v), 0);
        EXPECT_LE(st.value<int32_t>(v), 10);
    }
    // Casting to unsigned turns a negative value huge, so one comparison covers both ends. For
    // example, -1 becomes 4294967295, which is not below 7.
    EXPECT_LT(static_cast<uint32_t>(st.value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER)), 7u);
    EXPECT_LT(static_cast<uint32_t>(st.value<int32_t>(PlayerStatistic::MOST_WINS_TRACK)), 17u);
    EXPECT_LT(static_cast<uint32_t>(st.value<int32_t>(PlayerStatistic::MOST_RACED_TRACK)), 17u);
    for (const TrackRecord& t : st.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track)
        for (int32_t d : {t.bestRaceDriver, t.bestLapDriver, t.bestCorrectDriver})
            EXPECT_LT(static_cast<uint32_t>(d), 7u);
    const CupBestTime& cup = st.value<CupBestTime>(PlayerStatistic::CUP_BEST);
    for (int c = 0; c < 5; ++c) {
        EXPECT_LT(static_cast<uint32_t>(cup.bestTimeDriver[c]), 7u);
        EXPECT_LT(static_cast<uint32_t>(cup.bestRankDriver[c]), 7u);
    }
    UnlockManager& u = *p.getRecord<UnlockManager>();
    // Cup states must lie in 0 to 2.
    for (int c = 0; c < 5; ++c) EXPECT_LE(static_cast<uint32_t>(u.TournamentCupInfo(c)), 2u);
    LevelRecord& lv = *p.getRecord<LevelRecord>();
    for (int i = 0; i < 5; ++i) {
        // Levels and sub-levels start at 1, for each of the five entries.
        EXPECT_GE(lv.entry(i).level, 1);
        EXPECT_GE(lv.entry(i).subLevel, 1);
    }
    CyoData& cyo = *p.getRecord<CyoData>();
    // The entry count must lie between 0 and kMaxEntries.
    EXPECT_GE(cyo.entryCount(), 0);
    EXPECT_LE(cyo.entryCount(), CyoData::kMaxEntries);
}

TEST_F(SaveFileTest, EveryLengthOfASaveLoadsSafelyAndSavesStably) {
    Bytes full = golden("full.savedata");
    newProfile();
    // Every prefix of the full save is tried, from 0 bytes up to all 1684, each in a new profile.
    for (size_t n = 0; n <= full.size(); ++n) {
        PlayerProfile p;
        ProfileDataReader r;
        // The reader sees only the first n bytes, as if the file ended there.
        r.SetBuffer(full.data(), n);
        PlayerProfile::LoadResult result = PlayerProfile::LOAD_NOT_TRIED;
        captureStdout([&] { result = p.parse(r); });
        // 1684 bytes hold every record whole; anything shorter ends inside one.
        ASSERT_EQ(result, n >= kFullDataSize ? PlayerProfile::LOAD_DONE : PlayerProfile::LOAD_FAILED) << n;
        expectLoadedValuesInRange(p);
        // Whatever a partial load leaves must save to bytes that load whole, and saving that load
        // again must give the same bytes.
        ProfileDataWriter once;
        p.serialize(once);
        PlayerProfile again;
        ProfileDataReader r2 = readerOf(saved(once));
        captureStdout([&] { EXPECT_EQ(again.parse(r2), PlayerProfile::LOAD_DONE) << n; });
        ProfileDataWriter twice;
        again.serialize(twice);
        ASSERT_EQ(saved(once), saved(twice)) << n;
        // From the full length on, the saved bytes must also equal the reference file.
        if (n >= kFullDataSize) {
            ASSERT_EQ(saved(once), full) << n;
        }
    }
}

struct Corruption {
    const char* what;
    size_t offset;
    uint32_t value;
    // The record whose "Deserialize ... failed" line is expected. 0 means the file still loads,
    // with the bad value clamped.
    int failedKey;  // 0: loads
};

class CorruptionTest : public SaveFileTest {};

TEST_F(CorruptionTest, DamagedWordsFailTheirRecordOrAreClampedAsTheyLoad) {
    // "level 0" writes curriculum 1's level, which the clamp test reads back through entry(1). The
    // sub-level is the word after it. "list identity length past the data" claims 4096 bytes where
    // record 9 holds only 7 padded to 8, plus 24 entry bytes.
    const Corruption cases[] = {
        {"key of record 1", 4, 0, 1},
        {"key of record 3", 24, 4, 3},
        {"key of record 5", kStats, 6, 5},
        {"key of record 8", kLevel, 9, 8},
        {"key of record 9", kCyo, 8, 9},
        {"kart count 7", kUnlock + 24, 6, 6},
        {"track count 17", kUnlock + 56, 16, 6},
        {"music count 3", kUnlock + 128, 4, 6},
        {"list entry count huge", kCyo + 4, 0x7FFFFFFF, 9},
        {"list entry count negative", kCyo + 4, 0xFFFFFFFF, 9},
        {"list entry count above 4096", kCyo + 4, 4097, 9},
        {"list identity length negative", kCyo + 8, 0x80000000, 9},
        {"list identity length past the data", kCyo + 8, 4096, 9},
        {"music volume 99", kMusicVolume, 99, 0},
        {"effect volume -3", kSfxVolume, 0xFFFFFFFD, 0},
        {"favourite driver 1000", kFavouriteDriver, 1000, 0},
        {"most wins track 17", kMostWins, 17, 0},
        {"most raced track -1", kMostRaced, 0xFFFFFFFF, 0},
        {"best lap driver of track 5", kTrack5 + 16, 1000, 0},
        {"best rank driver of cup 2", kCupBest + 60 + 8, 7, 0},
        {"best time driver of cup 0", kCupBest + 20, 0x80000000, 0},
        {"cup 1 state 7", kUnlock + 8, 7, 0},
        {"level 0", kLevel + 8 + 24 + 4, 0, 0},
        {"sub-level -4", kLevel + 8 + 24 + 8, 0xFFFFFFFC, 0},
    };
    Bytes full = golden("full.savedata");
    for (const Corruption& c : cases) {
        Bytes b = full;
        putWord(b, c.offset, c.value);
        std::string out = loadBytes(b);
        // A bad key or count fails its own record and the load. Any other bad value must still
        // give "Save data loaded.".
        if (c.failedKey != 0) {
            EXPECT_NE(out.find(kTag + "Deserialize player profile data [" + std::to_string(c.failedKey) + "] failed."),
                      std::string::npos)
                << c.what << ": " << out;
            EXPECT_EQ(profile->loadResult(), PlayerProfile::LOAD_FAILED) << c.what;
        } else {
            EXPECT_NE(out.find(kTag + "Save data loaded."), std::string::npos) << c.what << ": " << out;
        }
        // Range checks apply to both outcomes, including a load that stopped part-way.
        expectLoadedValuesInRange(*profile);
    }
}

TEST_F(CorruptionTest, ClampedValuesTakeTheirNearestOrDefaultValue) {
    Bytes b = golden("full.savedata");
    // 99 is clamped to the top volume 10, and -3 to the bottom volume 0. The bad cup state falls
    // to CUP_LOCKED rather than to a nearest value.
    putWord(b, kMusicVolume, 99);
    putWord(b, kSfxVolume, 0xFFFFFFFD);
    putWord(b, kUnlock + 8, 7);           // cup 1
    putWord(b, kLevel + 8 + 24 + 4, 0);  // level of curriculum 1
    loadBytes(b);
    PlayerStatistic& st = rec<PlayerStatistic>();
    EXPECT_EQ(st.value<int32_t>(PlayerStatistic::MUSIC_VOLUME), 10);
    EXPECT_EQ(st.value<int32_t>(PlayerStatistic::SFX_VOLUME), 0);
    EXPECT_EQ(rec<UnlockManager>().TournamentCupInfo(1), CUP_LOCKED);
    EXPECT_EQ(rec<LevelRecord>().entry(1).level, 1);
    EXPECT_EQ(rec<LevelRecord>().entry(1).subLevel, 2);
}

// A save whose coin record was written with the given balance and total,
// every other record a new profile's, by the game's own writer.
Bytes saveWithCoins(PlayerProfile& fresh, int32_t balance, int32_t total) {
    // Writes the schema, then records 1 to 9 in key order, each by the new profile's own serialize
    // except record 2.
    ProfileDataWriter w;
    w.Write(PlayerProfile::kSchema);
    for (int key = 1; key <= 9; ++key) {
        if (key != 2) {
            fresh.getRecord(key)->serialize(w);
            continue;
        }
        // Record 2 written by hand as its key, the balance and the total: the 12 bytes between
        // offsets 12 and 24.
        w.Write(int32_t{2});
        w.Write(balance);
        w.Write(total);
    }
    return saved(w);
}

// Negative counts come only from a save edited by hand: each reads as 0 and
// is named with the file; counts past the 9999 shown stay as they are.
TEST_F(SaveFileTest, NegativeCoinCountsReadAsZeroAndNameTheSave) {
    struct CoinCase {
        int32_t balance, total;
        int32_t loadedBalance, loadedTotal;
        bool balanceLine, totalLine;
    };
    // Each case is a saved balance and total, the values expected after loading, and whether a
    // line should name each. INT32_MIN reads as 0 like any negative. 12000 is past 9999 and is
    // kept as it is.
    const CoinCase cases[] = {
        {-500, -20, 0, 0, true, true},
        {-500, 700, 0, 700, true, false},
        {40, -1, 40, 0, false, true},
        {INT32_MIN, 12000, 0, 12000, true, false},
        {12000, 12000, 12000, 12000, false, false},
        {0, 0, 0, 0, false, false},
    };
    const std::string balanceLine = "[CoinMan] The save data " + savePath() + " holds a coin balance of ";
    const std::string totalLine = "[CoinMan] The save data " + savePath() + " holds a coin total of ";
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.total));
        const std::string out = loadBytes(saveWithCoins(newProfile(), c.balance, c.total));
        EXPECT_NE(out.find(kTag + "Save data loaded.\n"), std::string::npos) << out;
        CoinMan& coins = rec<CoinMan>();
        EXPECT_EQ(coins.balance(), c.loadedBalance);
        EXPECT_EQ(coins.totalGained(), c.loadedTotal);
        EXPECT_EQ(out.find(balanceLine + std::to_string(c.balance) + "; it reads as 0.\n") != std::string::npos,
                  c.balanceLine)
            << out;
        EXPECT_EQ(out.find(totalLine + std::to_string(c.total) + "; it reads as 0.\n") != std::string::npos,
                  c.totalLine)
            << out;
        // A CoinMan line appears exactly when at least one of the two counts was negative.
        EXPECT_EQ(out.find("[CoinMan] The save data") != std::string::npos, c.balanceLine || c.totalLine) << out;
    }
    // What was read as 0 is saved as 0.
    loadBytes(saveWithCoins(newProfile(), -500, -20));
    // Record 2 at offset 12 must hold key 2 with a zero balance and a zero total.
    saveNow();
    const Bytes file = readBytes(savePath());
    EXPECT_EQ(wordAt(file, 12), 2u) << "the coin record's key";
    EXPECT_EQ(wordAt(file, 16), 0u);
    EXPECT_EQ(wordAt(file, 20), 0u);
}

// ------------------------------------------------------------ exit save

TEST_F(SaveFileTest, GuestPlayersSaveNothing) {
    newProfile();
    // Player 3 is given a folder of its own, and the save must still print and write nothing.
    LTM::CSystem::SetCurrentPlayerID(3);
    CSystemData::Instance()->SetDataProfileGamePath(3, playerFolder());
    EXPECT_EQ(saveNow(), "");
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(unwritten(), std::vector<std::string>{});  // nothing is to be written
}

TEST_F(SaveFileTest, AMissingFolderCannotBeSavedInto) {
    newProfile();
    fs::remove_all(playerFolder());
    const std::string out = saveNow();
    // The folder is gone and nothing recreates it, so the write fails with ENOENT and the save is
    // listed as not written.
    EXPECT_NE(out.find(kTag + "Can't create player profile save data.\n" + kTag + "Can't write " + savePath() +
                       ": No such file or directory.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(unwritten(), std::vector<std::string>{savePath()});
}

// A full disk, simulated by a file-size limit: the write fails only when
// the atomic close flushes, and the old file stays.
TEST_F(SaveFileTest, AFullDiskKeepsTheOldFileAndSaysSo) {
    newProfile();
    saveNow();
    Bytes old = readBytes(savePath());
    rec<CoinMan>().collect(5);
    // The current limits are kept so they can be restored right after the save.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1536;  // below the file's 2048 bytes, above what the save prints
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead of
    // killing the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string out = saveNow();
    // Restoring the limit and the handler at once keeps the checks and reads below from running
    // under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(out.find(kTag + "An error has occurred when saving player profile data. Incorrect size saved.\n" + kTag +
                       "Can't write " + savePath() + ": File too large.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(readBytes(savePath()), old);
    // One entry, the old save, so the temporary of the failed write did not stay behind.
    size_t entries = static_cast<size_t>(std::distance(fs::directory_iterator(playerFolder()), {}));
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(unwritten(), std::vector<std::string>{savePath()});
}

}  // namespace
