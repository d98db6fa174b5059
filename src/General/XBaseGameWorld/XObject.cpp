// World objects: construction defaults, kind tests and identifier lookups.
#include "General/XBaseGameWorld/XObject.h"

#include "General/TypeInfo/ScriptManager.h"
#include "General/XBaseGameWorld/XObjectPool.h"

// Both identifiers start as INVALID_OBJID and the object starts valid; only XObjectPool::add
// assigns mObjID, so an object never entered in a pool keeps pool -1.
XObject::XObject() : mObjID(INVALID_OBJID), mSecondID(INVALID_OBJID), mValid(true), mByte(0), mWord(0) {}

XObject::~XObject() = default;

void XObject::InitializeHook() { EnsureScriptManager(); }

// The record found for the name goes through isKindOfByTypeInfo, whose null test makes a name
// without a record answer false.
bool XObject::isKindOfByName(const char* name) const { return isKindOfByTypeInfo(name2TypeInfo(name)); }

bool XObject::isChildOfByName(const char* name) const { return isChildOfByTypeInfo(name2TypeInfo(name)); }

bool XObject::isKindOfByTypeInfo(const TypeInfo* t) const { return t != nullptr && isKindOf(t); }

bool XObject::isChildOfByTypeInfo(const TypeInfo* t) const { return t != nullptr && isChildOf(t); }

bool XObject::isKindOfByObj(const XObject* obj) const {
    return obj != nullptr && isKindOfByTypeInfo(obj->GetTypeInfo());
}

bool XObject::isChildOfByObj(const XObject* obj) const {
    return obj != nullptr && isChildOfByTypeInfo(obj->GetTypeInfo());
}

// getPool answers null for a negative or out-of-range index, so INVALID_OBJID (pool -1) resolves
// to null, and pool->get answers null for another pool's identifier or a slot past the pool's end.
XObject* XObjectID::getObj(bool onlyValid) const {
    XObjectPool* pool = XObjectPool::getPool(getPoolIndex());
    if (pool == nullptr) return nullptr;
    XObject* obj = pool->get(*this);
    if (onlyValid && obj != nullptr && !obj->isValid()) return nullptr;
    return obj;
}

XObject* XObjectID::getObj2() const {
    XObjectPool* pool = XObjectPool::getPool(getPoolIndex());
    // Slot 0x7FFF is refused before the lookup, even when the pool holds an object at that
    // position.
    if (pool == nullptr || getSlot() == XOBJ_NO_OBJECT_SLOT) return nullptr;
    return pool->get(*this);
}

void XObjectID::removeObj() const {
    XObjectPool* pool = XObjectPool::getPool(getPoolIndex());
    if (pool == nullptr || getSlot() == XOBJ_NO_OBJECT_SLOT) return;
    XObject* obj = pool->get(*this);
    // The object is only flagged; it stays in its pool, and getObj(false) and getObj2 still return
    // it.
    if (obj != nullptr) obj->setValid(false);
}
