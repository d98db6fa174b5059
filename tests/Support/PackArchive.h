// A folder packed into an archive by the project's archive tool (qzk_waf)
// and opened, as the tests make user-interface and other archives. The
// tool runs once per distinct folder content in a test program: a folder
// packed again gets a fresh copy of the archive made the first time.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "tests/Support/TestSupport.h"

namespace qzk_test {

namespace pack_detail {

// Archives already packed by this program, by their sources' content hash
// and length.
struct PackCache {
    TempFolder folder;
    std::map<std::pair<size_t, size_t>, std::filesystem::path> archives;
};

inline PackCache& packCache() {
    static PackCache cache;
    return cache;
}

// Every entry below root, sorted: its relative path and, for files, bytes.
inline std::string folderContent(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    // Room for everything at once: a title's folder holds megabytes, and a
    // growing string would copy them over and over.
    size_t room = 0;
    std::error_code ec;
    for (const std::filesystem::path& e : entries) {
        room += e.native().size() + 32;
        const uintmax_t bytes = std::filesystem::is_regular_file(e, ec) ? std::filesystem::file_size(e, ec) : 0;
        if (!ec) room += static_cast<size_t>(bytes);
    }
    std::string content;
    content.reserve(room);
    for (const std::filesystem::path& e : entries) {
        // Lexically: every entry lies below root by the walk, and resolving
        // each path's links through the file system costs a call per folder
        // of the path, tens of thousands for a title.
        content += e.lexically_relative(root).string();
        if (std::filesystem::is_regular_file(e)) {
            const std::string bytes = readFile(e);
            content += '\0';
            content += std::to_string(bytes.size());
            content += '\0';
            content += bytes;
        }
        content += '\n';
    }
    return content;
}

}  // namespace pack_detail

// Packs folder (made first when missing) into the archive file waf at zlib
// level 1 and opens it; null when packing or opening fails. The caller
// closes it with waf_archive_close.
inline waf_archive* packArchive(const std::filesystem::path& folder, const std::string& waf) {
    std::filesystem::create_directories(folder);
    const std::string content = pack_detail::folderContent(folder);
    const std::pair<size_t, size_t> key{std::hash<std::string>{}(content), content.size()};
    pack_detail::PackCache& cache = pack_detail::packCache();
    const auto found = cache.archives.find(key);
    std::error_code ec;
    if (found == cache.archives.end()) {
        if (runTool("qzk_waf", "pack " + shellQuote(waf) + " " + shellQuote(folder.string()) + " --level 1") != 0)
            return nullptr;
        const std::filesystem::path kept = cache.folder.path() / ("pack" + std::to_string(cache.archives.size()));
        if (std::filesystem::copy_file(waf, kept, ec)) cache.archives.emplace(key, kept);
    } else {
        // A new file, as the tool writes one, so an archive still open on
        // the old one keeps reading it.
        std::filesystem::remove(waf, ec);
        if (!std::filesystem::copy_file(found->second, waf, ec)) return nullptr;
    }
    return waf_archive_open(waf.c_str(), 0);
}

}  // namespace qzk_test
