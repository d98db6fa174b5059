// A GUI page for a benchmark, packed into an archive by the project's archive
// tool (the bench target defines QZK_WAF_TOOL as the tool's path).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "Platform/AtomicFile.h"

namespace qzk_bench {

// Writes xml as "<dir>/src/Page/<name>", packs "<dir>/src" into
// "<dir>/ui.waf" and opens that; null when a step fails.
inline waf_archive* packPage(const std::filesystem::path& dir, const std::string& name, const std::string& xml) {
    std::filesystem::create_directories(dir / "src" / "Page");
    FILE* file = fopenAtomic((dir / "src" / "Page" / name).c_str(), "wb");
    if (file == nullptr) return nullptr;
    const bool written = std::fwrite(xml.data(), 1, xml.size(), file) == xml.size();
    if (fcloseAtomic(file) != 0 || !written) return nullptr;
    const std::string waf = (dir / "ui.waf").string();
    const std::string command =
        std::string(QZK_WAF_TOOL) + " pack '" + waf + "' '" + (dir / "src").string() + "' --level 1 > /dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    return waf_archive_open(waf.c_str(), 0);
}

}  // namespace qzk_bench
