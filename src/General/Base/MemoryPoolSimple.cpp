// The stack pool: block i of the storage starts at i x blockSize; the entry at
// the use count is the block handed out next.
#include "General/Base/MemoryPoolSimple.h"

#include <cstdint>
#include <new>

#include "General/Debug/Assert.h"

FXMemoryPool_Simple::FXMemoryPool_Simple(unsigned int blockSize, unsigned int blockNum)
    : FXMemoryPool(blockSize, blockNum), mFreeBlocks(nullptr) {
    char* storage = static_cast<char*>(
        reserveStorage(static_cast<unsigned long long>(mBlockSize) * mMaxBlockNum));
    if (storage == nullptr) return;
    mFreeBlocks = new (std::nothrow) void*[mMaxBlockNum];
    if (mFreeBlocks == nullptr) {
        mMaxBlockNum = 0;
        return;
    }
    for (unsigned int i = 0; i < mMaxBlockNum; ++i)
        mFreeBlocks[i] = storage + static_cast<std::size_t>(i) * mBlockSize;
}

FXMemoryPool_Simple::~FXMemoryPool_Simple() { delete[] mFreeBlocks; }

void* FXMemoryPool_Simple::malloc() {
    if (mUsedBlockNum >= mMaxBlockNum) return nullptr;
    return mFreeBlocks[mUsedBlockNum++];
}

void FXMemoryPool_Simple::free(void* block) {
    if (block == nullptr) return;
    // Giving back more blocks than are in use, or a foreign block, would
    // corrupt the free stack: both are invariant failures.
    QZK_ASSERT(mUsedBlockNum > 0 && "free without a block in use");
    QZK_ASSERT(ownsBlock(block) && "block of another pool");
    mFreeBlocks[--mUsedBlockNum] = block;
}

bool FXMemoryPool_Simple::ownsBlock(const void* block) const {
    const auto begin = reinterpret_cast<std::uintptr_t>(mMemory);
    const auto p = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t size = static_cast<std::uintptr_t>(mBlockSize) * mMaxBlockNum;
    return p >= begin && p - begin < size && (p - begin) % mBlockSize == 0;
}
