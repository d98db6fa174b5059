// Query entities: their world boxes, containment, and the collide query with
// its walk over bounding-volume trees.
#include "General/Collision/Opcode/CollisionQueries/OPC_BoxEntities.h"

#include "General/Collision/Opcode/CollisionQueries/OPC_BoxOverlap.h"
#include "General/Collision/Opcode/CollisionQueries/OPC_TreeNodes.h"
#include "General/Debug/Assert.h"

namespace OPC {

// ---- shared query parts ----

int QueryVolume::sInitQuery(const CollisionMeta* e) {
    // Clears bits 2 and 3 of e's flags and keeps the rest, writing through the const pointer; it
    // always returns 0.
    const_cast<CollisionMeta*>(e)->mFlags &= 0xFFF3;
    return 0;
}

void QueryVolume::AddPrimitive(uint32_t index) {
    // Indices are collected only while the query is marked touched; otherwise they are dropped.
    if (mTouched) mPrimitives.Add(index);
}

void QueryVolume::_Dump(const CollisionTreeNode* node) {
    // Adds every leaf under node, positive side first; once a first contact counts as found, the
    // negative side is skipped.
    if (!mTouched || !node) return;
    if (node->IsLeaf()) {
        AddPrimitive(node->GetPrimitive());
        return;
    }
    _Dump(node->GetPos());
    if (FirstContactFound()) return;
    _Dump(node->GetNeg());
}

// ---- the box entity ----

AABB CAABB::MovedBox() const { return AABB(mLocalBox.mCenter + mPosition, mLocalBox.mExtents); }

void CAABB::RefreshBV() const {
    // The world box is the local box shifted by the position, with the same extents; the cache is
    // written through a cast so that const getters can refresh it.
    const_cast<CAABB*>(this)->mBoundVolume = MovedBox();
    mDirty = 0;
}

void CAABB::GetBoundVolume(AABB* box) {
    if (mDirty) RefreshBV();
    *box = mBoundVolume;
}

const AABB* CAABB::GetBoundVolume() const {
    if (mDirty) RefreshBV();
    return &mBoundVolume;
}

// Tests against the local box, not the moved one: on each axis, box's minimum must be at or above
// and its maximum at or below the local box's, so equal faces still count as contained.
bool CAABB::AABBContainsBV(const AABB& box) const {
    for (int k = 0; k < 3; ++k) {
        if (box.GetMin(k) < mLocalBox.GetMin(k)) return false;
        if (box.GetMax(k) > mLocalBox.GetMax(k)) return false;
    }
    return true;
}

// ---- the oriented-box entity ----

COBB::COBB() : QueryVolume(COLLISION_SHAPE_OBB) {
    mLocalBox.mCenter = Point(0, 0, 0);
    mLocalBox.mExtents = Point(0, 0, 0);
    mLocalBox.mRot.Identity();
    mTransform.Identity();
}

// The local rotation rows and centre are carried through the transform's 3x3 part, and then the
// translation is added; the extents are unchanged.
OBB COBB::PlacedBox() const {
    OBB placed;
    Matrix3x3 turn;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) turn.m[i][j] = mTransform.m[i][j];
    for (int i = 0; i < 3; ++i) placed.mRot.SetRow(i, mLocalBox.mRot.GetRow(i) * turn);
    placed.mCenter = mLocalBox.mCenter * turn + mTransform.GetTrans();
    placed.mExtents = mLocalBox.mExtents;
    return placed;
}

void COBB::RefreshBV() const {
    const OBB placed = PlacedBox();
    AABB& box = const_cast<COBB*>(this)->mBoundVolume;
    box.mCenter = placed.mCenter;
    for (int j = 0; j < 3; ++j) {
        fx32 e = 0;
        // World extent j is the sum over local axes k of extent k times |rot[k][j]|; for example,
        // extents (2, 1, 1) turned so that local x lies along world z give world extents (1, 1,
        // 2).
        for (int k = 0; k < 3; ++k) e = FxAdd(e, FxMul(placed.mExtents[k], FxAbs(placed.mRot.m[k][j])));
        box.mExtents[j] = e;
    }
    mDirty = 0;
}

void COBB::GetBoundVolume(AABB* box) {
    if (mDirty) RefreshBV();
    *box = mBoundVolume;
}

const AABB* COBB::GetBoundVolume() const {
    if (mDirty) RefreshBV();
    return &mBoundVolume;
}

// On each axis of the placed box, the centre offset projected on that axis, plus or minus box's
// projected radius, must stay within plus or minus that extent; with extent 4 and offset 1, radius
// 2 passes (3 and -1) but radius 4 fails (5 > 4).
bool COBB::OBBContainsBV(const AABB& box) const {
    const OBB placed = PlacedBox();
    const Point offset = box.mCenter - placed.mCenter;
    for (int i = 0; i < 3; ++i) {
        const fx32 d = offset | placed.mRot.GetRow(i);
        fx32 r = 0;
        for (int k = 0; k < 3; ++k) r = FxAdd(r, FxMul(FxAbs(placed.mRot.m[i][k]), box.mExtents[k]));
        if (FxAdd(d, r) > placed.mExtents[i] || FxSub(d, r) < FxNeg(placed.mExtents[i])) return false;
    }
    return true;
}

// ---- the tree walk ----

namespace {

// An axis-aligned box as an oriented box with identity rotation, for tests that take two oriented
// boxes.
OBB orientedFrom(const AABB& box) {
    OBB b;
    b.mCenter = box.mCenter;
    b.mExtents = box.mExtents;
    b.mRot.Identity();
    return b;
}

// Step 1: the node's box against the query's volume.
bool nodeOverlaps(const CAABB& q, const CAABBTreeNode* n) { return TestOverlap(q, n->mBox); }
bool nodeOverlaps(const CAABB& q, const COBBTreeNode* n) { return TestOverlap(q.mLocalBox, *n->GetBoundVolume()); }
bool nodeOverlaps(const COBB& q, const CAABBTreeNode* n) { return TestOverlap(n->mBox, q, true); }
bool nodeOverlaps(const COBB& q, const COBBTreeNode* n) {
    return TestOverlap(orientedFrom(*n->GetBoundVolume()), q.PlacedBox(), true);
}

// Step 2: the query's volume holds the node's whole box.
bool contains(const CAABB& q, const AABB& box) { return q.AABBContainsBV(box); }
bool contains(const COBB& q, const AABB& box) { return q.OBBContainsBV(box); }

// Step 4: the leaf's exact volume (box-tree leaves have none beyond their box).
bool leafPasses(const CAABB&, const CAABBTreeNode*) { return true; }
bool leafPasses(const COBB&, const CAABBTreeNode*) { return true; }
bool leafPasses(const CAABB& q, const COBBTreeNode* n) { return TestOverlap(q, n->mBox, true); }
bool leafPasses(const COBB& q, const COBBTreeNode* n) { return TestOverlap(q, n->mBox, true); }

template <class Q, class Node>
void collideTree(Q& q, const Node* node, bool primitiveTest) {
    // A node whose box misses the query cuts off its whole subtree.
    if (!nodeOverlaps(q, node)) return;
    // When the query holds the node's whole box, every leaf below it is a hit without further
    // tests, so the subtree is dumped at once.
    if (contains(q, *node->GetBoundVolume())) {
        q.SetContact();
        q._Dump(node);
        return;
    }
    if (!node->IsLeaf()) {
        // Children are always walked with primitive tests, whatever primitiveTest the caller
        // passed; the negative child is skipped once a first contact counts as found.
        collideTree(q, static_cast<const Node*>(node->GetPos()), true);
        if (!q.FirstContactFound()) collideTree(q, static_cast<const Node*>(node->GetNeg()), true);
        return;
    }
    // Only a leaf reached with primitiveTest false, which means a leaf root of a no-primitive-test
    // walk, skips the exact leaf test.
    if (primitiveTest && !leafPasses(q, node)) return;
    q.SetContact();
    q.AddPrimitive(node->GetPrimitive());
}

// The root step of a tree query, by the no-primitive-tests bit.
template <class Q, class Node>
void walkFrom(Q& q, const Node* root, bool primitiveTest) {
    if (primitiveTest) q._Collide(root);
    else q._CollideNoPrimitiveTest(root);
}

// The tree shapes, shared by both queries; false when other is no tree.
template <class Q>
bool collideWithTree(Q& q, const CollisionMeta* other) {
    // Any other shape returns false so that the caller tries its box cases.
    if (other->mShape != COLLISION_SHAPE_AABB_TREE && other->mShape != COLLISION_SHAPE_OBB_TREE) return false;
    // First contact and temporal coherence must not both be enabled for a tree query.
    QZK_ASSERT_MSG(!(q.FirstContactEnabled() && q.TemporalCoherenceEnabled()),
                   "!(FirstContactEnabled() && TemporalCoherenceEnabled())");
    const bool primitiveTest = (q.mFlags & OPC_NO_PRIMITIVE_TESTS) == 0;
    if (other->mShape == COLLISION_SHAPE_AABB_TREE) {
        // The cast guards against an entity that has a tree shape but belongs to another class;
        // such a partner, or a tree without a root, finds nothing but still returns true.
        const auto* tree = dynamic_cast<const CAABBTree*>(other);
        if (tree && tree->mRoot) walkFrom(q, static_cast<const CAABBTreeNode*>(tree->mRoot), primitiveTest);
    } else {
        const auto* tree = dynamic_cast<const COBBTree*>(other);
        if (tree && tree->mRoot) walkFrom(q, static_cast<const COBBTreeNode*>(tree->mRoot), primitiveTest);
    }
    return true;
}

}  // namespace

void CAABB::_Collide(const CAABB* box) {
    if (box && TestOverlap(*this, *box)) SetContact();
}
void CAABB::_Collide(const COBB* box) {
    if (box && TestOverlap(*this, *box, true)) SetContact();
}
void CAABB::_Collide(const CAABBTreeNode* node) {
    if (node) collideTree(*this, node, true);
}
void CAABB::_Collide(const COBBTreeNode* node) {
    if (node) collideTree(*this, node, true);
}
void CAABB::_CollideNoPrimitiveTest(const CAABBTreeNode* node) {
    if (node) collideTree(*this, node, false);
}
void CAABB::_CollideNoPrimitiveTest(const COBBTreeNode* node) {
    if (node) collideTree(*this, node, false);
}

void COBB::_Collide(const CAABB* box) {
    if (box && TestOverlap(*box, *this, true)) SetContact();
}
void COBB::_Collide(const COBB* box) {
    if (box && TestOverlap(*this, *box, true)) SetContact();
}
void COBB::_Collide(const CAABBTreeNode* node) {
    if (node) collideTree(*this, node, true);
}
void COBB::_Collide(const COBBTreeNode* node) {
    if (node) collideTree(*this, node, true);
}
void COBB::_CollideNoPrimitiveTest(const CAABBTreeNode* node) {
    if (node) collideTree(*this, node, false);
}
void COBB::_CollideNoPrimitiveTest(const COBBTreeNode* node) {
    if (node) collideTree(*this, node, false);
}

// A partner of shape 2 that is not a box entity is read through its world
// box, and a partner of shape 3 that is not an oriented-box entity finds
// nothing, instead of being taken for a class it is not.
bool CAABB::Collide(const CollisionMeta* other) {
    InitQuery();
    if (!other) return false;
    // A tree partner's answer is the contact status left by the walk.
    if (collideWithTree(*this, other)) return GetContactStatus();
    if (other->mShape == COLLISION_SHAPE_AABB) {
        const auto* box = dynamic_cast<const CAABB*>(other);
        if (box) _Collide(box);
        else if (TestOverlap(mLocalBox, *other->GetBoundVolume())) SetContact();
        // For box and oriented-box partners the answer is true whether or not they overlap; the
        // outcome is read from the contact status.
        return true;
    }
    if (other->mShape == COLLISION_SHAPE_OBB) {
        // A null from the cast makes _Collide do nothing, so no contact is set.
        _Collide(dynamic_cast<const COBB*>(other));
        return true;
    }
    return GetContactStatus();
}

bool COBB::Collide(const CollisionMeta* other) {
    InitQuery();
    if (!other) return false;
    // Unlike CAABB::Collide, every path here ends in the contact status, including box partners.
    if (!collideWithTree(*this, other)) {
        if (other->mShape == COLLISION_SHAPE_AABB) {
            const auto* box = dynamic_cast<const CAABB*>(other);
            if (box) _Collide(box);
            else if (TestOverlap(orientedFrom(*other->GetBoundVolume()), PlacedBox(), true)) SetContact();
        } else if (other->mShape == COLLISION_SHAPE_OBB) {
            _Collide(dynamic_cast<const COBB*>(other));
        }
    }
    return GetContactStatus();
}

}  // namespace OPC
