// A block pool whose slots carry a two-link header: the blocks in use form a
// list from the newest to the oldest, the available ones a list of their own.
#pragma once
#include <cstddef>

#include "General/Base/MemoryPool.h"

class FXMemoryPool_List : public FXMemoryPool {
public:
    FXMemoryPool_List(unsigned int blockSize, unsigned int blockNum);
    ~FXMemoryPool_List() override = default;

    void* malloc() override;
    void free(void* block) override;

    // The link header in front of every block.
    struct Link {
        Link* older;  // in use: the block handed out before this one
        Link* newer;  // in use: the block handed out after it; available: the next available
    };
    static constexpr std::size_t kHeaderSize = sizeof(Link);

    // The block handed out most recently, and the next older one (null at the end).
    void* newestBlock() const { return mUsedHead ? blockOf(mUsedHead) : nullptr; }
    static void* olderBlock(const void* block);

private:
    static void* blockOf(Link* slot) { return reinterpret_cast<char*>(slot) + kHeaderSize; }
    static Link* slotOf(const void* block) {
        return reinterpret_cast<Link*>(const_cast<char*>(static_cast<const char*>(block)) - kHeaderSize);
    }
    bool ownsBlock(const void* block) const;

    std::size_t mSlotSize;  // header plus block, rounded up to the header's alignment
    Link* mUsedHead;
    Link* mFreeHead;
};
