// Fixture building for the resource-tree tests.
#include "TreeFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "RacingEngine/Common/SR_Resources.h"

std::string treeSource(const char* name) {
    return qzk_test::sourceDir() + "/tests/RacingEngine/Common/ResourceTree/data/" + name;
}

namespace {

// The files buildWaf made from one source text and options: the compiler's
// image and relocations, and the archive packed from them.
struct BuiltTree {
    std::string rdf, raf, waf;
};

// What buildWaf built so far in this program, by options and source text.
std::map<std::pair<std::string, std::string>, BuiltTree>& builtTrees() {
    static std::map<std::pair<std::string, std::string>, BuiltTree> built;
    return built;
}

}  // namespace

// The tools read nothing but the source and write nothing but these three
// files, so a tree is a function of the source's text and the options: the
// tools run once for each in a program (where it tests the tools, under the
// sanitizers), and a case that asks for the same tree again gets the same
// files written into its folder instead of two more tool runs.
bool buildWaf(const std::string& source, const std::filesystem::path& folder, const std::string& options) {
    using qzk_test::shellQuote;
    std::filesystem::path out = folder / "rdf";
    std::filesystem::path waf = folder / "Data/main.waf";
    std::filesystem::create_directories(folder / "Data");
    const bool known = std::filesystem::is_regular_file(source);
    const std::pair<std::string, std::string> key{options, known ? qzk_test::readFile(source) : std::string()};
    if (known) {
        const auto built = builtTrees().find(key);
        if (built != builtTrees().end()) {
            std::filesystem::create_directories(out);
            return qzk_test::writeFile(out / "main.rdf", built->second.rdf) &&
                   qzk_test::writeFile(out / "main.raf", built->second.raf) &&
                   qzk_test::writeFile(waf, built->second.waf);
        }
    }
    if (qzk_test::runTool("qzk_rdfc", options + " " + shellQuote(source) + " " + shellQuote(out.string())) != 0)
        return false;
    if (qzk_test::runTool("qzk_waf", "pack " + shellQuote(waf.string()) + " " + shellQuote(out.string())) != 0)
        return false;
    if (known)
        builtTrees()[key] = {qzk_test::readFile(out / "main.rdf"), qzk_test::readFile(out / "main.raf"),
                             qzk_test::readFile(waf)};
    return true;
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
