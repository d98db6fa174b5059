// The shared part of the block pools: sizes, the use count and the storage.
#include "General/Base/MemoryPool.h"

#include <cassert>
#include <cstdlib>
#include <limits>

FXMemoryPool::FXMemoryPool(unsigned int blockSize, unsigned int blockNum)
    : mMaxBlockNum(blockNum), mBlockSize(blockSize), mUsedBlockNum(0), mMemory(nullptr) {
    assert(mBlockSize && mMaxBlockNum);
    if (mBlockSize == 0) mMaxBlockNum = 0;
}

FXMemoryPool::~FXMemoryPool() {
    std::free(mMemory);
    mMemory = nullptr;
}

void* FXMemoryPool::reserveStorage(unsigned long long bytes) {
    if (mMaxBlockNum == 0 || bytes > std::numeric_limits<std::size_t>::max()) {
        mMaxBlockNum = 0;
        return nullptr;
    }
    mMemory = std::malloc(static_cast<std::size_t>(bytes));
    if (mMemory == nullptr) mMaxBlockNum = 0;
    return mMemory;
}
