// FXMPList<T>: a fixed pool of n blocks of T on the list pool, each block
// behind a two-link header; blocks in use are walked newest first.
#pragma once
#include "General/Base/MemoryPoolList.h"

template <class T>
class FXMPList : public FXMemoryPool_List {
public:
    explicit FXMPList(unsigned int n) : FXMemoryPool_List(sizeof(T), n) {}

    // Uninitialised storage for one T, or null when the pool is full.
    T* allocate() { return static_cast<T*>(malloc()); }
    // The newest block in use and the next older one (null at the end).
    T* newest() const { return static_cast<T*>(newestBlock()); }
    static T* older(const T* block) { return static_cast<T*>(olderBlock(block)); }
};
