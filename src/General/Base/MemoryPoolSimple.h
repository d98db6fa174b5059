// A block pool with a stack of free block pointers: blocks are reused
// last-freed, first-out and carry no header.
#pragma once
#include "General/Base/MemoryPool.h"

class FXMemoryPool_Simple : public FXMemoryPool {
public:
    FXMemoryPool_Simple(unsigned int blockSize, unsigned int blockNum);
    ~FXMemoryPool_Simple() override;

    void* malloc() override;
    void free(void* block) override;

private:
    bool ownsBlock(const void* block) const;

    // Entries from mUsedBlockNum upward are the blocks available.
    void** mFreeBlocks;
};
