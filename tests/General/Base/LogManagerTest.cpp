// Tests of the log files: one header block per run and log, entries with
// their time stamp, truncation of long entries and paths that do not fit.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "General/Base/LogManager.h"
#include "SysTestSupport.h"

namespace {

using qzk_test::readFile;

// The search resumes one character after each hit, so overlapping matches count: a run of 1024 x's
// contains two runs of 1023.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The stamp as a regex: hours, minutes, seconds, day and month of one or two digits, a four-digit
// year. The literal "(h)"-style tags are escaped.
const std::string kStamp = R"(\d{1,2}\(h\):\d{1,2}\(m\):\d{1,2}\(s\)  date: \d{1,2}\(d\)-\d{1,2}\(m\)-\d{4}\(y\)\n)";

// A newline, 38 dashes, "end", 41 dashes, the file name and creation stamp, then a closing rule of
// 38 + "end" + 42 dashes and three newlines.
std::string headerPattern(const std::string& path) {
    std::string p("\n");
    p.append(38, '-').append("end").append(41, '-');
    p.append("\nFILE NAME: ").append(path).append("\ncreate time: ").append(kStamp);
    p.append(38, '-').append("end").append(42, '-').append("\n\n\n");
    return p;
}

// Three newlines, "log time: " and a stamp, the formatted text, three newlines.
std::string entryPattern(const std::string& text) {
    std::string p("\n\n\nlog time: ");
    p.append(kStamp).append(text).append("\n\n\n");
    return p;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        systest::resetDevice();
        // Points the current player's profile folder at a fresh temporary directory. The device is
        // reset before and after each test, so its state does not carry over.
        CSystemData::Instance()->SetDataProfileGamePath(LTM::CSystem().GetCurrentPlayerID(), dir.folder());
    }
    void TearDown() override { systest::resetDevice(); }
    systest::TempDir dir;
};

TEST_F(LogTest, OneHeaderPerRunAndLogThenEntries) {
    const std::string path = dir.folder() + "CommonLog";
    {
        LogManager logs;
        // The inner scope ends this LogManager before any file is read.
        EXPECT_TRUE(logs.writeLog(COMMON_LOG, "first %d", 1));
        EXPECT_TRUE(logs.writeLog(COMMON_LOG, "second %s", "entry"));
        EXPECT_TRUE(logs.writeLog(SOUND_LOG, "sound"));
    }
    std::string text = readFile(path);
    // regex_match has to match the whole file: one header, then both entries in order. SOUND_LOG's
    // entry goes to its own file.
    EXPECT_TRUE(std::regex_match(text, std::regex(headerPattern(path) + entryPattern("first 1") +
                                                  entryPattern("second entry"))))
        << text;
    EXPECT_TRUE(std::regex_match(readFile(dir.folder() + "SoundLog"),
                                 std::regex(headerPattern(dir.folder() + "SoundLog") + entryPattern("sound"))));

    // A new run appends a new header block to the existing file.
    LogManager nextRun;
    EXPECT_TRUE(nextRun.writeLog(COMMON_LOG, "third"));
    text = readFile(path);
    // One header per LogManager run, and three entries in all.
    EXPECT_EQ(countOf(text, "FILE NAME: "), 2);
    EXPECT_EQ(countOf(text, "log time: "), 3);
    // "third\n\n\n" is 8 characters, so the file must end with that entry.
    EXPECT_EQ(text.rfind("third\n\n\n"), text.size() - 8);
}

TEST_F(LogTest, LongEntriesAreCutTo1023Characters) {
    LogManager logs;
    const std::string longText(3000, 'x');
    EXPECT_TRUE(logs.writeLog(RENDER_LOG, "%s", longText.c_str()));
    const std::string text = readFile(dir.folder() + "RenderLog");
    // A 3000-character entry keeps exactly one run of 1023 x's and no run of 1024.
    EXPECT_EQ(countOf(text, std::string(1023, 'x')), 1);
    EXPECT_EQ(countOf(text, std::string(1024, 'x')), 0);
}

TEST_F(LogTest, PathsThatDoNotFitFail) {
    // The profile folder fits its 256 bytes, but folder plus name does not.
    std::string deep = dir.folder();
    while (deep.size() < 250) deep += "d/";
    std::filesystem::create_directories(deep);
    // deep is at least 250 characters, so adding "CommonLog" (9 more) overflows the 256 bytes.
    CSystemData::Instance()->SetDataProfileGamePath(LTM::CSystem().GetCurrentPlayerID(), deep);
    LogManager logs;
    EXPECT_FALSE(logs.writeLog(COMMON_LOG, "lost"));
    EXPECT_FALSE(std::filesystem::exists(deep + "CommonLog"));

    // A profile folder longer than 255 characters does not fit at all.
    std::string deeper = deep;
    while (deeper.size() < 300) deeper += "e/";
    CSystemData::Instance()->SetDataProfileGamePath(LTM::CSystem().GetCurrentPlayerID(), deeper);
    // deeper is at least 300 characters.
    EXPECT_FALSE(logs.writeLog(COMMON_LOG, "lost"));
}

TEST_F(LogTest, MissingFolderFailsAndTheHeaderComesLater) {
    const std::string folder = dir.folder() + "later/";
    CSystemData::Instance()->SetDataProfileGamePath(LTM::CSystem().GetCurrentPlayerID(), folder);
    LogManager logs;
    EXPECT_FALSE(logs.writeLog(COMMON_LOG, "lost"));
    // createLog fails too while the folder is missing.
    EXPECT_FALSE(logs.createLog((folder + "x").c_str()));
    std::filesystem::create_directories(folder);
    // Once the folder exists, the same LogManager succeeds, and the file gets exactly one header,
    // written with this entry.
    EXPECT_TRUE(logs.writeLog(COMMON_LOG, "kept"));
    const std::string text = readFile(folder + "CommonLog");
    EXPECT_TRUE(std::regex_match(text, std::regex(headerPattern(folder + "CommonLog") + entryPattern("kept"))));
}

// An id without text writes to the file "null" of the profile folder.
TEST_F(LogTest, AnIdWithoutTextWritesTheNullFile) {
    LogManager logs;
    EXPECT_TRUE(logs.writeLog(StringID(), "nameless %c", '!'));
    // Both entries land in the one "null" file under a single header.
    EXPECT_TRUE(logs.writeLog(StringID(nullptr), "again"));
    const std::string path = dir.folder() + "null";
    EXPECT_TRUE(std::regex_match(readFile(path), std::regex(headerPattern(path) + entryPattern("nameless !") +
                                                           entryPattern("again"))));
}

// The header names the whole path, however long.
TEST_F(LogTest, HeaderNamesTheWholePath) {
    std::string deep = dir.folder();
    while (deep.size() < 400) deep += "folder/";
    std::filesystem::create_directories(deep);
    const std::string path = deep + "CommonLog";
    LogManager logs;
    // The path is over 400 characters, and the header must still contain all of it.
    ASSERT_TRUE(logs.createLog(path.c_str()));
    EXPECT_TRUE(std::regex_match(readFile(path), std::regex(headerPattern(path))));
}

TEST_F(LogTest, LogIdsNameTheirFiles) {
    // The ids' text is the file name appended to the profile folder.
    EXPECT_STREQ(RENDER_LOG.c_str(), "RenderLog");
    EXPECT_STREQ(SOUND_LOG.c_str(), "SoundLog");
    EXPECT_STREQ(COMMON_LOG.c_str(), "CommonLog");
}

}  // namespace
