// The fixture title, written once per test program by the title script.
#include "tests/Support/FixtureTitle.h"

#include <string>

#include "tests/Support/TestSupport.h"

namespace qzk_test {

// The title script runs only on the first call. made is -1 before that run, 1 after a success and
// 0 after a failure; both cache and made are static, so the result lasts for the whole test
// program.
bool writeFixtureTitle(const std::filesystem::path& folder) {
    static TempFolder cache;
    static int made = -1;
    std::filesystem::path title = cache.path() / "title";
    if (made < 0) {
        std::string script = sourceDir() + "/scripts/fixture-title.sh";
        std::string tools = std::filesystem::path(toolPath("qzk_waf")).parent_path().string();
        // What the script and its tools print is shown only when it fails.
        const std::string log = cache.file("fixture-title.log");
        // The script's standard output and error both go to the one log file, which is shown only
        // if the script fails.
        const int status = runProgram("/bin/bash", {script, tools, title.string()}, log, log);
        made = status == 0 ? 1 : 0;
        if (made != 1)
            ADD_FAILURE() << "the fixture title script " << script << " failed (exit status " << status << "):\n"
                          << readFile(log);
    }
    // A failed script is not run again, so later calls return false without reporting the failure
    // a second time.
    if (made != 1) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy(title, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    // copy overwrites ec, so only the copy's error decides the result.
    return !ec;
}

bool writeDamagedSampleTitle(const std::filesystem::path& folder, const std::vector<std::string>& gdaDamage,
                             const std::vector<std::string>& wafOptions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy(sampleTitleDir(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        ADD_FAILURE() << "cannot copy the sample title " << sampleTitleDir() << ": " << ec.message();
        return false;
    }
    TempFolder work;
    const std::string archive = (folder / "Data" / "main.waf").string();
    const std::string entries = work.file("main");
    const std::string log = work.file("tools.log");
    std::vector<std::string> damage{"damage", entries};
    damage.insert(damage.end(), gdaDamage.begin(), gdaDamage.end());
    std::vector<std::string> pack{"pack", archive, entries};
    pack.insert(pack.end(), wafOptions.begin(), wafOptions.end());
    // The && chain stops at the first tool that fails. qzk_gda is skipped when gdaDamage is empty,
    // so {} just unpacks and repacks. For example, {"ring.gfx", "--truncate", "64"} runs "damage
    // <work>/main ring.gfx --truncate 64".
    const bool ok = runTool("qzk_waf", {"extract-all", archive, entries}, log, log) == 0 &&
                    (gdaDamage.empty() || runTool("qzk_gda", damage, log, log) == 0) &&
                    runTool("qzk_waf", pack, log, log) == 0;
    if (!ok) ADD_FAILURE() << "damaging " << archive << " failed:\n" << readFile(log);
    return ok;
}

void FixtureTitleHostTest::SetUp() {
    TempFolderTest::SetUp();
    // ASSERT_TRUE inside SetUp ends the case before its body runs.
    ASSERT_TRUE(writeFixtureTitle(dir / "title"));
}

std::string FixtureTitleHostTest::runHost(int& status) const {
    const std::string output = path("host-output.txt");
    // The host's output and errors share one file, so the returned text keeps the order in which
    // they were printed.
    status = runProgram(binaryDir() + "/qzk_host",
                        {"--title", path("title"), "--frames", "4", "--profile-dir", path("players")}, output, output);
    return readFile(output);
}

}  // namespace qzk_test
