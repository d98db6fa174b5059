// The steps of a query called on their own: single boxes and oriented boxes
// against both query kinds, tree walks started below the root, the walk
// without primitive tests, and the link word of the tree nodes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "General/Collision/Opcode/CollisionQueries/OPC_TreeNodes.h"

using namespace OPC;

namespace {
constexpr fx32 ONE = 4096;

void setBox(CAABB& b, fx32 x, fx32 half) {
    b.mLocalBox = AABB(Point(x, 0, 0), Point(half, half, half));
    b.mPosition = Point(0, 0, 0);
    b.mDirty = 1;
}

// A unit-half-size box at x, turned 45 degrees about y when turned is set
// (its corners then reach sqrt(2) along x).
void setOBB(COBB& b, fx32 x, bool turned) {
    b.mLocalBox.mCenter = Point(x, 0, 0);
    b.mLocalBox.mExtents = Point(ONE, ONE, ONE);
    b.mLocalBox.mRot.Identity();
    if (turned) {
        b.mLocalBox.mRot.SetRow(0, Point(2896, 0, -2896));
        b.mLocalBox.mRot.SetRow(1, Point(0, ONE, 0));
        b.mLocalBox.mRot.SetRow(2, Point(2896, 0, 2896));
    }
    b.mTransform.Identity();
    b.mDirty = 1;
}

std::vector<uint32_t> touched(const QueryVolume& q) {
    std::vector<uint32_t> v;
    for (uint32_t k = 0; k < q.GetTouchedPrimitives().GetNbEntries(); ++k) v.push_back(q.GetTouchedPrimitives()[k]);
    return v;
}
}  // namespace

TEST(CollisionQuerySteps, SingleVolumesSetTheContactBit) {
    // Query boxes of half size 1 at the origin; partners along x.
    struct Case {
        const char* what;
        bool orientedQuery;
        bool orientedPartner, turned;
        fx32 x;
        bool contact;
    } cases[] = {
        {"box, box 1.5 away", false, false, false, 3 * ONE / 2, true},
        {"box, box 3 away", false, false, false, 3 * ONE, false},
        {"box, turned box 2.3 away: its corner reaches 0.9", false, true, true, 23 * ONE / 10, true},
        {"box, turned box 2.5 away: its corner stops at 1.09", false, true, true, 5 * ONE / 2, false},
        {"oriented, box 1.5 away", true, false, false, 3 * ONE / 2, true},
        {"oriented, box 3 away", true, false, false, 3 * ONE, false},
        {"oriented, turned box 2.3 away", true, true, true, 23 * ONE / 10, true},
        {"oriented, turned box 2.5 away", true, true, true, 5 * ONE / 2, false},
    };
    for (const Case& c : cases) {
        CAABB box, qBox;
        COBB obb, qObb;
        setBox(box, c.x, ONE);
        setOBB(obb, c.x, c.turned);
        setBox(qBox, 0, ONE);
        setOBB(qObb, 0, false);
        QueryVolume& q = c.orientedQuery ? static_cast<QueryVolume&>(qObb) : qBox;
        if (c.orientedQuery) {
            if (c.orientedPartner) qObb._Collide(&obb);
            else qObb._Collide(&box);
        } else {
            if (c.orientedPartner) qBox._Collide(&obb);
            else qBox._Collide(&box);
        }
        EXPECT_EQ(q.GetContactStatus(), c.contact) << c.what;
    }
    // The step only sets the bit: clearing it is the query's first step.
    CAABB q, far;
    setBox(q, 0, ONE);
    setBox(far, 10 * ONE, ONE);
    q.mFlags = OPC_CONTACT;
    q._Collide(&far);
    EXPECT_TRUE(q.GetContactStatus());
    q.mFlags = 0;
    q._Collide(static_cast<const CAABB*>(nullptr));
    q._Collide(static_cast<const COBB*>(nullptr));
    EXPECT_FALSE(q.GetContactStatus());
}

TEST(CollisionQuerySteps, TreeWalksStartWhereTheyAreGiven) {
    // root -> (A, B); A -> leaves 0, 1; B -> leaves 2, 3; leaves of half size
    // 1 at x = 0, 4, 8, 12.
    auto* top = new CAABBTreeNode[2];
    auto* leftKids = new CAABBTreeNode[2];
    auto* rightKids = new CAABBTreeNode[2];
    std::unique_ptr<CAABBTreeNode[]> o1(top), o2(leftKids), o3(rightKids);
    CAABBTreeNode root;
    root.mChildren = top;
    root.mBox.mLocalBox = AABB(Point(6 * ONE, 0, 0), Point(7 * ONE, ONE, ONE));
    top[0].mChildren = leftKids;
    top[0].mBox.mLocalBox = AABB(Point(2 * ONE, 0, 0), Point(3 * ONE, ONE, ONE));
    top[1].mChildren = rightKids;
    top[1].mBox.mLocalBox = AABB(Point(10 * ONE, 0, 0), Point(3 * ONE, ONE, ONE));
    CAABBTreeNode* leaves[4] = {&leftKids[0], &leftKids[1], &rightKids[0], &rightKids[1]};
    for (uint32_t k = 0; k < 4; ++k) {
        leaves[k]->SetPrimitive(k);
        leaves[k]->mBox.mLocalBox = AABB(Point(static_cast<fx32>(4 * k) * ONE, 0, 0), Point(ONE, ONE, ONE));
    }
    // A thin box from x = 3.5 to 8.5, on leaves 1 and 2 (containing neither).
    struct Case {
        const char* what;
        const CAABBTreeNode* start;
        std::vector<uint32_t> leaves;
    } cases[] = {
        {"the root", &root, {1, 2}},
        {"the positive subtree only", &top[0], {1}},
        {"the negative subtree only", &top[1], {2}},
        {"a leaf it misses", &leftKids[0], {}},
        {"a leaf it meets", &rightKids[0], {2}},
    };
    for (const Case& c : cases) {
        CAABB q;
        q.mLocalBox = AABB(Point(6 * ONE, 0, 0), Point(5 * ONE / 2, ONE / 4, ONE / 4));
        q.mPosition = Point(0, 0, 0);
        q._Collide(c.start);
        EXPECT_EQ(touched(q), c.leaves) << c.what;
        EXPECT_EQ(q.GetContactStatus(), !c.leaves.empty()) << c.what;
        COBB o;
        setOBB(o, 6 * ONE, false);
        o.mLocalBox.mExtents = Point(5 * ONE / 2, ONE / 4, ONE / 4);
        o._Collide(c.start);
        EXPECT_EQ(touched(o), c.leaves) << "oriented: " << c.what;
    }
}

TEST(CollisionQuerySteps, WithoutPrimitiveTestsOnlyTheGivenLeafIsSpared) {
    // Oriented-box tree: two leaves whose node boxes span x -16..0 and 0..16
    // but whose exact boxes sit at x = -12 and 12.
    auto* kids = new COBBBoxTreeNode[2];
    std::unique_ptr<COBBBoxTreeNode[]> own(kids);
    COBBBoxTreeNode root;
    root.mChildren = kids;
    root.mNodeBox = AABB(Point(0, 0, 0), Point(4 * ONE, 2 * ONE, 2 * ONE));
    for (int k = 0; k < 2; ++k) {
        kids[k].SetPrimitive(20 + static_cast<uint32_t>(k));
        kids[k].mNodeBox = AABB(Point(k ? 2 * ONE : -2 * ONE, 0, 0), Point(2 * ONE, 2 * ONE, 2 * ONE));
        setOBB(kids[k].mBox, k ? 3 * ONE : -3 * ONE, false);
        kids[k].mBox.mLocalBox.mExtents = Point(ONE / 2, ONE / 2, ONE / 2);
    }
    // A small box at x = 1: inside leaf 21's node box, away from its exact box.
    struct Case {
        const char* what;
        bool noPrimitiveTest;
        const COBBTreeNode* start;
        std::vector<uint32_t> leaves;
    } cases[] = {
        {"the leaf with its test", false, &kids[1], {}},
        {"the leaf without its test", true, &kids[1], {21}},
        {"the root with tests", false, &root, {}},
        {"the root without: its children keep their test", true, &root, {}},
    };
    for (const Case& c : cases) {
        CAABB q;
        setBox(q, ONE, ONE / 4);
        if (c.noPrimitiveTest) q._CollideNoPrimitiveTest(c.start);
        else q._Collide(c.start);
        EXPECT_EQ(touched(q), c.leaves) << c.what;
        COBB o;
        setOBB(o, ONE, false);
        o.mLocalBox.mExtents = Point(ONE / 4, ONE / 4, ONE / 4);
        if (c.noPrimitiveTest) o._CollideNoPrimitiveTest(c.start);
        else o._Collide(c.start);
        EXPECT_EQ(touched(o), c.leaves) << "oriented: " << c.what;
    }
    // The same for a box-tree leaf, which has no exact test to spare.
    CAABBTreeNode leaf;
    leaf.SetPrimitive(5);
    leaf.mBox.mLocalBox = AABB(Point(0, 0, 0), Point(ONE, ONE, ONE));
    CAABB q;
    setBox(q, ONE / 2, ONE / 4);
    q._CollideNoPrimitiveTest(&leaf);
    EXPECT_EQ(touched(q), (std::vector<uint32_t>{5}));
}

TEST(CollisionTreeNodeLink, PrimitiveIsTheLinkWordShiftedRightByOne) {
    struct Case {
        uint32_t link, primitive;
    } written[] = {{0, 0}, {1, 0}, {0x2B, 21}, {0xFFFFFFFFu, 0x7FFFFFFFu}};
    for (const Case& c : written) {
        CAABBTreeNode n;
        n.mLink = c.link;
        EXPECT_EQ(n.GetPrimitive(), c.primitive) << c.link;
    }
    CAABBTreeNode n;
    n.SetPrimitive(7);
    EXPECT_EQ(n.mLink, 15u);  // 7 << 1, bit 0 marking the leaf
    EXPECT_EQ(n.GetPrimitive(), 7u);
    EXPECT_TRUE(n.IsLeaf());
}
