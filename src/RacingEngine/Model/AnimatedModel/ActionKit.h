// anim::ActionKit: a figure's table of action ids and the file ids of their
// action files, in a fixed number of slots; a slot whose key is -1 is free.
// Lookup scans the slots from the first, so the first slot of an id wins.
#pragma once
#include <cstdint>
#include <vector>

namespace anim {

class ActionKit {
public:
    // Empties the kit and gives it capacity free slots.
    void initSpace(int capacity) {
        mKeys.assign(size_t(capacity > 0 ? capacity : 0), -1);
        mItems.assign(mKeys.size(), 0);
    }
    void freeSpace() { initSpace(0); }

    // Puts fileId under actionId into the first free slot; false when the
    // id is there already or no slot is free.
    bool insert(int actionId, int32_t fileId) {
        if (actionId == -1 || find(actionId) != nullptr) return false;
        for (size_t s = 0; s < mKeys.size(); ++s)
            if (mKeys[s] == -1) {
                mKeys[s] = actionId;
                mItems[s] = fileId;
                return true;
            }
        return false;
    }

    // The file id of actionId; null when the kit lacks it.
    const int32_t* find(int actionId) const {
        for (size_t s = 0; s < mKeys.size(); ++s)
            if (mKeys[s] == actionId && actionId != -1) return &mItems[s];
        return nullptr;
    }

    int getCapacity() const { return int(mKeys.size()); }

private:
    std::vector<int> mKeys;
    std::vector<int32_t> mItems;
};

}  // namespace anim
