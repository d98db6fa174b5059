// Query entities with a volume of their own: a movable box (CAABB) and an
// oriented box placed by a transform (COBB). Colliding one with another
// entity answers whether the volumes overlap; colliding it with a bounding
// volume tree collects the primitive indices of the leaves it touches.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"

namespace OPC {

class CollisionTreeNode;
class CAABBTreeNode;
class COBBTreeNode;
class CAABB;
class COBB;

// What the two query entities share: the primitive indices a tree query
// collects (32-bit indices, kept apart from the touched list of entity
// addresses) and the dump of a whole subtree.
class QueryVolume : public CollisionMeta {
public:
    explicit QueryVolume(CollisionShape shape) : CollisionMeta(shape) {}

    // Appends the primitive index of every leaf under node, depth first,
    // positive side first; stops after a positive subtree once first-contact
    // mode has found a contact. Nothing when touch collection is off.
    void _Dump(const CollisionTreeNode* node);
    void AddPrimitive(uint32_t index);
    const Pairs& GetTouchedPrimitives() const { return mPrimitives; }
    void ClearTouchedPrimitives() { mPrimitives.Empty(); }
    // Clears the contact bits of e; answers 0.
    static int sInitQuery(const CollisionMeta* e);

    void SetContact() { mFlags |= OPC_CONTACT; }
    // First-contact mode has found its contact: the walk ends.
    bool FirstContactFound() const {
        return (mFlags & (OPC_FIRST_CONTACT | OPC_CONTACT)) == (OPC_FIRST_CONTACT | OPC_CONTACT);
    }

private:
    Pairs mPrimitives;
};

class CAABB : public QueryVolume {
public:
    // A zero box at the origin, not moved.
    CAABB() : QueryVolume(COLLISION_SHAPE_AABB), mLocalBox(Point(0, 0, 0), Point(0, 0, 0)), mPosition(0, 0, 0) {}

    void GetBoundVolume(AABB* box) override;
    const AABB* GetBoundVolume() const override;
    // mBoundVolume := the local box moved by the position.
    void RefreshBV() const;
    // True when box lies inside the local box, faces included.
    bool AABBContainsBV(const AABB& box) const;
    // The query; true after a box or oriented-box partner (the outcome is the
    // contact bit), the contact bit after a tree or any other shape.
    bool Collide(const CollisionMeta* other);
    // The local box moved by the position.
    AABB MovedBox() const;

    // The steps of the query: a single box or oriented box sets the contact
    // bit when it overlaps; a tree node is walked, collecting the primitive
    // indices of the leaves touched. Without primitive tests a leaf given
    // here is taken without its exact test (its children are walked with it).
    void _Collide(const CAABB* box);
    void _Collide(const COBB* box);
    void _Collide(const CAABBTreeNode* node);
    void _Collide(const COBBTreeNode* node);
    void _CollideNoPrimitiveTest(const CAABBTreeNode* node);
    void _CollideNoPrimitiveTest(const COBBTreeNode* node);

    AABB mLocalBox;
    Point mPosition;
    mutable int mDirty = 1;
};

class COBB : public QueryVolume {
public:
    // A zero box at the origin with identity rotation and transform.
    COBB();

    void GetBoundVolume(AABB* box) override;
    const AABB* GetBoundVolume() const override;
    // mBoundVolume := the axis-aligned box around the placed box.
    void RefreshBV() const;
    // True when box lies inside the placed oriented box.
    bool OBBContainsBV(const AABB& box) const;
    // The query; answers the contact bit.
    bool Collide(const CollisionMeta* other);
    // The box in world space: rotation local x transform, centre transformed.
    OBB PlacedBox() const;

    // The steps of the query: a single box or oriented box sets the contact
    // bit when it overlaps; a tree node is walked, collecting the primitive
    // indices of the leaves touched. Without primitive tests a leaf given
    // here is taken without its exact test (its children are walked with it).
    void _Collide(const CAABB* box);
    void _Collide(const COBB* box);
    void _Collide(const CAABBTreeNode* node);
    void _Collide(const COBBTreeNode* node);
    void _CollideNoPrimitiveTest(const CAABBTreeNode* node);
    void _CollideNoPrimitiveTest(const COBBTreeNode* node);

    OBB mLocalBox;
    Matrix4x4 mTransform;
    mutable int mDirty = 1;
};

}  // namespace OPC
