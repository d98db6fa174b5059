// ListBlob: a body file and its "MTLY" materials behind the race header.
#include "tools/model/ListBlob.h"

#include <cmath>
#include <cstdlib>

#include "tools/common/DsplBlob.h"
#include "tools/common/ToolIO.h"

using qzk_tool::fail;

namespace qzk_tool {

// Pads out with zero bytes to a multiple of 4 before taking the offset, so every list starts
// aligned; an out of 50 bytes gets two zeros and the list begins at 52, the value returned.
uint32_t appendListBlob(std::string& out, const ListBlob& list, int32_t defaultIndex) {
    while (out.size() % 4 != 0) out.push_back('\0');
    const uint32_t at = uint32_t(out.size());
    std::string body;
    if (!readFile(list.body, body)) fail("cannot read " + list.body);
    std::string mtly;
    if (!list.mtly.empty() && !readFile(list.mtly, mtly)) fail("cannot read " + list.mtly);
    // A negative own index falls back to defaultIndex, which both callers pass as the list's slot
    // number.
    const uint32_t index = uint32_t(list.index >= 0 ? list.index : defaultIndex);
    out += dsplBlob(index, list.scale, list.radius, bodyWithMaterials(body, mtly, list.mtly));
    return at;
}

int32_t toFx32(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Rejects text without a number, trailing characters, infinities and NaN; keeping the size
    // below 524288 (2^19) keeps the value times 4096 inside int32.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) >= 524288.0)
        fail("not a 20.12 number: " + text);
    // Scales by 4096 and rounds to the nearest step: 1.5 becomes 6144 and -0.25 becomes -1024.
    return static_cast<int32_t>(std::round(v * 4096.0));
}

}  // namespace qzk_tool
