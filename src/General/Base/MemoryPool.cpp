// The shared part of the block pools: sizes, the use count and the storage.
#include "General/Base/MemoryPool.h"

#include <cstdlib>
#include <limits>

#include "General/Debug/Assert.h"

FXMemoryPool::FXMemoryPool(unsigned int blockSize, unsigned int blockNum)
    : mMaxBlockNum(blockNum), mBlockSize(blockSize), mUsedBlockNum(0), mMemory(nullptr) {
    // Storage is reserved by each derived constructor through reserveStorage, not here.
    QZK_ASSERT(mBlockSize && mMaxBlockNum);
}

FXMemoryPool::~FXMemoryPool() {
    std::free(mMemory);
    mMemory = nullptr;
}

void* FXMemoryPool::reserveStorage(unsigned long long bytes) {
    // A size above what size_t holds cannot reach malloc. Zero blocks leave the pool empty, so
    // malloc returns null.
    if (mMaxBlockNum == 0 || bytes > std::numeric_limits<std::size_t>::max()) {
        mMaxBlockNum = 0;
        return nullptr;
    }
    mMemory = std::malloc(static_cast<std::size_t>(bytes));
    if (mMemory == nullptr) mMaxBlockNum = 0;
    return mMemory;
}
