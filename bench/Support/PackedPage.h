// Files and GUI pages for a benchmark, packed into an archive by the
// project's archive tool (the bench target defines QZK_WAF_TOOL as the
// tool's path).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "General/External/waf/wafexp.h"
#include "Platform/AtomicFile.h"

namespace qzk_bench {

// Writes bytes as the file path, making its folders; false when a step fails.
inline bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    FILE* file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fcloseAtomic(file) == 0 && written;
}

// Packs folder into the archive file waf and opens that; null when a step fails.
inline waf_archive* packFolder(const std::filesystem::path& folder, const std::filesystem::path& waf) {
    const std::string command =
        std::string(QZK_WAF_TOOL) + " pack '" + waf.string() + "' '" + folder.string() + "' --level 1 > /dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    return waf_archive_open(waf.c_str(), 0);
}

// Writes xml as "<dir>/src/Page/<name>", packs "<dir>/src" into
// "<dir>/ui.waf" and opens that; null when a step fails.
inline waf_archive* packPage(const std::filesystem::path& dir, const std::string& name, const std::string& xml) {
    if (!writeFile(dir / "src" / "Page" / name, xml)) return nullptr;
    return packFolder(dir / "src", dir / "ui.waf");
}

}  // namespace qzk_bench
