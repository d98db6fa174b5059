// The object-record logic shared by both archives: handles, type ids,
// nesting, and the clean-up of a failed load.
#include "General/TypeInfo/Serialize/Archive.h"

#include "General/TypeInfo/TypeInfo.h"

Archive::Archive(bool storing)
    : mStoring(storing), mLastError(ARCHIVE_OK), mStoredCount(0), mStoreFailed(false), mLoadFailed(false), mDepth(0) {}

Archive::~Archive() = default;

void Archive::fail(int error) {
    bool& failed = mStoring ? mStoreFailed : mLoadFailed;
    // The first failure of a pass names its cause; what follows from it does not.
    if (failed) return;
    failed = true;
    mLastError = error;
}

bool Archive::canStore() {
    if (!mStoring) {
        mLastError = ARCHIVE_ERROR_WRONG_MODE;
        return false;
    }
    return !mStoreFailed;
}

bool Archive::canLoad() {
    if (mStoring) {
        mLastError = ARCHIVE_ERROR_WRONG_MODE;
        return false;
    }
    return true;
}

void Archive::StoreObject(const BaseObject* obj, const char* name) {
    if (!canStore() || !acceptsObjectName(name)) return;
    if (obj != nullptr && obj->GetTypeInfo()->getTypeID() == 0) {
        // Type id 0 is how a null object is written: such an object would load as null.
        fail(ARCHIVE_ERROR_UNSTORABLE);
        return;
    }
    const int32_t known = mObjects.find(obj);
    const bool first = known < 0;
    if (first && obj != nullptr && mDepth >= kMaxNesting) {
        fail(ARCHIVE_ERROR_TOO_DEEP);
        return;
    }
    if (first) mObjects.add(obj);
    beginObjectStore(first ? -1 : known, name);
    if (first) {
        StoreTypeInfo(obj);
        if (obj != nullptr) {
            ++mStoredCount;
            ++mDepth;
            const_cast<BaseObject*>(obj)->Serialize(*this);
            --mDepth;
        }
    }
    endObjectStore();
}

BaseObject* Archive::LoadObject(const char* name) {
    if (!canLoad()) return nullptr;
    const bool outermost = mDepth == 0;
    const int32_t mark = mObjects.size();
    if (outermost) mLoadFailed = false;
    BaseObject* obj = loadRecord(name);
    if (!mLoadFailed) return obj;
    // The objects made during a failed load were never handed out.
    if (outermost) mObjects.destroyFrom(mark);
    return nullptr;
}

BaseObject* Archive::loadRecord(const char* name) {
    int32_t handle = 0;
    if (!beginObjectLoad(name, handle)) return nullptr;
    if (handle != -1) {
        if (!mObjects.isHandle(handle)) {
            fail(ARCHIVE_ERROR_BAD_HANDLE);
            return nullptr;
        }
        return mObjects.GetObj(handle);
    }
    int32_t typeId = 0;
    if (!readTypeId(typeId)) return nullptr;
    if (typeId == 0) {
        // The storer gave the null object a handle too; keep the handles in step.
        mObjects.add(nullptr);
        return nullptr;
    }
    const TypeInfo* type = TypeInfoManager::instance()->getTypeInfo(typeId);
    if (type == nullptr) {
        fail(ARCHIVE_ERROR_UNKNOWN_TYPE);
        return nullptr;
    }
    if (mDepth >= kMaxNesting) {
        fail(ARCHIVE_ERROR_TOO_DEEP);
        return nullptr;
    }
    BaseObject* obj = type->createObject();
    if (obj == nullptr) {
        fail(ARCHIVE_ERROR_ABSTRACT_TYPE);
        return nullptr;
    }
    mObjects.add(obj);
    enterObjectLoad();
    ++mDepth;
    obj->Serialize(*this);
    --mDepth;
    leaveObjectLoad();
    return obj;
}

const TypeInfo* Archive::LoadTypeInfo() {
    if (!canLoad()) return nullptr;
    int32_t typeId = 0;
    if (!readTypeId(typeId) || typeId == 0) return nullptr;
    const TypeInfo* type = TypeInfoManager::instance()->getTypeInfo(typeId);
    if (type == nullptr) fail(ARCHIVE_ERROR_UNKNOWN_TYPE);
    return type;
}
