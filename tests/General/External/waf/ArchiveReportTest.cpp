// The line that names an archive which did not open: a missing file, a
// folder, a file that is not an archive and a path below a file, each with
// its reason, by absolute path for a relative name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/wafexp.h"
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
        {data + "/folder.waf", "Archive " + data + "/folder.waf is unreadable: it is a folder.\n"},
        {data + "/short.waf", "Archive " + data + "/short.waf is unreadable: it is not a whole waf archive.\n"},
        {data + "/plain.txt", "Archive " + data + "/plain.txt is unreadable: it is not a whole waf archive.\n"},
        {data + "/plain.txt/inner.waf", "Archive " + data + "/plain.txt/inner.waf is missing (Not a directory).\n"},
    };
    for (const auto& c : cases) {
        std::string out = qzk_test::captureStdout([&] {
            waf_archive* archive = waf_archive_open(c.path.c_str(), 0);
            EXPECT_EQ(archive, nullptr) << c.path;
            ReportArchiveNotOpened(c.path.c_str());
        });
        // The reader's own notes may come first; the report is the last line.
        ASSERT_GE(out.size(), c.line.size()) << out;
        EXPECT_EQ(out.substr(out.size() - c.line.size()), c.line) << out;
    }
}

TEST_F(ArchiveReportTest, ARelativeNameIsShownFromTheWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string out = qzk_test::captureStdout([] { ReportArchiveNotOpened("Data/fonts.waf"); });
    std::filesystem::current_path(before);
    const std::string where = std::filesystem::canonical(dir).string() + "/Data/fonts.waf";
    EXPECT_EQ(out, "Archive " + where + " is missing (No such file or directory).\n");
}

}  // namespace
