// KeyItemContainer: a fixed number of slots of a key and an owned item,
// looked up by scanning the keys; a key of -1 marks a free slot. An item
// that finds no slot (the container is full) is still owned: it stays
// unkeyed until the container is emptied, so no item is ever lost.
#pragma once
#include <memory>
#include <vector>

template <class T, class K>
class KeyItemContainer {
public:
    KeyItemContainer() = default;
    virtual ~KeyItemContainer() = default;
    KeyItemContainer(const KeyItemContainer&) = delete;
    KeyItemContainer& operator=(const KeyItemContainer&) = delete;

    // Empties the container and gives it capacity free slots.
    void initSpace(int capacity) {
        freeSpace();
        mKeys.assign(size_t(capacity > 0 ? capacity : 0), K(-1));
        mItems.resize(mKeys.size());
    }

    // The item of the first slot holding key; null when there is none.
    T* find(K key) const {
        for (size_t s = 0; s < mKeys.size(); ++s)
            if (mKeys[s] == key) return mItems[s].get();
        return nullptr;
    }

    // Takes the item: into the first free slot under key, or, when the key
    // is already there or no slot is free, unkeyed. Returns the item.
    T* keep(K key, std::unique_ptr<T> item) {
        T* kept = item.get();
        if (find(key) == nullptr)
            for (size_t s = 0; s < mKeys.size(); ++s)
                if (mKeys[s] == K(-1) && mItems[s] == nullptr) {
                    mKeys[s] = key;
                    mItems[s] = std::move(item);
                    return kept;
                }
        mUnkeyed.push_back(std::move(item));
        return kept;
    }

    // Frees every item, keyed or not; the capacity becomes 0.
    virtual void freeSpace() {
        mUnkeyed.clear();
        mItems.clear();
        mKeys.clear();
    }

    int getCapacity() const { return int(mKeys.size()); }
    int getNumUnkeyed() const { return int(mUnkeyed.size()); }

protected:
    std::vector<K> mKeys;
    std::vector<std::unique_ptr<T>> mItems;
    std::vector<std::unique_ptr<T>> mUnkeyed;
};
