// The pool table, object creation through the type registry and the range
// visits of a pool's objects.
#include "General/XBaseGameWorld/XObjectPool.h"

#include "General/Debug/Assert.h"
#include "General/TypeInfo/TypeInfo.h"

std::vector<XObjectPool*> XObjectPool::sPoolTable;

XObjectPool::XObjectPool() : mPoolIndex(-1), mWord(0) {
    for (std::size_t i = 0; i < sPoolTable.size(); ++i) {
        if (sPoolTable[i] == nullptr) {
            sPoolTable[i] = this;
            mPoolIndex = static_cast<short>(i);
            return;
        }
    }
    // Index -1 is the invalid pool, so at most 32,767 pools exist at once.
    QZK_ASSERT(sPoolTable.size() < 0x7FFF);
    mPoolIndex = static_cast<short>(sPoolTable.size());
    sPoolTable.push_back(this);
}

XObjectPool::~XObjectPool() {
    clear();
    sPoolTable[static_cast<std::size_t>(mPoolIndex)] = nullptr;
}

void XObjectPool::clear() {
    for (XObject* obj : mObjects) delete obj;
    mObjects.clear();
}

XObjectID XObjectPool::add(XObject* obj) {
    QZK_ASSERT(obj);
    // Slot 0xFFFF is the invalid identifier; further slots would wrap onto used ones.
    QZK_ASSERT(mObjects.size() < XOBJ_INVALID_SLOT);
    obj->mObjID = XObjectID::make(mPoolIndex, static_cast<uint16_t>(mObjects.size()));
    mObjects.push_back(obj);
    return obj->mObjID;
}

XObject* XObjectPool::CreateGameObject(const TypeInfo* t) {
    if (t == nullptr) return nullptr;
    BaseObject* made = t->createObject();
    if (made == nullptr) return nullptr;
    // A record of a class outside the world-object tree, or a creator that
    // made another class than its record's, yields nothing.
    XObject* obj = dynamic_cast<XObject*>(made);
    if (obj == nullptr || made->GetTypeInfo() != t) {
        delete made;
        return nullptr;
    }
    const std::size_t position = mObjects.size();
    if (position >= XOBJ_INVALID_SLOT) {
        delete obj;
        return nullptr;
    }
    add(obj);
    return obj;
}

XObject* XObjectPool::CreateGameObject(const char* name) {
    if (name == nullptr) return nullptr;
    return CreateGameObject(name2TypeInfo(name));
}

XObject* XObjectPool::get(XObjectID id) const {
    if (id.getPoolIndex() != mPoolIndex) return nullptr;
    const std::size_t slot = id.getSlot();
    return slot < mObjects.size() ? mObjects[slot] : nullptr;
}

XObjectPool* XObjectPool::getPool(short index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sPoolTable.size()) return nullptr;
    return sPoolTable[static_cast<std::size_t>(index)];
}

void XObjectPool::find(XObjectFindFunction& fn, XObjectIDArray& out, Iterator first, Iterator last) {
    out.clear();
    for (Iterator it = first; it != last; ++it)
        if (*it != nullptr && fn(*it)) out.push_back((*it)->getObjID());
}

void XObjectPool::forEach(XObjectTaskFunction& fn, Iterator first, Iterator last) {
    for (Iterator it = first; it != last; ++it)
        if (*it != nullptr) fn(*it);
}
