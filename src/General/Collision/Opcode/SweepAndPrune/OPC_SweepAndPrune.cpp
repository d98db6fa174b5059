// Sweep-and-prune lists: start-up from three radix sorts and one complete box
// pruning, incremental endpoint moves, and the list check.
#include "General/Collision/Opcode/SweepAndPrune/OPC_SweepAndPrune.h"

#include <climits>
#include <memory>
#include <new>

#include "General/Collision/Opcode/Ice/IceRadixSort.h"
#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"
#include "General/Debug/Assert.h"

namespace OPC {

namespace {

// Joins e's neighbours to each other and clears e's own links, so e can be relinked anywhere.
void unlink(SweepEndPoint* e) {
    if (e->_Previous) e->_Previous->_Next = e->_Next;
    if (e->_Next) e->_Next->_Previous = e->_Previous;
    e->_Previous = e->_Next = nullptr;
}

// Moves e to sit directly before p, taking it out of its old place first; p's old predecessor now
// precedes e.
void linkBefore(SweepEndPoint* e, SweepEndPoint* p) {
    if (p->_Previous == e) return;
    unlink(e);
    e->_Previous = p->_Previous;
    e->_Next = p;
    if (p->_Previous) p->_Previous->_Next = e;
    p->_Previous = e;
}

// Mirror of linkBefore: e ends up directly after p, before p's old successor.
void linkAfter(SweepEndPoint* e, SweepEndPoint* p) {
    if (p->_Next == e) return;
    unlink(e);
    e->_Next = p->_Next;
    e->_Previous = p;
    if (p->_Next) p->_Next->_Previous = e;
    p->_Next = e;
}

// Where list order puts an endpoint among equal values: minima first.
inline bool minGoesBefore(const SweepEndPoint* e, fx32 limit) {
    // Example: a minimum moving down to 5 passes a maximum at 5, so it lands before it, but it
    // stops at another minimum at 5.
    return e->_Value > limit || (e->_Value == limit && e->IsMax());
}
// Example: a maximum moving up to 5 passes a minimum at 5, so it lands after it, but it stops at
// another maximum at 5.
inline bool maxGoesAfter(const SweepEndPoint* e, fx32 limit) {
    return e->_Value < limit || (e->_Value == limit && !e->IsMax());
}

// Endpoints of null entities are parked at the largest value.
constexpr fx32 kParked = INT32_MAX;

}  // namespace

SweepAndPrune::~SweepAndPrune() { release(); }

// Leaves the object empty and reusable; Init calls it first, and again after any failure.
void SweepAndPrune::release() {
    delete[] mSweepBoxes;
    mSweepBoxes = nullptr;
    for (SweepEndPoint*& a : mEndPoints) {
        delete[] a;
        a = nullptr;
    }
    mNbObjects = 0;
}

const SweepEndPoint* SweepAndPrune::GetListHead(int axis) const {
    const SweepEndPoint* e = mEndPoints[axis];
    if (!e) return nullptr;
    // The first element of the endpoint array need not be the head once endpoints have moved, so
    // the walk goes backwards. The step cap stops it on a list that loops.
    for (uint32_t steps = 0; e->_Previous && steps <= 2 * mNbObjects; ++steps) e = e->_Previous;
    return e;
}

bool SweepAndPrune::buildAxis(int axis, const CollisionMeta** list, int32_t* scratch) {
    const uint32_t nb = mNbObjects;
    mEndPoints[axis] = new (std::nothrow) SweepEndPoint[2 * nb];
    if (!mEndPoints[axis]) return false;
    // Minima in the first half, maxima in the second: the stable sort then
    // puts, among equal values, all minima (by object) before all maxima.
    for (uint32_t i = 0; i < nb; ++i) {
        const AABB* box = list[i] ? list[i]->GetBoundVolume() : nullptr;
        scratch[i] = box ? box->GetMin(axis) : kParked;
        scratch[nb + i] = box ? box->GetMax(axis) : kParked;
    }
    RadixSort rs;
    const uint32_t* ranks = rs.Sort(scratch, 2 * nb).GetRanks();
    if (!ranks) return false;
    SweepEndPoint* previous = nullptr;
    for (uint32_t k = 0; k < 2 * nb; ++k) {
        const uint32_t p = ranks[k];
        // The sorted slot maps to the endpoint array so that box b's minimum goes to 2b and its
        // maximum to 2b + 1. Example: with nb 3, scratch slot 4 holds box 1's maximum, giving d =
        // 3 and box 1.
        const uint32_t d = p < nb ? 2 * p : 2 * (p - nb) + 1;
        const uint32_t boxIndex = d >> 1;
        QZK_ASSERT_MSG(boxIndex < nb, "BoxIndex<nb_objects");
        SweepEndPoint* e = &mEndPoints[axis][d];
        e->_Value = scratch[p];
        e->_Data = d;
        e->_Next = nullptr;
        // Endpoints are chained in sort order, so the list starts ascending, with minima before
        // maxima among equal values.
        e->_Previous = previous;
        if (previous) previous->_Next = e;
        previous = e;
        if (d & 1) mSweepBoxes[boxIndex].MaxEnd[axis] = e;
        else mSweepBoxes[boxIndex].MinEnd[axis] = e;
    }
    return true;
}

bool SweepAndPrune::Init(uint32_t nb_objects, const CollisionMeta** list) {
    release();
    if (nb_objects == 0 || !list) return true;
    // The count limit keeps 2 * nb_objects, the number of endpoints and scratch keys, well inside
    // 32 bits.
    if (nb_objects >= (1u << 30)) return false;
    mNbObjects = nb_objects;
    mSweepBoxes = new (std::nothrow) SweepBox[nb_objects];
    std::unique_ptr<int32_t[]> scratch(new (std::nothrow) int32_t[2 * nb_objects]);
    bool ok = mSweepBoxes && scratch;
    for (int axis = 0; ok && axis < 3; ++axis) ok = buildAxis(axis, list, scratch.get());
    // A failed allocation or sort on any axis releases everything, so no half-built axes remain.
    if (!ok) {
        release();
        return false;
    }
    CheckListsIntegrity();
    // Fills the touched lists with the pairs that overlap at start, sorting along x and testing z
    // then y. UpdateObject then keeps the lists current through endpoint moves.
    CompleteBoxPruning(nb_objects, list, Axes(0, 2, 1));
    return true;
}

// Tests the given world box against box j's stored endpoint values, inclusively, and returns false
// at the first axis that separates them.
bool SweepAndPrune::overlaps(const AABB& box, uint32_t j) const {
    const SweepBox& other = mSweepBoxes[j];
    for (int k = 0; k < 3; ++k) {
        if (other.MaxEnd[k]->_Value < box.GetMin(k)) return false;
        if (box.GetMax(k) < other.MinEnd[k]->_Value) return false;
    }
    return true;
}

void SweepAndPrune::addPair(const CollisionMeta* object, uint32_t j, const CollisionMeta** list) const {
    CollisionMeta* other = const_cast<CollisionMeta*>(list[j]);
    if (!other) return;
    // The Contains checks stop duplicates, because the same pair can be reached again on another
    // axis or in a later move.
    if (object->mTouched && !object->mTouched->Contains(other)) object->mTouched->Add(other);
    CollisionMeta* self = const_cast<CollisionMeta*>(object);
    if (other->mTouched && !other->mTouched->Contains(self)) other->mTouched->Add(self);
}

void SweepAndPrune::removePair(uint32_t i, uint32_t j, const CollisionMeta** list) const {
    CollisionMeta* a = const_cast<CollisionMeta*>(list[i]);
    CollisionMeta* b = const_cast<CollisionMeta*>(list[j]);
    if (!a || !b) return;
    if (a->mTouched) a->mTouched->DeleteSwap(b);
    if (b->mTouched) b->mTouched->DeleteSwap(a);
}

void SweepAndPrune::moveMin(uint32_t i, int axis, const CollisionMeta* object, const CollisionMeta** list) {
    SweepEndPoint* current = mSweepBoxes[i].MinEnd[axis];
    QZK_ASSERT_MSG(!current->IsMax(), "!CurrentMin->IsMax()");
    const fx32 limit = object->GetBoundVolume()->GetMin(axis);
    // An unchanged value needs no relinking and changes no pairs.
    if (limit == current->_Value) return;
    SweepEndPoint* p = current;
    if (limit < current->_Value) {
        current->_Value = limit;
        // Moving a minimum down past another box's maximum makes the two intervals meet on this
        // axis. The pair is added only when all three axes overlap.
        while (p->_Previous && minGoesBefore(p->_Previous, limit)) {
            p = p->_Previous;
            const uint32_t j = p->GetBoxIndex();
            if (p->IsMax() && j != i && list[j] && overlaps(*object->GetBoundVolume(), j)) addPair(object, j, list);
        }
        if (p != current) linkBefore(current, p);
    } else {
        current->_Value = limit;
        // Moving a minimum up past another box's maximum separates them on this axis, so the pair
        // is removed without testing other axes. The walk stops at equal values, so touching boxes
        // stay paired.
        while (p->_Next && p->_Next->_Value < limit) {
            p = p->_Next;
            const uint32_t j = p->GetBoxIndex();
            if (p->IsMax() && j != i) removePair(i, j, list);
        }
        if (p != current) linkAfter(current, p);
    }
}

void SweepAndPrune::moveMax(uint32_t i, int axis, const CollisionMeta* object, const CollisionMeta** list) {
    SweepEndPoint* current = mSweepBoxes[i].MaxEnd[axis];
    QZK_ASSERT_MSG(current->IsMax(), "CurrentMax->IsMax()");
    const fx32 limit = object->GetBoundVolume()->GetMax(axis);
    if (limit == current->_Value) return;
    SweepEndPoint* p = current;
    if (limit > current->_Value) {
        current->_Value = limit;
        // Moving a maximum up past another box's minimum is the growing case of moveMin: the pair
        // is added only after the full three-axis test.
        while (p->_Next && maxGoesAfter(p->_Next, limit)) {
            p = p->_Next;
            const uint32_t j = p->GetBoxIndex();
            if (!p->IsMax() && j != i && list[j] && overlaps(*object->GetBoundVolume(), j)) addPair(object, j, list);
        }
        if (p != current) linkAfter(current, p);
    } else {
        current->_Value = limit;
        // Moving a maximum down past another box's minimum separates them on this axis. As in
        // moveMin, equal values stop the walk, so touching keeps the pair.
        while (p->_Previous && p->_Previous->_Value > limit) {
            p = p->_Previous;
            const uint32_t j = p->GetBoxIndex();
            if (!p->IsMax() && j != i) removePair(i, j, list);
        }
        if (p != current) linkBefore(current, p);
    }
}

bool SweepAndPrune::UpdateObject(uint32_t i, const CollisionMeta* object, const CollisionMeta** list) {
    // list[i] must be object itself, since the moves compare against the entity's current box and
    // edit its touched list.
    if (!mSweepBoxes || i >= mNbObjects || !object || !list || list[i] != object) return false;
    // A box may move farther than its own width, so its minimum can pass its own maximum for a
    // moment. The j != i checks in both moves skip the box itself.
    for (int axis = 0; axis < 3; ++axis) {
        moveMin(i, axis, object, list);
        moveMax(i, axis, object, list);
    }
    return true;
}

bool SweepAndPrune::CheckListsIntegrity() const {
    for (int axis = 0; axis < 3; ++axis) {
        const SweepEndPoint* current = GetListHead(axis);
        const SweepEndPoint* previous = nullptr;
        uint32_t nb = 0;
        while (current) {
            if (++nb > 2 * mNbObjects) return false;  // a loop or a foreign endpoint
            // Each back link must match the forward walk, which catches endpoints relinked on one
            // side only.
            if (current->_Previous != previous) return false;
            if (previous) {
                // This is the order the moves maintain: ascending values, and among equal values
                // no minimum after a maximum.
                if (previous->_Value > current->_Value) return false;
                if (previous->_Value == current->_Value && previous->IsMax() && !current->IsMax()) return false;
            }
            previous = current;
            current = current->_Next;
        }
        // Every object must contribute both endpoints on each axis, so a list cut short by a
        // broken link fails.
        if (nb != 2 * mNbObjects) return false;
    }
    return true;
}

}  // namespace OPC
