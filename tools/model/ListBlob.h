// ListBlob: one display list as the race's model and car-body files store
// it: a body written by qzk_dspl --body (with an optional "MTLY" material
// list) behind the 32-byte "DSPL" race header. Shared by qzk_model and
// qzk_carbody.
#pragma once
#include <cstdint>
#include <string>

namespace qzk_tool {

struct ListBlob {
    std::string body;
    // The list's own index (-1: the caller's default).
    int32_t index = -1;
    int32_t radius = 0;
    int32_t scale = 4096;
    std::string mtly;
};

// Pads out to 4 bytes, appends the list with index defaultIndex when its
// own is -1 and returns the list's offset in out.
uint32_t appendListBlob(std::string& out, const ListBlob& list, int32_t defaultIndex);
// A decimal number as 20.12 fixed point; fails the tool otherwise.
int32_t toFx32(const std::string& text);

}  // namespace qzk_tool
