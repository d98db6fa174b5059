// Archive: writes a graph of registered objects and reads it back, each
// object once; later references to an object are stored as its handle.
// Objects take part through BaseObject::Serialize, which calls Store or Load
// for each field and StoreObject or LoadObject for each referenced object.
//
// Failures never stop the program: they set the last error. A storing
// archive stores nothing more after its first failure and writes no file. A
// failed load returns null; the objects it had made are deleted again
// (objects made by a load belong to the caller otherwise, and do not own
// the objects they reference through the archive, which may be shared).
#pragma once
#include <cstdint>

#include "General/TypeInfo/Serialize/ArchiveObjectPool.h"

class BaseObject;
class TypeInfo;

enum EArchiveError : int {
    ARCHIVE_OK = 0,
    ARCHIVE_ERROR_FILE_TOO_SHORT = 1,  // a binary file of 7 bytes or less
    ARCHIVE_ERROR_BAD_TAG = 2,         // a binary file not starting with "FILE"
    ARCHIVE_ERROR_BUFFER_FULL = 3,     // a store past the end of the buffer
    ARCHIVE_ERROR_TRUNCATED = 4,       // a load past the end of the data
    ARCHIVE_ERROR_BAD_HANDLE = 5,      // a handle of no object met before
    ARCHIVE_ERROR_UNKNOWN_TYPE = 6,    // a type id the registry does not know
    ARCHIVE_ERROR_ABSTRACT_TYPE = 7,   // a type id of a class that makes no objects
    ARCHIVE_ERROR_OPEN = 8,            // the file cannot be opened or read
    ARCHIVE_ERROR_WRITE = 9,           // the file cannot be written
    ARCHIVE_ERROR_BAD_DOCUMENT = 10,   // an XML file that is not well formed or has no root
    ARCHIVE_ERROR_UNSTORABLE = 11,     // an object whose class has the null type id 0
    ARCHIVE_ERROR_TOO_DEEP = 12,       // objects nested deeper than kMaxNesting
    ARCHIVE_ERROR_WRONG_MODE = 13,     // a store on a loading archive or a load on a storing one
};

class Archive {
public:
    // At most this many objects lie inside one another; a deeper one is refused.
    static constexpr int kMaxNesting = 1000;

    virtual ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The record of obj (null allowed) as an element called name; the XML
    // archive stores nothing for a null name.
    virtual void StoreObject(const BaseObject* obj, const char* name);
    // The next object record: a new object, one met before, or null (for a
    // stored null, and on failure with the last error set).
    virtual BaseObject* LoadObject(const char* name);
    virtual void StoreTypeInfo(const BaseObject* obj) = 0;
    // The record of the next type id; null for id 0 and for unknown ids.
    virtual const TypeInfo* LoadTypeInfo();
    virtual bool Load(const char* path) { return false; }
    virtual void Load(void* data, unsigned size, const char* name) = 0;
    virtual void Store(const void* data, unsigned size, const char* name) = 0;
    virtual void Read() {}
    virtual void Flush() {}
    virtual int GetLastError() { return mLastError; }
    bool IsLoading() const { return !mStoring; }
    bool IsStoring() const { return mStoring; }
    // The number of non-null objects stored (or read from a binary file).
    int32_t GetStoredCount() const { return mStoredCount; }

protected:
    explicit Archive(bool storing);

    // Sets the last error and marks the pass under way (the storing, or the
    // outermost load) as failed; later failures of the same pass keep the first error.
    void fail(int error);
    bool storeRefused() const { return mStoreFailed; }
    // Whether a store or load of this kind may go on (sets the mode error).
    bool canStore();
    bool canLoad();

    // Format hooks of one object record.
    virtual bool acceptsObjectName(const char* name) const { return true; }
    virtual void beginObjectStore(int32_t handle, const char* name) = 0;
    virtual void endObjectStore() {}
    // Reads the next record's handle; false (with the error set) when there is none.
    virtual bool beginObjectLoad(const char* name, int32_t& handle) = 0;
    virtual bool readTypeId(int32_t& typeId) = 0;
    virtual void enterObjectLoad() {}
    virtual void leaveObjectLoad() {}

    ArchiveObjectPool mObjects;
    bool mStoring;
    int mLastError;
    int32_t mStoredCount;

private:
    BaseObject* loadRecord(const char* name);

    bool mStoreFailed;
    bool mLoadFailed;
    int mDepth;
};
