// A folder packed into an archive by the project's archive tool (qzk_waf)
// and opened, as the tests make user-interface and other archives.
#pragma once
#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "tests/Support/TestSupport.h"

namespace qzk_test {

// Packs folder (made first when missing) into the archive file waf at zlib
// level 1 and opens it; null when packing or opening fails. The caller
// closes it with waf_archive_close.
inline waf_archive* packArchive(const std::filesystem::path& folder, const std::string& waf) {
    std::filesystem::create_directories(folder);
    if (runTool("qzk_waf", "pack " + shellQuote(waf) + " " + shellQuote(folder.string()) + " --level 1") != 0)
        return nullptr;
    return waf_archive_open(waf.c_str(), 0);
}

}  // namespace qzk_test
