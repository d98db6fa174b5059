// Fixture building for the resource-tree tests.
#include "TreeFixture.h"

#include <gtest/gtest.h>

#include "RacingEngine/Common/SR_Resources.h"

std::string treeSource(const char* name) {
    return qzk_test::sourceDir() + "/tests/RacingEngine/Common/ResourceTree/data/" + name;
}

bool buildWaf(const std::string& source, const std::filesystem::path& folder, const std::string& options) {
    using qzk_test::shellQuote;
    std::filesystem::path out = folder / "rdf";
    std::filesystem::create_directories(folder / "Data");
    if (qzk_test::runTool("qzk_rdfc", options + " " + shellQuote(source) + " " + shellQuote(out.string())) != 0)
        return false;
    return qzk_test::runTool("qzk_waf", "pack " + shellQuote((folder / "Data/main.waf").string()) + " " +
                                            shellQuote(out.string())) == 0;
}

std::string createIn(const std::filesystem::path& folder) {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::string out = qzk_test::captureStdout([] { SResources::sCreate(); });
    std::filesystem::current_path(old);
    return out;
}

std::string traceMessage(const std::string& line) {
    size_t at = line.find("): ");
    return at == std::string::npos ? line : line.substr(at + 3);
}
