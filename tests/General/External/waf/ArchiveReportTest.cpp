// The line that names an archive which did not open: a missing file, a
// folder, a FIFO, a socket, a file that is not an archive and a path below a
// file, each with its reason, by absolute path for a relative name; a
// damaged member named once (until the controls are reset); what a stop
// lacks from an archive not open.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/wafexp.h"
#include "Platform/Control/Reset.h"
#include "tests/Support/BoundedChild.h"
#include "tests/Support/OddNodes.h"
#include "tests/Support/TestSupport.h"

namespace {

class ArchiveReportTest : public qzk_test::TempFolderTest {};

TEST_F(ArchiveReportTest, NamesThePathAndWhyItDidNotOpen) {
    put("Data/short.waf", "waf");  // cut inside the header
    put("Data/plain.txt", "not an archive at all");
    std::filesystem::create_directories(dir / "Data" / "folder.waf");
    const std::string data = path("Data");
    const struct {
        std::string path, line;
    } cases[] = {
        {data + "/gone.waf", "Archive " + data + "/gone.waf is missing (No such file or directory).\n"},
        {data + "/folder.waf", "Archive " + data + "/folder.waf is unreadable: it is a folder, not a regular file.\n"},
        {data + "/short.waf", "Archive " + data + "/short.waf is unreadable: it is not a whole waf archive.\n"},
        {data + "/plain.txt", "Archive " + data + "/plain.txt is unreadable: it is not a whole waf archive.\n"},
        {data + "/plain.txt/inner.waf", "Archive " + data + "/plain.txt/inner.waf is missing (Not a directory).\n"},
    };
    for (const auto& c : cases) {
        std::string out = qzk_test::captureStdout([&] {
            waf_archive* archive = waf_archive_open(c.path.c_str(), 0);
            EXPECT_EQ(archive, nullptr) << c.path;
            ReportWhyArchiveDidNotOpen(c.path.c_str());
        });
        // The reader's own notes may come first; the report is the last line.
        ASSERT_GE(out.size(), c.line.size()) << out;
        EXPECT_EQ(out.substr(out.size() - c.line.size()), c.line) << out;
    }
}

// A FIFO or a socket in an archive's place is refused by the reader and
// named by the report without either waiting for a writer, in a child the
// alarm ends.
TEST_F(ArchiveReportTest, AFifoOrASocketIsNamedWithoutWaiting) {
    for (qzk_test::OddNode node : {qzk_test::OddNode::Fifo, qzk_test::OddNode::Socket}) {
        std::string why;
        ASSERT_TRUE(qzk_test::makeOddNode(path("ui.waf"), node, why)) << why;
        const qzk_test::ChildRun run = qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
            waf_archive* archive = waf_archive_open(path("ui.waf").c_str(), 0);
            ReportWhyArchiveDidNotOpen(path("ui.waf").c_str());
            return archive == nullptr ? 0 : 1;
        });
        ASSERT_TRUE(run.finished) << qzk_test::oddNodeName(node) << ": the archive's node was waited on";
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "Archive " + path("ui.waf") + " is unreadable: " + qzk_test::oddNodeRefusal(node) + ".\n");
    }
}

// A member that is there but cannot be used is named by its place in the
// archive, once in a run however often it is asked for (also through the
// archive opened again); the same member of another archive file is named
// too. An archive that is not open is named by what a stop needs from it.
TEST_F(ArchiveReportTest, ADamagedMemberIsNamedOnceAndAnArchiveNotOpenByWhatItLacks) {
    put("arc/a.tga", "a");
    put("arc/b.tga", "b");
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"pack", path("m.waf"), path("arc")}), 0);
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"pack", path("other.waf"), path("arc")}), 0);
    const struct {
        std::string archive;
        std::string says;
    } openings[] = {
        {path("m.waf"), "Archive " + path("m.waf") + " is damaged: file 1 \"b.tga\" is not a picture.\n"},
        {path("m.waf"), ""},
        {path("other.waf"), "Archive " + path("other.waf") + " is damaged: file 1 \"b.tga\" is not a picture.\n"},
    };
    for (const auto& opening : openings) {
        waf_archive* archive = waf_archive_open(opening.archive.c_str(), 0);
        ASSERT_NE(archive, nullptr);
        EXPECT_STREQ(waf_archive_path(archive), opening.archive.c_str());
        const std::string out = qzk_test::captureStdout([&] {
            for (int ask = 0; ask < 3; ++ask) ReportArchiveMemberDamaged(archive, "b.tga", "is not a picture");
        });
        EXPECT_EQ(out, opening.says) << opening.archive;
        waf_archive_close(archive);
    }
    EXPECT_EQ(qzk_test::captureStdout(
                  [&] { ReportNeededFromUnopenedArchive(path("Data/ui.waf").c_str(), "the page \"p.xml\""); }),
              "Archive " + path("Data/ui.waf") + " is not open: the page \"p.xml\" cannot be read.\n");
}

// The memory of the members named is the run's: cleared with the other
// controls of the device stand-in, so that a member is named again after
// the reset, as in a new run.
TEST_F(ArchiveReportTest, TheMembersNamedAreForgottenWithTheOtherControls) {
    put("arc/b.tga", "b");
    ASSERT_EQ(qzk_test::runTool("qzk_waf", {"pack", path("m.waf"), path("arc")}), 0);
    waf_archive* archive = waf_archive_open(path("m.waf").c_str(), 0);
    ASSERT_NE(archive, nullptr);
    const std::string says = "Archive " + path("m.waf") + " is damaged: file 0 \"b.tga\" is not a picture.\n";
    const auto report = [&] {
        return qzk_test::captureStdout([&] { ReportArchiveMemberDamaged(archive, "b.tga", "is not a picture"); });
    };
    EXPECT_EQ(report(), says);
    EXPECT_EQ(report(), "");
    Platform::Control::resetAll();
    EXPECT_EQ(report(), says);
    EXPECT_EQ(report(), "");
    waf_archive_close(archive);
}

TEST_F(ArchiveReportTest, ARelativeNameIsShownFromTheWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string out = qzk_test::captureStdout([] { ReportWhyArchiveDidNotOpen("Data/fonts.waf"); });
    std::filesystem::current_path(before);
    const std::string where = std::filesystem::canonical(dir).string() + "/Data/fonts.waf";
    EXPECT_EQ(out, "Archive " + where + " is missing (No such file or directory).\n");
}

}  // namespace
