// Incremental sweep and prune: per axis, the minimum and maximum endpoints of
// every object's world box in one sorted doubly linked list. Moving one
// object's endpoints along the lists starts and ends its overlaps, which go
// straight into the touched lists of both entities.
//
// Lists are ordered by value and, among equal values, every minimum comes
// before every maximum, so touching boxes always count as overlapping and the
// touched lists always equal the inclusive overlap of the current boxes.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"

namespace OPC {

struct SweepEndPoint {
    bool IsMax() const { return (_Data & 1) != 0; }
    uint32_t GetBoxIndex() const { return _Data >> 1; }

    fx32 _Value;
    SweepEndPoint* _Previous;
    SweepEndPoint* _Next;
    // Object index << 1, bit 0 set for a maximum.
    uint32_t _Data;
};

struct SweepBox {
    SweepEndPoint* MinEnd[3];
    SweepEndPoint* MaxEnd[3];
};

class SweepAndPrune {
public:
    SweepAndPrune() = default;
    ~SweepAndPrune();
    SweepAndPrune(const SweepAndPrune&) = delete;
    SweepAndPrune& operator=(const SweepAndPrune&) = delete;

    // Builds all lists for list[0..nb_objects-1] (null entries are parked at
    // the end of every list and take no part) and reseeds every touched
    // list. False when memory ran out (the lists are then empty).
    bool Init(uint32_t nb_objects, const CollisionMeta** list);
    // Brings object i's endpoints to the current box of object, which must be
    // list[i]; false (nothing done) for an unknown index or a mismatched entity.
    bool UpdateObject(uint32_t i, const CollisionMeta* object, const CollisionMeta** list);
    // True when every axis list is sorted (minima first among equal values),
    // linked both ways and holds 2 x the object count.
    bool CheckListsIntegrity() const;

    uint32_t GetNbObjects() const { return mNbObjects; }
    const SweepBox* GetSweepBoxes() const { return mSweepBoxes; }
    // The first endpoint of an axis list (null before Init).
    const SweepEndPoint* GetListHead(int axis) const;

private:
    void release();
    bool buildAxis(int axis, const CollisionMeta** list, int32_t* scratch);
    void moveMin(uint32_t i, int axis, const CollisionMeta* object, const CollisionMeta** list);
    void moveMax(uint32_t i, int axis, const CollisionMeta* object, const CollisionMeta** list);
    bool overlaps(const AABB& box, uint32_t j) const;
    void addPair(const CollisionMeta* object, uint32_t j, const CollisionMeta** list) const;
    void removePair(uint32_t i, uint32_t j, const CollisionMeta** list) const;

    uint32_t mNbObjects = 0;
    SweepBox* mSweepBoxes = nullptr;
    SweepEndPoint* mEndPoints[3] = {nullptr, nullptr, nullptr};
};

}  // namespace OPC
