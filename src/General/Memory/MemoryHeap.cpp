// The binned boundary-tag allocator. A chunk at offset c carries its previous
// chunk's size at c + 0 (valid while that chunk is free), its own size with the
// previous-in-use bit at c + 4, and, while free, its list links at c + 8 and
// c + 12. The caller's memory starts at c + 8, aligned to 16.
#include "General/Memory/MemoryHeap.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {
// Kept in bit 0 of each chunk's size word and set when the chunk before it is in use, so a chunk's
// own state is read from the bit of the chunk after it.
constexpr uint32_t kPrevInUse = 0x1;
constexpr uint32_t kSizeMask = 0x0FFFFFFE;     // bits 1 to 27
constexpr uint32_t kMinChunk = 16;
// The largest chunk size kept in the fast bins; the sizes 16, 32, 48, 64 and 80 map through
// fastIndex to slots 0, 2, 4, 6 and 8.
constexpr uint32_t kMaxFast = 80;
// Chunks below this size go to exact-size small bins with index size >> 3; larger ones go to the
// ranged large bins.
constexpr uint32_t kMinLargeSize = 512;
// When MemFree produces a merged free chunk larger than this, the fast bins are consolidated.
constexpr uint32_t kConsolidateThreshold = 65535;
constexpr uint32_t kHeaderBytes = 4;           // the size word in front of the caller's memory
// Caps the managed region so that every chunk size stays within the size bits.
constexpr std::uintptr_t kMaxRegion = 0x0FFFFF00;  // keeps every size within the size field

bool inSmallRange(uint32_t size) { return size < kMinLargeSize; }
int fastIndex(uint32_t size) { return static_cast<int>(size >> 3) - 2; }

// Bins cover widening size ranges. Examples: 512 gives 56 + 8 = 64, 4096 gives 91 + 8 = 99, and
// every size from 786432 (3 << 18) up lands in bin 126.
int largeBinIndex(uint32_t s) {
    if ((s >> 6) <= 32) return 56 + static_cast<int>(s >> 6);
    if ((s >> 9) <= 20) return 91 + static_cast<int>(s >> 9);
    if ((s >> 12) <= 10) return 110 + static_cast<int>(s >> 12);
    if ((s >> 15) <= 4) return 119 + static_cast<int>(s >> 15);
    if ((s >> 18) <= 2) return 124 + static_cast<int>(s >> 18);
    return 126;
}

// For sizes of at least 16 the index is 2 or more, so bin 1 is left free to serve as the unsorted
// list.
int binIndex(uint32_t size) { return inSmallRange(size) ? static_cast<int>(size >> 3) : largeBinIndex(size); }
}  // namespace

// --- chunk words and links -------------------------------------------------

uint32_t MemoryHeap::word(Ref c, unsigned offset) const {
    // Chunk words are copied through memcpy; a Ref is a byte offset from base, not a pointer.
    uint32_t v;
    std::memcpy(&v, base + c + offset, sizeof v);
    return v;
}

void MemoryHeap::setWord(Ref c, unsigned offset, uint32_t value) {
    std::memcpy(base + c + offset, &value, sizeof value);
}

uint32_t MemoryHeap::chunkSize(Ref c) const { return word(c, 4) & kSizeMask; }
bool MemoryHeap::prevInUse(Ref c) const { return (word(c, 4) & kPrevInUse) != 0; }
// c is in use when the chunk at c + offset (its successor, when offset is c's size) has its
// prev-in-use bit set.
bool MemoryHeap::inUseAt(Ref c, uint32_t offset) const { return prevInUse(c + offset); }
void MemoryHeap::setInUseAt(Ref c, uint32_t offset) { setWord(c + offset, 4, word(c + offset, 4) | kPrevInUse); }
void MemoryHeap::clearInUseAt(Ref c, uint32_t offset) { setWord(c + offset, 4, word(c + offset, 4) & ~kPrevInUse); }
void MemoryHeap::setHead(Ref c, uint32_t value) { setWord(c, 4, value); }
// Rewrites the size only: the in-use bit and bits 28 to 31 are carried.
void MemoryHeap::setHeadSize(Ref c, uint32_t size) { setWord(c, 4, (word(c, 4) & ~kSizeMask) | size); }
// Writes size into the prev-size word of the following chunk, which that chunk reads when it
// merges backwards.
void MemoryHeap::setFoot(Ref c, uint32_t size) { setWord(c + size, 0, size); }

MemoryHeap::Ref MemoryHeap::binRef(int index) {
    QZK_ASSERT_MSG(index > 0, "inBinNum > 0");
    // Bin list heads are named by the odd Refs 2·index + 1, while chunk Refs are even, so fd, bk,
    // setFd and setBk can tell the two apart.
    return static_cast<Ref>(gBounds(index, 1, kBinCount)) * 2 + 1;
}

// Bins and free chunks form circular doubly linked lists through fd and bk, and an empty bin
// points to itself. Fast bins use fd alone as singly linked lists ending at 0, which is never a
// chunk offset because the first chunk is at 8.
MemoryHeap::Ref MemoryHeap::fd(Ref r) const { return (r & 1) ? bins[r >> 1].fd : word(r, 8); }
MemoryHeap::Ref MemoryHeap::bk(Ref r) const { return (r & 1) ? bins[r >> 1].bk : word(r, 12); }

void MemoryHeap::setFd(Ref r, Ref value) {
    if (r & 1)
        bins[r >> 1].fd = value;
    else
        setWord(r, 8, value);
}

void MemoryHeap::setBk(Ref r, Ref value) {
    if (r & 1)
        bins[r >> 1].bk = value;
    else
        setWord(r, 12, value);
}

// One bit per bin, in four 32-bit words. A set bit only hints that the bin may hold chunks;
// takeFromBinMap clears the bits it finds stale.
void MemoryHeap::markBin(int index) { binMap[index >> 5] |= 1u << (index & 31); }
void MemoryHeap::unmarkBin(int index) { binMap[index >> 5] &= ~(1u << (index & 31)); }

// The caller's memory overlays the link words and runs into the next chunk's prev-size word, so a
// chunk of size s gives s − 4 usable bytes.
void* MemoryHeap::chunkToMem(Ref c) const { return base + c + 8; }
MemoryHeap::Ref MemoryHeap::memToChunk(const void* mem) const {
    return static_cast<Ref>(static_cast<const unsigned char*>(mem) - base - 8);
}

bool MemoryHeap::ownsMem(const void* mem) const {
    const auto p = reinterpret_cast<std::uintptr_t>(mem);
    const auto b = reinterpret_cast<std::uintptr_t>(base);
    // The first chunk sits at offset 8, so the lowest caller pointer is base + 16.
    return base != nullptr && p >= b + 16 && p < b + limit && gIsAligned(mem, MALLOC_ALIGN_SIZE);
}

// --- set-up ------------------------------------------------------------------

void MemoryHeap::Initialize(void* begin, void* end) {
    regionBegin = begin;
    regionEnd = end;
    base = nullptr;
    limit = 0;
    std::fill_n(fastBins, kFastBinCount, 0u);
    haveFastChunks = false;
    top = 0;
    lastRemainder = 0;
    std::fill_n(binMap, 4, 0u);
    outOfMemoryHandler = DefaultOutOfMemoryHandler;
    allocFailedHandler = DefaultAllocFailedHandler;
    retrying = 0;

    const auto b = reinterpret_cast<std::uintptr_t>(begin);
    const auto e = reinterpret_cast<std::uintptr_t>(end);
    // The begin is rounded up and the end down to 16. Another 16 bytes at the end are held back
    // for the fence, and at least 24 bytes must remain for the first chunk.
    const std::uintptr_t beginAligned = (b + 15) & ~std::uintptr_t(15);
    const std::uintptr_t endRounded = e & ~std::uintptr_t(15);
    const bool roomy = endRounded >= 16 && endRounded - 16 >= beginAligned + 24 && beginAligned >= b;
    QZK_ASSERT_MSG(roomy, "(begin_addr+16)<=end_addr");
    std::uintptr_t endAligned = endRounded - 16;
    if (endAligned - beginAligned > kMaxRegion) endAligned = beginAligned + kMaxRegion;

    base = reinterpret_cast<unsigned char*>(beginAligned);
    limit = static_cast<uint32_t>(endAligned - beginAligned);
    // Top ends at base + limit, directly before these 16 zeroed bytes.
    std::memset(base + limit, 0, 16);  // the fence after the last chunk
    // Every bin list starts empty, pointing at itself; bin 0 is not used.
    for (int i = 1; i < kBinCount; ++i) bins[i].fd = bins[i].bk = binRef(i);
    // The first chunk starts at offset 8 so that its memory, at base + 16, is 16-aligned. Its
    // prev-in-use bit is set so that nothing ever merges backwards past the start.
    top = 8;
    setHead(top, (limit - 8) | kPrevInUse);
    setFd(top, top);
    setBk(top, top);
}

void MemoryHeap::MemFreeAll() {
    // Drops every block at once by setting the heap up again over the same region; a heap that was
    // never initialised stays as it is.
    if (regionBegin != nullptr || regionEnd != nullptr) Initialize(regionBegin, regionEnd);
}

MemHandlerFunc MemoryHeap::SetOutOfMemoryHandler(MemHandlerFunc fn) {
    MemHandlerFunc old = outOfMemoryHandler;
    // A null handler restores the default, and the previous handler is returned either way.
    outOfMemoryHandler = fn ? fn : DefaultOutOfMemoryHandler;
    return old;
}

MemHandlerFunc MemoryHeap::SetMemAllocFailedHandler(MemHandlerFunc fn) {
    MemHandlerFunc old = allocFailedHandler;
    allocFailedHandler = fn ? fn : DefaultAllocFailedHandler;
    return old;
}

bool MemoryHeap::DefaultAllocFailedHandler(std::size_t size, std::size_t alignment) {
    std::printf("Malloc Failed ");
    std::printf("%d", static_cast<int>(size));
    std::printf("with %d alignment\n", static_cast<int>(alignment));
    std::fflush(stdout);
    QZK_ASSERT(false);
    // Returning false tells allocFailed not to retry the allocation.
    return false;
}

bool MemoryHeap::DefaultOutOfMemoryHandler(std::size_t size, std::size_t alignment) {
    std::printf("Malloc Out Of Memory ");
    std::printf("%d", static_cast<int>(size));
    std::printf("with %d alignment\n", static_cast<int>(alignment));
    std::fflush(stdout);
    QZK_ASSERT(false);
    return false;
}

// --- allocation ----------------------------------------------------------------

// The chunk size for a request of n bytes: n plus the size word, rounded up
// to 16. A request larger than the region cannot be served (and would wrap).
bool MemoryHeap::requestToSize(std::size_t n, uint32_t& nb) const {
    // Example: n = 1 gives 16 and n = 13 gives 32, so a 16-byte chunk holds up to 12 bytes.
    if (n > limit) return false;
    nb = static_cast<uint32_t>((n + kHeaderBytes + 15) & ~std::size_t(15));
    return true;
}

void MemoryHeap::unlinkChunk(Ref c) {
    const Ref f = fd(c);
    const Ref b = bk(c);
    // Works for bin heads and chunks alike through setFd and setBk; the chunk's own links are left
    // as they were.
    setBk(f, b);
    setFd(b, f);
}

void MemoryHeap::insertUnsorted(Ref c) {
    // New entries go in on the fd side, and allocChunk takes unsorted chunks from the bk side,
    // oldest first.
    const Ref u = binRef(1);
    const Ref f = fd(u);
    setFd(c, f);
    setBk(c, u);
    setBk(f, c);
    setFd(u, c);
}

// Small chunks go to the front of their bin; large ones before the first
// chunk that is not larger, keeping each large bin in decreasing size order.
void MemoryHeap::placeInBin(Ref c, uint32_t size) {
    const int index = binIndex(size);
    Ref b = binRef(index);
    Ref f = fd(b);
    // Large bins keep the largest chunk at fd. The walk stops at the first chunk not larger than
    // size, and c goes between that chunk and its predecessor.
    if (!inSmallRange(size)) {
        while (f != b && size < chunkSize(f)) f = fd(f);
        b = bk(f);
    }
    // The bin's bit is set on every insertion.
    markBin(index);
    setBk(c, b);
    setFd(c, f);
    setBk(f, c);
    setFd(b, c);
}

// Hands out nb bytes of the free chunk c (already unlinked); a remainder of
// at least 16 bytes goes to the unsorted list.
MemoryHeap::Ref MemoryHeap::splitOrTake(Ref c, uint32_t size, uint32_t nb, bool keepRemainder) {
    const uint32_t rest = size - nb;
    // A remainder under 16 bytes cannot form a chunk, so the whole chunk is handed out and the
    // next chunk is marked as following an in-use chunk.
    if (rest < kMinChunk) {
        setInUseAt(c, size);
        return c;
    }
    const Ref r = c + nb;
    insertUnsorted(r);
    if (keepRemainder) lastRemainder = r;
    setHead(c, nb | kPrevInUse);
    // The remainder's prev-in-use bit is set because c is now in use. The chunk after it already
    // has its bit clear, since c was free.
    setHead(r, rest | kPrevInUse);
    setFoot(r, rest);
    return c;
}

MemoryHeap::Ref MemoryHeap::takeFromLargeBin(int index, uint32_t nb) {
    const Ref b = binRef(index);
    Ref c = bk(b);
    // bk(b) is the smallest chunk and fd(b) the largest; if even the largest is too small, this
    // bin cannot serve nb.
    if (c == b || chunkSize(fd(b)) < nb) return 0;
    // Walking up from the smallest chunk finds the smallest one that fits.
    uint32_t size;
    while ((size = chunkSize(c)) < nb) c = bk(c);
    unlinkChunk(c);
    return splitOrTake(c, size, nb, false);
}

// The smallest chunk of the first non-empty bin above index; marked bins found
// empty lose their mark.
MemoryHeap::Ref MemoryHeap::takeFromBinMap(int index, uint32_t nb) {
    // The bin at index has already been tried (the exact small bin, or takeFromLargeBin), so the
    // search starts above it.
    int i = index + 1;
    while (i < kBinCount) {
        const uint32_t map = binMap[i >> 5] >> (i & 31);
        if (map == 0) {
            // A zero word jumps to the first bin of the next 32-bit map word. Example: i = 40 with
            // no bits set from 40 to 63 continues at 64.
            i = ((i >> 5) + 1) << 5;
            continue;
        }
        i += std::countr_zero(map);
        const Ref b = binRef(i);
        const Ref c = bk(b);
        if (c == b) {
            unmarkBin(i);
            ++i;
            continue;
        }
        const uint32_t size = chunkSize(c);
        // A chunk from a bin above the request's own is expected to hold at least nb bytes.
        QZK_ASSERT(size >= nb);
        unlinkChunk(c);
        // Remainders of small requests become lastRemainder, which feeds the unsorted-list fast
        // path at the next small allocation.
        return splitOrTake(c, size, nb, inSmallRange(nb));
    }
    return 0;
}

MemoryHeap::Ref MemoryHeap::allocChunk(uint32_t nb) {
    if (nb <= kMaxFast) {
        Ref& head = fastBins[fastIndex(nb)];
        if (head != 0) {
            const Ref c = head;
            // Fast bins are last-in first-out. The next chunk's prev-in-use bit was never cleared
            // for a fast chunk, so nothing else needs updating when one is reused.
            head = fd(c);
            return c;
        }
    }
    int index;
    if (inSmallRange(nb)) {
        index = static_cast<int>(nb >> 3);
        const Ref b = binRef(index);
        const Ref c = bk(b);
        if (c != b) {
            const Ref before = bk(c);
            // Exact-size small bin: the chunk at bk is taken, and the next chunk's bit marks it in
            // use.
            setInUseAt(c, nb);
            setBk(b, before);
            setFd(before, b);
            return c;
        }
    } else {
        index = largeBinIndex(nb);
        // Before a large request is served, fast chunks are merged so that their space can join
        // larger free chunks.
        if (haveFastChunks) consolidate();
    }

    // Runs at most twice: the second pass follows a consolidate, after which haveFastChunks is
    // false and a failure returns 0 at the haveFastChunks check.
    for (;;) {
        const Ref u = binRef(1);
        Ref c;
        while ((c = bk(u)) != u) {
            const Ref before = bk(c);
            const uint32_t size = chunkSize(c);
            // For a small request, when the only unsorted chunk is the last remainder and it is
            // more than nb + 16 bytes long, it is split again in place. The new remainder then
            // replaces it as the list's only entry.
            if (inSmallRange(nb) && before == u && c == lastRemainder && size > nb + kMinChunk) {
                const uint32_t rest = size - nb;
                const Ref r = c + nb;
                setFd(u, r);
                setBk(u, r);
                setFd(r, u);
                setBk(r, u);
                lastRemainder = r;
                setHead(c, nb | kPrevInUse);
                setHead(r, rest | kPrevInUse);
                setFoot(r, rest);
                return c;
            }
            setBk(u, before);
            setFd(before, u);
            // An exact fit is handed out at once; any other chunk is sorted into its bin, so each
            // unsorted chunk is looked at once per pass.
            if (size == nb) {
                setInUseAt(c, size);
                return c;
            }
            placeInBin(c, size);
        }
        if (!inSmallRange(nb)) {
            if (const Ref got = takeFromLargeBin(index, nb)) return got;
        }
        if (const Ref got = takeFromBinMap(index, nb)) return got;

        const uint32_t topSize = chunkSize(top);
        // Top is split only if at least 16 bytes remain, so top always stays a valid chunk.
        if (topSize >= nb + kMinChunk) {
            const Ref c2 = top;
            top = c2 + nb;
            setHead(c2, nb | kPrevInUse);
            setHead(top, (topSize - nb) | kPrevInUse);
            return c2;
        }
        if (!haveFastChunks) return 0;
        // Large requests were consolidated before the first pass, so only a small request can
        // reach this point with fast chunks.
        QZK_ASSERT_MSG(inSmallRange(nb), "sInSmallBinRange(nb)");
        consolidate();
        index = static_cast<int>(nb >> 3);
    }
}

void* MemoryHeap::allocFailed(std::size_t n, std::size_t alignment) {
    // retrying stops a failure inside the handler's retry from calling the alloc-failed handler
    // again; such a nested failure goes straight to the out-of-memory handler.
    if (retrying == 0) {
        ++retrying;
        const bool again = allocFailedHandler(n, alignment);
        void* p = again ? MemAlloc(n, "Unknown", "Unknown", 0) : nullptr;
        --retrying;
        if (p != nullptr) return p;
    }
    outOfMemoryHandler(n, alignment);
    return nullptr;
}

void* MemoryHeap::MemAlloc(std::size_t n, const char* name, const char* file, int line) {
    QZK_ASSERT(base != nullptr && "MemAlloc on a heap that was never initialised");
    uint32_t nb = 0;
    // A request larger than the region and an exhausted heap take the same failure path, with the
    // alignment reported as 1.
    const Ref c = requestToSize(n, nb) ? allocChunk(nb) : 0;
    if (c == 0) return allocFailed(n, 1);
    void* pointer = chunkToMem(c);
    QZK_ASSERT(gIsAligned(pointer, MALLOC_ALIGN_SIZE));
    return pointer;
}

// --- release -------------------------------------------------------------------

// Merges the chunk c with its free neighbours and puts the result at the
// front of the unsorted list, or makes it top. Returns the merged size.
uint32_t MemoryHeap::mergeFree(Ref c, uint32_t size) {
    const Ref next = c + size;
    const uint32_t nextSize = chunkSize(next);
    // When the previous chunk is free, its size is in c's prev-size word; merging moves c back to
    // that chunk and takes it out of its list.
    if (!prevInUse(c)) {
        const uint32_t prevSize = word(c, 0);
        size += prevSize;
        c -= prevSize;
        unlinkChunk(c);
    }
    // A chunk next to top is absorbed into top rather than listed.
    if (next == top) {
        size += nextSize;
        setHead(c, size | kPrevInUse);
        top = c;
        return size;
    }
    const bool nextInUse = inUseAt(next, nextSize);
    // next now follows a free chunk, so its prev-in-use bit is cleared. If next is free as well,
    // it is merged, and the bit of the chunk after it was already clear.
    clearInUseAt(next, 0);
    if (!nextInUse) {
        unlinkChunk(next);
        size += nextSize;
    }
    insertUnsorted(c);
    setHead(c, size | kPrevInUse);
    // The size becomes the prev-size word of the following chunk, whose prev-in-use bit is clear,
    // so a later merge can reach back over c.
    setFoot(c, size);
    return size;
}

void MemoryHeap::MemFree(void* p) {
    if (p == nullptr) return;
    QZK_ASSERT(ownsMem(p) && "block of another heap");
    const Ref c = memToChunk(p);
    const uint32_t size = chunkSize(c);
    // Small chunks skip merging: they are pushed onto a fast bin with their in-use bits left set,
    // so neighbours do not merge with them until consolidate.
    if (size <= kMaxFast) {
        Ref& head = fastBins[fastIndex(size)];
        setFd(c, head);
        head = c;
        haveFastChunks = true;
        return;
    }
    // A large merged chunk triggers consolidation, so that fast chunks next to it can join a
    // merge.
    if (mergeFree(c, size) > kConsolidateThreshold && haveFastChunks) consolidate();
}

void MemoryHeap::consolidate() {
    haveFastChunks = false;
    // Each list is detached (its head set to 0), then each of its chunks goes through mergeFree
    // into the unsorted list or into top.
    for (Ref& head : fastBins) {
        Ref c = head;
        head = 0;
        while (c != 0) {
            const Ref next = fd(c);
            mergeFree(c, chunkSize(c));
            c = next;
        }
    }
}

void MemoryHeap::MemAllocConsolidate() {
    if (base != nullptr) consolidate();
}

// --- resize and aligned allocation ---------------------------------------------------

void* MemoryHeap::MemRealloc(void* p, std::size_t n) {
    QZK_ASSERT_MSG(gIsAligned(p, MALLOC_ALIGN_SIZE), "gIsAligned(inMemBlock, MALLOC_ALIGN_SIZE)");
    // A null block with a size allocates, and a block with size 0 is freed and null returned; null
    // with size 0 fails the assertions below.
    if (p == nullptr && n > 0) return MemAlloc(n, "Unknown", "Unknown", 0);
    if (p != nullptr && n == 0) {
        MemFree(p);
        return nullptr;
    }
    QZK_ASSERT_MSG(n > 0, "inLength > 0");
    QZK_ASSERT_MSG(p != nullptr, "inMemBlock != __null");
    QZK_ASSERT(ownsMem(p) && "block of another heap");
    uint32_t nb = 0;
    if (!requestToSize(n, nb)) return allocFailed(n, 1);

    const Ref c = memToChunk(p);
    const uint32_t oldSize = chunkSize(c);
    uint32_t newSize = oldSize;
    if (oldSize < nb) {
        const Ref next = c + oldSize;
        // Grows into top only if top keeps at least 16 bytes; setHeadSize keeps c's own
        // prev-in-use bit.
        if (next == top) {
            const uint32_t total = oldSize + chunkSize(top);
            if (total >= nb + kMinChunk) {
                setHeadSize(c, nb);
                top = c + nb;
                setHead(top, (total - nb) | kPrevInUse);
                return p;
            }
        }
        // A free following chunk that makes up the difference is absorbed, and any surplus is
        // trimmed below.
        if (next != top && !inUseAt(next, chunkSize(next)) && oldSize + chunkSize(next) >= nb) {
            newSize = oldSize + chunkSize(next);
            unlinkChunk(next);
        } else {
            void* fresh = MemAlloc(n, "Unknown", "Unknown", 0);
            if (fresh == nullptr) return nullptr;  // the old block stays as it was
            // oldSize − 4 is the old block's whole usable area.
            std::memcpy(fresh, p, oldSize - kHeaderBytes);
            MemFree(p);
            return fresh;
        }
    }
    const uint32_t rest = newSize - nb;
    // A tail of at least 16 bytes becomes its own chunk. It is marked in use and then passed to
    // MemFree, so it is binned or merged like any freed block.
    if (rest >= kMinChunk) {
        const Ref r = c + nb;
        setHeadSize(c, nb);
        setHead(r, rest | kPrevInUse);
        setInUseAt(r, rest);
        MemFree(chunkToMem(r));
    } else {
        setHeadSize(c, newSize);
        // With no tail, the whole of newSize stays with the block, and the chunk after it is
        // marked as following an in-use chunk.
        setInUseAt(c, newSize);
    }
    return p;
}

void* MemoryHeap::MemAlign(std::size_t n, std::size_t alignment) {
    QZK_ASSERT_MSG((alignment & (alignment - 1)) == 0, "(inAlignment & (inAlignment - 1)) == 0");
    if (alignment <= MALLOC_ALIGN_SIZE) return MemAlloc(n, "Unknown", "Unknown", 0);
    uint32_t nb = 0;
    // The extra alignment + 16 bytes requested below leave room to move the start to an aligned
    // address with a lead chunk in front of it.
    const bool fits = alignment <= limit && requestToSize(n, nb);
    // An impossible request still goes through MemAlloc's failure handling.
    void* m = MemAlloc(fits ? std::size_t(nb) + alignment + kMinChunk : SIZE_MAX, "Unknown", "Unknown", 0);
    if (m == nullptr) return nullptr;

    Ref c = memToChunk(m);
    const auto address = reinterpret_cast<std::uintptr_t>(m);
    if (address % alignment != 0) {
        const std::uintptr_t aligned = (address + alignment - 1) & ~(alignment - 1);
        Ref start = c + static_cast<Ref>(aligned - address);
        if (start - c < kMinChunk) start += static_cast<Ref>(alignment);
        const uint32_t lead = start - c;
        const uint32_t newSize = chunkSize(c) - lead;
        setHead(start, newSize | kPrevInUse);
        setInUseAt(start, newSize);
        // The bit written into start's head marks the lead as in use until MemFree releases it,
        // and setInUseAt marks start itself in use.
        setHeadSize(c, lead);
        MemFree(chunkToMem(c));
        c = start;
        QZK_ASSERT_MSG(newSize >= nb && (reinterpret_cast<std::uintptr_t>(chunkToMem(c)) % alignment) == 0,
                       "new_size >= nb && (((unsigned int)(sChunkToMem(p))) % inAlignment) == 0");
    }
    const uint32_t size = chunkSize(c);
    // Any tail beyond nb + 16 bytes is split off and freed.
    if (size > nb + kMinChunk) {
        const Ref r = c + nb;
        setHead(r, (size - nb) | kPrevInUse);
        setHeadSize(c, nb);
        MemFree(chunkToMem(r));
    }
    return chunkToMem(c);
}

// --- inspection ------------------------------------------------------------------------

bool MemoryHeap::MemBlockSize(const void* p, std::size_t& size) const {
    if (!ownsMem(p)) return false;
    const Ref c = memToChunk(p);
    const uint32_t s = chunkSize(c);
    // Returns false when the chunk's in-use bit is clear; otherwise it reports the usable bytes, s
    // − 4.
    if (!inUseAt(c, s)) return false;
    size = s - kHeaderBytes;
    return true;
}

HeapInfo MemoryHeap::GetHeapInfo() {
    HeapInfo info{};
    if (base == nullptr) return info;
    // Consolidates first, so the call changes the heap: fast chunks are merged into the unsorted
    // list or into top before counting.
    consolidate();
    for (Ref head : fastBins) {
        for (Ref c = head; c != 0; c = fd(c)) {
            ++info.fastChunkCount;
            info.fastChunkSize += static_cast<int32_t>(chunkSize(c));
        }
    }
    for (int i = 1; i < kBinCount; ++i) {
        const Ref b = binRef(i);
        for (Ref c = fd(b); c != b; c = fd(c)) {
            ++info.binChunkCount;
            info.binChunkSize += static_cast<int32_t>(chunkSize(c));
        }
    }
    info.topSize = static_cast<int32_t>(chunkSize(top));
    uint32_t largest = chunkSize(top);
    // Walks every chunk from offset 8, stepping by its size, up to top, and keeps the largest free
    // chunk, top included.
    for (Ref c = 8; c != top; c += chunkSize(c)) {
        const uint32_t s = chunkSize(c);
        if (!inUseAt(c, s)) largest = std::max(largest, s);
    }
    info.largestFree = static_cast<int32_t>(largest);
    info.totalFree = info.fastChunkSize + info.binChunkSize + info.topSize;
    // The region size comes from the unaligned bounds, so usedSize also counts headers, the fence
    // and the alignment slack.
    info.regionSize = static_cast<int32_t>(static_cast<unsigned char*>(regionEnd) -
                                           static_cast<unsigned char*>(regionBegin));
    info.usedSize = info.regionSize - info.totalFree;
    return info;
}
