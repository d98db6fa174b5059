// ListBlob: the "DSPL" race header and the material list of a body.
#include "tools/model/ListBlob.h"

#include <cmath>
#include <cstdlib>

#include "tools/common/ToolIO.h"

using qzk_tool::fail;

namespace qzk_tool {

namespace {

// The body's material entries from an "MTLY" file: each record behind a
// flag byte (0) and a present byte (1).
std::string materialEntries(const std::string& path, uint32_t& count) {
    std::string m;
    if (!readFile(path, m)) fail("cannot read " + path);
    if (m.size() < 8 || m.compare(0, 4, "MTLY") != 0) fail(path + ": not an MTLY file");
    count = getLE32(m, 4);
    std::string entries;
    size_t at = 8;
    for (uint32_t k = 0; k < count; ++k) {
        if (at + 56 > m.size()) fail(path + ": truncated record");
        const uint32_t nameLength = getLE32(m, at + 52);
        const size_t size = 56 + (nameLength != 0 ? size_t(nameLength) + 1 : 0);
        if (at + size > m.size()) fail(path + ": truncated name");
        entries += std::string("\0\1", 2) + m.substr(at, size);
        at += size;
    }
    return entries;
}

// Replaces the body's material count (0, after position and scale) by the
// file's entries.
std::string withMaterials(const std::string& body, const std::string& mtly) {
    if (mtly.empty()) return body;
    if (body.size() < 20 || getLE32(body, 16) != 0) fail("the body has no empty material list");
    uint32_t count = 0;
    const std::string entries = materialEntries(mtly, count);
    std::string out = body.substr(0, 16);
    putLE32(out, count);
    return out + entries + body.substr(20);
}

}  // namespace

uint32_t appendListBlob(std::string& out, const ListBlob& list, int32_t defaultIndex) {
    while (out.size() % 4 != 0) out.push_back('\0');
    const uint32_t at = uint32_t(out.size());
    out += "DSPL";
    putLE32(out, uint32_t(list.index >= 0 ? list.index : defaultIndex) & 0xFFFFu);
    putLE32(out, 0);
    putLE32(out, uint32_t(list.scale));
    putLE32(out, uint32_t(list.radius));
    for (int w = 0; w < 3; ++w) putLE32(out, 0);
    std::string body;
    if (!readFile(list.body, body)) fail("cannot read " + list.body);
    out += withMaterials(body, list.mtly);
    return at;
}

int32_t toFx32(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) >= 524288.0)
        fail("not a 20.12 number: " + text);
    return static_cast<int32_t>(std::round(v * 4096.0));
}

}  // namespace qzk_tool
