// Visibility sets: per track section, the track display lists that can be
// seen from it, loaded from a ".pvsi" file of the visibility archive.
#pragma once
#include <cstdint>
#include <vector>

struct waf_archive;

namespace PVS {

// The bytes "2SVP" read as a little-endian word.
inline constexpr uint32_t PVS_TAG = 0x50565332;
inline constexpr const char* PVS_EXTEND_NAME = ".pvsi";

typedef std::vector<std::vector<uint32_t>> Table;

// The visibility archive ("Data/pvs.waf"), which the start-up opens and
// keeps open for the whole run; null until it is set.
void SetVisibilityArchive(waf_archive* archive);

class RunTimePVS {
public:
    // The table of the named file of the visibility archive (the caller owns
    // it), or null when the file is missing or its tag is wrong. Counts are
    // bounded by the bytes left; a file that ends early gives empty cells.
    static Table* load(const char* name);
    static Table* load(waf_archive* archive, const char* name);
};

}  // namespace PVS
