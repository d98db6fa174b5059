// The reference-counted item manager: items registered under a name get an
// id (1, 2, ... never reused), users add and release references by id, and
// the release of the last reference deletes the item. SimpleManager is the
// concrete layer that derived managers build on; they supply add().
#pragma once
#include <cstdint>
#include <map>
#include <string>

template <class Key>
class TManagedItem {
public:
    explicit TManagedItem(const Key& key) : refCount(0), name(key) {}
    virtual ~TManagedItem() = default;
    TManagedItem(const TManagedItem&) = delete;
    TManagedItem& operator=(const TManagedItem&) = delete;

    int32_t refCount;
    Key name;
};

template <class ID, class Key>
class Manager {
public:
    typedef TManagedItem<Key> Item;

    Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The id of the item for name, creating it on first use; 0 on failure.
    virtual ID add(const Key& name) = 0;
    // Called just before an item is deleted.
    virtual void doDelete(ID id) {}
    // Deletes the item whatever its reference count.
    virtual void delAllRef(ID id) {
        auto it = mItemTable.find(id);
        if (it == mItemTable.end() || it->second == nullptr) return;
        doDelete(id);
        remove(it);
    }
    // Drops one reference; the last one deletes the item.
    virtual void del(ID id) {
        auto it = mItemTable.find(id);
        if (it == mItemTable.end()) return;
        Item* item = it->second;
        if (item == nullptr) return;
        const int32_t before = item->refCount;
        item->refCount = before - 1;
        if (before != 1) return;
        doDelete(id);
        remove(it);
    }
    // Runs the base hook for every name, then deletes every item left.
    virtual ~Manager() {
        for (auto& entry : mNameTable) Manager::doDelete(entry.second);
        for (auto& entry : mItemTable) delete entry.second;
        mItemTable.clear();
        mNameTable.clear();
    }

    std::map<Key, ID> mNameTable;
    std::map<ID, Item*> mItemTable;
    ID mLastId = 0;

private:
    void remove(typename std::map<ID, Item*>::iterator it) {
        Item* item = it->second;
        mNameTable.erase(item->name);
        mItemTable.erase(it);
        delete item;
    }
};

class SimpleManager : public Manager<int, std::string> {};
