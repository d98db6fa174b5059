// Handle bookkeeping of the serialisation archives.
#include "General/TypeInfo/Serialize/ArchiveObjectPool.h"

#include "General/Debug/Assert.h"
#include "General/TypeInfo/TypeInfo.h"

int32_t ArchiveObjectPool::find(const BaseObject* obj) const {
    auto it = mHandles.find(obj);
    return it == mHandles.end() ? -1 : it->second;
}

int32_t ArchiveObjectPool::add(const BaseObject* obj) {
    const int32_t handle = size();
    mObjectPool.push_back(const_cast<BaseObject*>(obj));
    mHandles.emplace(obj, handle);
    return handle;
}

BaseObject* ArchiveObjectPool::GetObj(int32_t hObj) const {
    QZK_ASSERT((unsigned int)hObj<mObjectPool.size());
    return mObjectPool[static_cast<std::size_t>(hObj)];
}

// Handles are deleted from the highest down, so each object is deleted in the reverse of the order
// it was added.
void ArchiveObjectPool::destroyFrom(int32_t from) {
    if (from < 0) from = 0;
    while (size() > from) {
        BaseObject* obj = mObjectPool.back();
        mObjectPool.pop_back();
        auto it = mHandles.find(obj);
        // After pop_back, size() equals the handle the popped object had, so its address entry is
        // erased only while it still points at that handle.
        if (it != mHandles.end() && it->second == size()) mHandles.erase(it);
        delete obj;
    }
}
