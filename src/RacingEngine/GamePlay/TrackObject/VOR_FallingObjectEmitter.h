// VOR_FallingObjectEmitter: the pool of falling objects that one
// falling-object area drops; it owns them. It is no track object.
#pragma once
#include <cstdint>

class VOR_FallingObject;

class VOR_FallingObjectEmitter {
public:
    static constexpr int kSlots = 40;

    VOR_FallingObjectEmitter() = default;
    explicit VOR_FallingObjectEmitter(int32_t subSpaceIndex) : mSubSpaceIndex(subSpaceIndex) {}
    ~VOR_FallingObjectEmitter();
    VOR_FallingObjectEmitter(const VOR_FallingObjectEmitter&) = delete;
    VOR_FallingObjectEmitter& operator=(const VOR_FallingObjectEmitter&) = delete;

    int32_t mSubSpaceIndex = -1;
    int32_t mObjectCount = 0;
    VOR_FallingObject* mObjects[kSlots] = {};
};
