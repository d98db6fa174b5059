// Pool objects and typed list pools.
// FXMPObject: a class deriving from it is created in and given back to the
// pool named by FXMPObject::sCurrentPool at that moment, so the owner of a
// pool makes it current before every new and delete of such an object.
// FXMPList<T>: a list pool whose blocks each hold one T.
#pragma once
#include <cstddef>

#include "General/Base/MemoryPool.h"
#include "General/Base/MemoryPoolList.h"
#include "General/Debug/Assert.h"

class FXMPObject {
public:
    // Null when the current pool has no block left (the new-expression then
    // constructs nothing and yields null).
    static void* operator new(std::size_t size) noexcept {
        QZK_ASSERT(sCurrentPool);
        QZK_ASSERT(size <= sCurrentPool->getBlockSize( ));
        return sCurrentPool->malloc();
    }
    static void operator delete(void* block) noexcept {
        if (block == nullptr) return;
        QZK_ASSERT(sCurrentPool);
        sCurrentPool->free(block);
    }

    inline static FXMemoryPool* sCurrentPool = nullptr;
};

template <class T>
class FXMPList : public FXMemoryPool_List {
public:
    explicit FXMPList(unsigned int blockNum) : FXMemoryPool_List(sizeof(T), blockNum) {}

    // The value in the newest block in use, and the next older one (null at the end).
    T* newest() const { return static_cast<T*>(newestBlock()); }
    static T* older(const T* value) { return static_cast<T*>(olderBlock(value)); }
};
