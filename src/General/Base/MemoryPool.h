// Fixed-size block pools: one block of storage reserved at construction, blocks
// of one size handed out and taken back in constant time, no growth.
#pragma once

class FXMemoryPool {
public:
    // Either value being 0 is an assertion failure.
    FXMemoryPool(unsigned int blockSize, unsigned int blockNum);
    virtual ~FXMemoryPool();

    // A block, or null when every block is in use.
    virtual void* malloc() = 0;
    // Takes back a block of this pool that is in use; null is ignored.
    virtual void free(void* block) = 0;

    unsigned int getBlockSize() const { return mBlockSize; }
    unsigned int getMaxBlockNum() const { return mMaxBlockNum; }
    unsigned int getUsedBlockNum() const { return mUsedBlockNum; }

    FXMemoryPool(const FXMemoryPool&) = delete;
    FXMemoryPool& operator=(const FXMemoryPool&) = delete;

protected:
    // Reserves bytes of storage with the C library; on failure the pool keeps
    // no blocks (mMaxBlockNum becomes 0). Returns the storage or null.
    void* reserveStorage(unsigned long long bytes);

    unsigned int mMaxBlockNum;
    unsigned int mBlockSize;
    unsigned int mUsedBlockNum;
    void* mMemory;
};
