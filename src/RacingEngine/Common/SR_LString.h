// LString: the id of a localised string held in the resource tree; -1 is none.
#pragma once
#include <cstdint>

class LString {
public:
    static constexpr int32_t INVALID_ID = -1;
    constexpr LString() : mId(INVALID_ID) {}
    constexpr LString(int32_t id) : mId(id) {}
    constexpr operator int32_t() const { return mId; }
    constexpr bool isValid() const { return mId != INVALID_ID; }

private:
    int32_t mId;
};
