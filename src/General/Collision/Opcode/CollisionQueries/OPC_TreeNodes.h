// Bounding-volume tree nodes: an entity with a link to its two children,
// stored side by side (negative right after positive), or, for a leaf, the
// index of its primitive. Box-tree nodes carry a box entity; oriented-box
// tree nodes carry an oriented-box entity for the leaf test. Tree entities
// (shapes 6 and 7) hand a tree's root to a query.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/CollisionQueries/OPC_BoxEntities.h"

namespace OPC {

class CollisionTreeNode : public CollisionMeta {
public:
    // The node's box, provided by the concrete node classes.
    void GetBoundVolume(AABB* box) override = 0;
    const AABB* GetBoundVolume() const override = 0;
    // The positive child (null for a leaf), and the negative child after it.
    virtual const CollisionTreeNode* GetPos() const = 0;
    virtual const CollisionTreeNode* GetNeg() const = 0;
    // The primitive index of a leaf: the link word shifted right by one.
    uint32_t GetPrimitive() const { return mLink >> 1; }
    // Makes the link word name primitive index (below 2^31), bit 0 marking
    // a leaf.
    void SetPrimitive(uint32_t index) { mLink = (index << 1) | 1u; }
    bool IsLeaf() const { return GetPos() == nullptr; }

    // The link word. A 32-bit word cannot hold a child's address here, so
    // the children are reached through the concrete node's child array and
    // the word keeps the leaf's primitive index.
    uint32_t mLink = 0;
};

class CAABBTreeNode : public CollisionTreeNode {
public:
    // The node's local box.
    const AABB* GetBoundVolume() const override { return &mBox.mLocalBox; }
    void GetBoundVolume(AABB* box) override {
        *box = mBox.mLocalBox;
        mBox.mDirty = 1;
    }
    const CollisionTreeNode* GetPos() const override { return mChildren; }
    const CollisionTreeNode* GetNeg() const override { return mChildren ? mChildren + 1 : nullptr; }

    CAABB mBox;
    // Array of the two children (positive, negative), null for a leaf.
    CAABBTreeNode* mChildren = nullptr;
};

class COBBTreeNode : public CollisionTreeNode {
public:
    COBB mBox;
};

// The concrete oriented-box tree node: its box for the walk is a plain
// axis-aligned box, its oriented box the leaf's exact volume.
class COBBBoxTreeNode : public COBBTreeNode {
public:
    const AABB* GetBoundVolume() const override { return &mNodeBox; }
    void GetBoundVolume(AABB* box) override { *box = mNodeBox; }
    const CollisionTreeNode* GetPos() const override { return mChildren; }
    const CollisionTreeNode* GetNeg() const override { return mChildren ? mChildren + 1 : nullptr; }

    AABB mNodeBox;
    COBBBoxTreeNode* mChildren = nullptr;
};

class CAABBTree : public CollisionMeta {
public:
    explicit CAABBTree(const CAABBTreeNode* root) : CollisionMeta(COLLISION_SHAPE_AABB_TREE), mRoot(root) {}
    const CAABBTreeNode* mRoot;
};

class COBBTree : public CollisionMeta {
public:
    explicit COBBTree(const COBBBoxTreeNode* root) : CollisionMeta(COLLISION_SHAPE_OBB_TREE), mRoot(root) {}
    const COBBBoxTreeNode* mRoot;
};

}  // namespace OPC
