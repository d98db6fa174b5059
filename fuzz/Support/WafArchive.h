// An archive in the game's archive format made in memory from named
// members, for fuzzers that hand a reader its input inside an archive as
// the title stores it.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "General/External/waf/wafexp.h"

namespace qzk_fuzz {

inline void putLE32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void setLE32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An archive of the named members, each stored in zlib blocks of the
// format's block size.
inline std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = std::string("waf", 4);
    putLE32(out, waf_format::kVersion);
    putLE32(out, static_cast<uint32_t>(members.size()));
    std::vector<size_t> offsetAt;
    for (const auto& [name, data] : members) {
        putLE32(out, static_cast<uint32_t>(name.size()));
        out += name;
        putLE32(out, static_cast<uint32_t>(data.size()));
        offsetAt.push_back(out.size());
        putLE32(out, 0);
    }
    for (size_t m = 0; m < members.size(); ++m) {
        setLE32(out, offsetAt[m], static_cast<uint32_t>(out.size()));
        const std::string& data = members[m].second;
        for (size_t at = 0; at < data.size(); at += waf_format::kBlockSize) {
            const size_t n = std::min<size_t>(waf_format::kBlockSize, data.size() - at);
            uLongf bound = compressBound(n);
            std::string block(bound, '\0');
            compress2(reinterpret_cast<Bytef*>(block.data()), &bound, reinterpret_cast<const Bytef*>(data.data() + at),
                      n, 1);
            putLE32(out, static_cast<uint32_t>(bound));
            out.append(block.data(), bound);
        }
        putLE32(out, 0);
    }
    return out;
}

}  // namespace qzk_fuzz
