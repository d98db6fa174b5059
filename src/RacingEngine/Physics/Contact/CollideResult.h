// CollideResult: what a collide object's hit test answers; CollideInfo: what
// the object that reported the hit receives in its hit reaction. A data
// block comes from _gMemAlloc and passes to the receiver, whose onCollide
// frees it with gMemFree.
#pragma once
#include "General/Math/Boolean.h"

class CollideObject;

struct CollideResult {
    CollideObject* mReceiver = nullptr;
    CollideObject* mOther = nullptr;
    Boolean mHit = False;
    void* mData = nullptr;
    int mDataSize = 0;
};

struct CollideInfo {
    CollideObject* mCollideObject = nullptr;
    void* mData = nullptr;
    int mDataSize = 0;
};
