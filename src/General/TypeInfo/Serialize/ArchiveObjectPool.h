// ArchiveObjectPool: the objects an archive has met in one pass, each under
// its handle (its position). A storing archive finds an object's handle by
// its address; a loading archive resolves handles to the objects it made.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

class BaseObject;

class ArchiveObjectPool {
public:
    // The handle of obj, or -1 when it was not met yet.
    int32_t find(const BaseObject* obj) const;
    // Appends obj (null too) under the next handle and returns that handle.
    int32_t add(const BaseObject* obj);
    bool isHandle(int32_t hObj) const { return hObj >= 0 && hObj < size(); }
    // The object of a handle that was handed out; any other handle stops the program.
    BaseObject* GetObj(int32_t hObj) const;
    int32_t size() const { return static_cast<int32_t>(mObjectPool.size()); }
    // Deletes every object from handle `from` on and forgets them.
    void destroyFrom(int32_t from);

private:
    std::map<const BaseObject*, int32_t> mHandles;
    std::vector<BaseObject*> mObjectPool;
};
