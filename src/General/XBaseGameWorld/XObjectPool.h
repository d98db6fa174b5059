// XObjectPool: a numbered container of world objects. A pool takes the
// lowest free place of the class-wide pool table; its objects get the
// identifier {pool index, position} and are resolved back through it. The
// pool owns its objects. find and forEach visit a range of a pool's objects
// through caller-supplied function objects.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Base/XSimpleArray.h"
#include "General/XBaseGameWorld/XObject.h"
#include "General/XBaseGameWorld/XObjectID.h"

class TypeInfo;

class XObjectFindFunction {
public:
    virtual bool operator()(XObject* obj) = 0;
    virtual ~XObjectFindFunction() = default;
};

class XObjectTaskFunction {
public:
    virtual void operator()(XObject* obj) = 0;
    virtual ~XObjectTaskFunction() = default;
};

typedef XSimpleArray<XObjectID, 200> XObjectIDArray;

class XObjectPool {
public:
    typedef std::vector<XObject*> ObjectArray;
    typedef ObjectArray::const_iterator Iterator;

    XObjectPool();
    ~XObjectPool();
    XObjectPool(const XObjectPool&) = delete;
    XObjectPool& operator=(const XObjectPool&) = delete;

    // Deletes every object and empties the pool.
    void clear();
    // Takes obj (not null) and returns its new identifier.
    XObjectID add(XObject* obj);
    // A new object of the class, entered in the pool; null for a null or
    // abstract record, a class that is no world object, a creator that made
    // another class, or a full pool (65,535 objects).
    XObject* CreateGameObject(const TypeInfo* t);
    XObject* CreateGameObject(const char* name);
    // The object of an identifier of this pool, or null.
    XObject* get(XObjectID id) const;

    short getPoolIndex() const { return mPoolIndex; }
    int size() const { return static_cast<int>(mObjects.size()); }
    Iterator begin() const { return mObjects.begin(); }
    Iterator end() const { return mObjects.end(); }

    // The pool under index, or null.
    static XObjectPool* getPool(short index);
    // The identifiers of the objects in [first, last) that fn accepts; more
    // than 200 matches stop the program.
    static void find(XObjectFindFunction& fn, XObjectIDArray& out, Iterator first, Iterator last);
    static void forEach(XObjectTaskFunction& fn, Iterator first, Iterator last);

private:
    ObjectArray mObjects;
    short mPoolIndex;
    [[maybe_unused]] uint32_t mWord;  // read by no operation

    static std::vector<XObjectPool*> sPoolTable;
};
