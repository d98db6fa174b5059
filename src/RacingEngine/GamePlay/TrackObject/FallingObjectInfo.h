// FallingObjectInfo: the settings of one kind of falling object (rocks or
// coconuts), shared by every area of that kind for the whole program; the
// pointers are held at their full width.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"

class SResource;
struct NTTexture;

struct FallingObjectInfo {
    int32_t mKind = 0;
    void* mModel = nullptr;  // never set: the objects are drawn as sprites
    NTTexture* mTexture = nullptr;
    fx32 mLength = 0;
    fx32 mWidth = 0;
    fx32 mRadius = 0;
    fx32 mIntervalMultiplier = 0;
    const SResource* mFallCurve = nullptr;
    const SResource* mExplosionEffect = nullptr;
};
