// The "DSPL" blob header and the material records of an "MTLY" file.
#include "tools/common/DsplBlob.h"

#include "tools/common/ToolIO.h"

namespace qzk_tool {

namespace {

// The body's material entries from an "MTLY" file: each record behind a
// flag byte (0) and a present byte (1).
std::string materialEntries(const std::string& m, const std::string& what, uint32_t& count) {
    if (m.size() < 8 || m.compare(0, 4, "MTLY") != 0) fail(what + ": not an MTLY file");
    count = getLE32(m, 4);
    std::string entries;
    size_t at = 8;
    for (uint32_t k = 0; k < count; ++k) {
        if (at + 56 > m.size()) fail(what + ": truncated record");
        const uint32_t nameLength = getLE32(m, at + 52);
        const size_t size = 56 + (nameLength != 0 ? size_t(nameLength) + 1 : 0);
        if (at + size > m.size()) fail(what + ": truncated name");
        entries += std::string("\0\1", 2) + m.substr(at, size);
        at += size;
    }
    return entries;
}

}  // namespace

std::string bodyWithMaterials(const std::string& body, const std::string& mtly, const std::string& what) {
    if (mtly.empty()) return body;
    // The material count (0) follows position and scale.
    if (body.size() < 20 || getLE32(body, 16) != 0) fail("the body has no empty material list");
    uint32_t count = 0;
    const std::string entries = materialEntries(mtly, what, count);
    std::string out = body.substr(0, 16);
    putLE32(out, count);
    return out + entries + body.substr(20);
}

std::string dsplBlob(uint32_t index, int32_t scale, int32_t radius, const std::string& body) {
    std::string out = "DSPL";
    putLE32(out, index & 0xFFFFu);
    putLE32(out, 0);
    putLE32(out, uint32_t(scale));
    putLE32(out, uint32_t(radius));
    for (int w = 0; w < 3; ++w) putLE32(out, 0);
    return out + body;
}

}  // namespace qzk_tool
