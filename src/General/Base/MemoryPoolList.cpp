// The linked pool: slots in address order form the available list at start;
// malloc moves the first available slot to the newest end of the used list.
#include "General/Base/MemoryPoolList.h"

#include <cstdint>

#include "General/Debug/Assert.h"

FXMemoryPool_List::FXMemoryPool_List(unsigned int blockSize, unsigned int blockNum)
    : FXMemoryPool(blockSize, blockNum), mSlotSize(0), mUsedHead(nullptr), mFreeHead(nullptr) {
    constexpr std::size_t align = alignof(Link);
    // Rounds header plus block up to the header's alignment. For example, with a 16-byte header
    // aligned to 8 and a block size of 20: (16 + 20 + 7) / 8 * 8 = 40.
    mSlotSize = (kHeaderSize + mBlockSize + align - 1) / align * align;
    char* storage = static_cast<char*>(
        reserveStorage(static_cast<unsigned long long>(mSlotSize) * mMaxBlockNum));
    // On failure mMaxBlockNum is already 0 and mFreeHead stays null, so malloc returns null.
    if (storage == nullptr) return;
    Link* next = nullptr;
    // Walks from the highest slot down, so each slot's newer points at the next higher address and
    // the list ends at slot 0, the head. The `i-- > 0` form stops at 0 without unsigned wrap.
    for (unsigned int i = mMaxBlockNum; i-- > 0;) {
        Link* slot = reinterpret_cast<Link*>(storage + i * mSlotSize);
        slot->older = nullptr;
        slot->newer = next;
        next = slot;
    }
    mFreeHead = next;
}

void* FXMemoryPool_List::malloc() {
    if (mFreeHead == nullptr || mUsedBlockNum >= mMaxBlockNum) return nullptr;
    Link* slot = mFreeHead;
    mFreeHead = slot->newer;
    ++mUsedBlockNum;
    // Links the slot in as the new head of the used list, the newest block.
    if (mUsedHead != nullptr) mUsedHead->newer = slot;
    slot->older = mUsedHead;
    slot->newer = nullptr;
    mUsedHead = slot;
    return blockOf(slot);
}

void FXMemoryPool_List::free(void* block) {
    if (block == nullptr) return;
    QZK_ASSERT(mUsedBlockNum > 0 && "free without a block in use");
    QZK_ASSERT(ownsBlock(block) && "block of another pool");
    Link* slot = slotOf(block);
    // Unlinking the head makes its older neighbour the newest. Any other slot is spliced out
    // between its two neighbours.
    if (slot == mUsedHead) {
        mUsedHead = slot->older;
        if (mUsedHead != nullptr) mUsedHead->newer = nullptr;
    } else {
        if (slot->older != nullptr) slot->older->newer = slot->newer;
        if (slot->newer != nullptr) slot->newer->older = slot->older;
    }
    // Pushed on the front of the available list, so the next malloc hands this block out again.
    slot->older = nullptr;
    slot->newer = mFreeHead;
    mFreeHead = slot;
    --mUsedBlockNum;
}

// Reads only the header in front of block, so it is static. Starting from newestBlock and
// repeating visits every block in use, newest to oldest, ending in null.
void* FXMemoryPool_List::olderBlock(const void* block) {
    Link* older = slotOf(block)->older;
    return older ? blockOf(older) : nullptr;
}

bool FXMemoryPool_List::ownsBlock(const void* block) const {
    const auto begin = reinterpret_cast<std::uintptr_t>(mMemory) + kHeaderSize;
    const auto p = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t size = static_cast<std::uintptr_t>(mSlotSize) * mMaxBlockNum;
    // The block must sit exactly kHeaderSize past a slot start inside the storage. With 40-byte
    // slots, valid offsets from begin are 0, 40, 80 and so on.
    return p >= begin && p - begin < size && (p - begin) % mSlotSize == 0;
}
