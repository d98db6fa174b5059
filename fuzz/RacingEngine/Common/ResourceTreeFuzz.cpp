// Fuzzes the resource-tree loader and every getter. Input: a 32-bit
// little-endian length n, then n bytes of "main.rdf", then "main.raf".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "RacingEngine/Common/SR_Resources.h"

namespace {
// Counts the member visits left across the whole recursive walk. It is reset to 4000 for each
// loaded input and, together with the depth limit of 6, bounds the work.
int sBudget = 0;

template <class T>
void touchArray(const SArray<T>& a) {
    // Reads at most 64 elements and discards each one; only the index accesses matter.
    for (int i = 0; i < a.mLength && i < 64; ++i) (void)a[i];
}

void walk(const SResource* r, int depth) {
    if (r == nullptr || depth > 6) return;
    const SStringTable* table = SResources::sResource->getStringTable();
    // The post-decrement leaves the budget negative once it runs out, so deeper and later loops
    // stop on their first check.
    for (int32_t i = 0; i < r->getMemberCount() && sBudget-- > 0; ++i) {
        const SResourceMember* m = r->getMemberAt(i);
        const char* name = table->getString(m->name);
        // A member whose name has no string in the table is skipped, because a MemberName needs
        // one.
        if (name == nullptr) continue;
        MemberName n(name);
        (void)r->getFx32(n);
        (void)r->getFloat(n);
        (void)r->getUInt16(n);
        (void)r->getLocId(n);
        (void)r->getString(n);
        (void)r->getColor(n);
        (void)r->getVector3Fx(n);
        (void)r->isFx32(n);
        (void)r->isResource(n);
        int32_t size = r->getArraySize(n);
        // The index-0 getters and the nested walk run only when the array reports at least one
        // element.
        if (size > 0) {
            (void)r->getFx32(n, 0);
            (void)r->getString(n, 0);
            (void)r->getBool(n, 0);
            (void)r->getInt8(n, 0);
            (void)r->getUInt16(n, 0);
            (void)r->getFileId(n, 0);
            (void)r->getLString(n, 0);
            walk(r->getResource(n, 0), depth + 1);
        }
        touchArray(r->getResourceArray(n));
        touchArray(r->getStringArray(n));
        touchArray(r->getFx32Array(n));
        touchArray(r->getFx16Array(n));
        touchArray(r->getFloatArray(n));
        touchArray(r->getInt8Array(n));
        touchArray(r->getBoolArray(n));
        touchArray(r->getFileIdList(n));
        touchArray(r->getLStringArray(n));
        walk(r->getResource(n), depth + 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t n;
    // memcpy avoids an unaligned read of the length.
    std::memcpy(&n, data, 4);
    // Rejects a length that overruns the input. For example, with 10 bytes a length of 7 is
    // refused, while 6 leaves 6 bytes for the rdf part and 0 for the raf part.
    if (n > size - 4) return 0;
    // A single SResources is made on the first run and reused; stdout is fully buffered in 64 KiB
    // blocks.
    static SResources* resources = [] {
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        return new SResources;
    }();
    // Set before loading because walk reaches the string table through this static.
    SResources::sResource = resources;
    if (resources->loadImage(data + 4, static_cast<int32_t>(n), data + 4 + n, static_cast<int32_t>(size - 4 - n))) {
        sBudget = 4000;
        walk(resources->getRoot(), 0);
    }
    // Unload runs whether or not the load succeeded, so the next input starts empty.
    resources->unload();
    return 0;
}
