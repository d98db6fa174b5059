// Query entities and box overlap tests: the moved and placed boxes,
// containment, the widened separating-axis test against a double-precision
// reference, and tree queries against brute force over the leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "General/Collision/Opcode/CollisionQueries/OPC_BoxOverlap.h"
#include "General/Collision/Opcode/CollisionQueries/OPC_TreeNodes.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;

namespace {

void setBox(CAABB& b, const Point& c, const Point& e, const Point& pos = Point(0, 0, 0)) {
    b.mLocalBox = AABB(c, e);
    b.mPosition = pos;
    b.mDirty = 1;
}

void setOBB(COBB& b, const Point& c, const Point& e) {
    b.mLocalBox.mCenter = c;
    b.mLocalBox.mExtents = e;
    b.mLocalBox.mRot.Identity();
    b.mTransform.Identity();
    b.mDirty = 1;
}

OBB rotatedExample(const Point& centre) {
    OBB b;
    b.mCenter = centre;
    b.mExtents = Point(4096, 4096, 4096);
    b.mRot.SetRow(0, Point(2896, 0, -2896));
    b.mRot.SetRow(1, Point(2048, 2896, 2048));
    b.mRot.SetRow(2, Point(2048, -2896, 2048));
    return b;
}

std::set<uint32_t> primitives(const QueryVolume& q) {
    std::set<uint32_t> s;
    for (uint32_t k = 0; k < q.GetTouchedPrimitives().GetNbEntries(); ++k) s.insert(q.GetTouchedPrimitives()[k]);
    return s;
}

// A box tree over leaf boxes: each inner node's box spans its two children.
class BoxTree {
public:
    explicit BoxTree(const std::vector<AABB>& leaves) : mLeaves(leaves) {
        mRoot = std::make_unique<CAABBTreeNode>();
        std::vector<uint32_t> idx;
        for (uint32_t i = 0; i < leaves.size(); ++i) idx.push_back(i);
        build(mRoot.get(), idx);
    }
    const CAABBTreeNode* root() const { return mRoot.get(); }

private:
    void build(CAABBTreeNode* node, std::vector<uint32_t> idx) {
        AABB box = mLeaves[idx[0]];
        for (uint32_t i : idx) box.Add(mLeaves[i]);
        node->mBox.mLocalBox = box;
        if (idx.size() == 1) {
            node->mBox.mLocalBox = mLeaves[idx[0]];
            node->SetPrimitive(idx[0]);
            return;
        }
        auto* kids = new CAABBTreeNode[2];
        mOwned.emplace_back(kids);
        node->mChildren = kids;
        const size_t half = idx.size() / 2;
        build(&kids[0], std::vector<uint32_t>(idx.begin(), idx.begin() + half));
        build(&kids[1], std::vector<uint32_t>(idx.begin() + half, idx.end()));
    }
    std::vector<AABB> mLeaves;
    std::unique_ptr<CAABBTreeNode> mRoot;
    std::vector<std::unique_ptr<CAABBTreeNode[]>> mOwned;
};

}  // namespace

TEST(CollisionBoxOverlap, WidenedFaceLimitsAndBoxBox) {
    COBB a, b;
    setOBB(a, Point(0, 0, 0), Point(4096, 4096, 4096));
    setOBB(b, Point(8204, 0, 0), Point(4096, 4096, 4096));
    EXPECT_TRUE(TestOverlap(a, b, true));  // 2.0 plus three widenings of 4
    setOBB(b, Point(8205, 0, 0), Point(4096, 4096, 4096));
    EXPECT_FALSE(TestOverlap(a, b, true));

    CAABB p, q;
    setBox(p, Point(0, 0, 0), Point(4096, 4096, 4096));
    setBox(q, Point(0, 16384, 0), Point(4096, 20480, 4096));
    EXPECT_TRUE(TestOverlap(p, q));
    setBox(q, Point(0, 16384, 0), Point(4096, 12287, 4096));
    EXPECT_FALSE(TestOverlap(p, q));
}

TEST(CollisionBoxOverlap, EdgeAxesAndParallelBoxes) {
    OBB a;
    a.mCenter = Point(0, 0, 0);
    a.mExtents = Point(4096, 4096, 4096);
    a.mRot.Identity();
    const OBB b = rotatedExample(Point(8600, 8600, 0));  // apart only across an edge pair
    EXPECT_TRUE(TestOverlap(a, b, false));
    EXPECT_FALSE(TestOverlap(a, b, true));
    OBB c = b;
    c.mCenter = Point(8000, 8000, 0);
    EXPECT_TRUE(TestOverlap(a, c, true));
    // Identically oriented boxes that pass the face axes overlap.
    OBB d = rotatedExample(Point(0, 0, 0)), e = rotatedExample(Point(4096, 4096, 4096));
    EXPECT_TRUE(TestOverlap(d, e, true));
}

TEST(CollisionBoxOverlap, MovedBoxAgainstOrientedBoxOnly) {
    CAABB box, other;
    setBox(box, Point(0, 0, 0), Point(4096, 4096, 4096), Point(40960, 0, 0));
    setBox(other, Point(0, 0, 0), Point(4096, 4096, 4096));
    COBB near, far;
    setOBB(near, Point(0, 0, 0), Point(4096, 4096, 4096));
    setOBB(far, Point(40960, 0, 0), Point(4096, 4096, 4096));
    EXPECT_TRUE(TestOverlap(box, other));          // local places
    EXPECT_FALSE(TestOverlap(box, near, true));    // moved place
    EXPECT_TRUE(TestOverlap(box, far, true));
}

TEST(CollisionBoxOverlap, AgreesWithDoublePrecisionReference) {
    // Judged only when the double separation is further than 0.05 from 0:
    // the widening of 0.001 per rotation entry shifts radii by up to 0.012
    // per unit of extent. Nearly parallel pairs skip the edge axes and are
    // left out.
    constexpr double kTolerance = 0.05;
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> pos(-6.0, 6.0), ext(0.25, 3.0);
    std::normal_distribution<double> g;
    auto rotation = [&]() {
        double q[4], n = 0;
        for (double& c : q) {
            c = g(rng);
            n += c * c;
        }
        n = std::sqrt(n);
        const double w = q[0] / n, x = q[1] / n, y = q[2] / n, z = q[3] / n;
        const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                                {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                                {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
        Matrix3x3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = static_cast<fx32>(std::lround(m[i][j] * 4096));
        return r;
    };
    int judged = 0, overlapping = 0;
    for (int i = 0; i < 10000; ++i) {
        OBB box[2];
        for (OBB& b : box) {
            for (int k = 0; k < 3; ++k) {
                b.mCenter[k] = static_cast<fx32>(std::lround(pos(rng) * 4096));
                b.mExtents[k] = static_cast<fx32>(std::lround(ext(rng) * 4096));
            }
            b.mRot = rotation();
        }
        bool parallel = false;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) parallel |= std::abs(box[0].mRot.GetRow(r) | box[1].mRot.GetRow(c)) > 4080;
        const double sep = cref::separation(cref::toDouble(box[0]), cref::toDouble(box[1]), true, 0, nullptr);
        if (parallel || std::fabs(sep) < kTolerance) continue;
        ++judged;
        overlapping += sep < 0;
        ASSERT_EQ(TestOverlap(box[0], box[1], true), sep < 0) << "case " << i << " sep " << sep;
    }
    EXPECT_GT(judged, 8000);
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(judged - overlapping, 1000);
}

TEST(CollisionBoxEntities, MovedBoxIsRefreshedOnDemand) {
    CAABB b;
    setBox(b, Point(1, 2, 3), Point(10, 10, 10), Point(100, 200, 300));
    EXPECT_EQ(b.GetBoundVolume()->mCenter, Point(101, 202, 303));
    EXPECT_EQ(b.mDirty, 0);
    b.mPosition = Point(0, 0, 0);  // not marked dirty: the old box stays
    EXPECT_EQ(b.GetBoundVolume()->mCenter, Point(101, 202, 303));
    b.mDirty = 1;
    AABB copy;
    b.GetBoundVolume(&copy);
    EXPECT_EQ(copy.mCenter, Point(1, 2, 3));
    EXPECT_EQ(copy.mExtents, Point(10, 10, 10));

    EXPECT_TRUE(b.AABBContainsBV(b.mLocalBox));
    for (int k = 0; k < 3; ++k) {
        for (int s : {-1, 1}) {
            AABB moved = b.mLocalBox;
            moved.mCenter[k] += s;
            EXPECT_FALSE(b.AABBContainsBV(moved)) << k << " " << s;
        }
    }
}

TEST(CollisionBoxEntities, PlacedOrientedBox) {
    COBB b;
    setOBB(b, Point(4096, 8192, 12288), Point(4096, 8192, 12288));
    const AABB* world = b.GetBoundVolume();
    EXPECT_EQ(world->mCenter, Point(4096, 8192, 12288));
    EXPECT_EQ(world->mExtents, Point(4096, 8192, 12288));
    // A quarter turn about z: x goes to y, y to -x.
    b.mTransform.m[0][0] = 0, b.mTransform.m[0][1] = 4096;
    b.mTransform.m[1][0] = -4096, b.mTransform.m[1][1] = 0;
    b.mTransform.m[3][2] = 4096;
    b.mDirty = 1;
    world = b.GetBoundVolume();
    EXPECT_EQ(world->mExtents, Point(8192, 4096, 12288));
    EXPECT_EQ(world->mCenter, Point(-8192, 4096, 16384));
    EXPECT_TRUE(b.OBBContainsBV(AABB(world->mCenter, Point(8192, 4096, 12288))));
    EXPECT_FALSE(b.OBBContainsBV(AABB(world->mCenter, Point(8192, 4097, 12288))));
}

TEST(CollisionBoxEntities, CollideAnswersByPartnerShape) {
    CAABB q;
    setBox(q, Point(0, 0, 0), Point(4096, 4096, 4096));
    COBB o;
    setOBB(o, Point(0, 0, 0), Point(4096, 4096, 4096));
    CollisionMeta odd(static_cast<CollisionShape>(4));
    EXPECT_FALSE(q.Collide(&odd));
    EXPECT_FALSE(q.GetContactStatus());
    EXPECT_FALSE(o.Collide(&odd));
    EXPECT_FALSE(o.GetContactStatus());

    COBB farBox;
    setOBB(farBox, Point(409600, 0, 0), Point(4096, 4096, 4096));
    EXPECT_TRUE(q.Collide(&farBox));  // the query ran; the outcome is the contact bit
    EXPECT_FALSE(q.GetContactStatus());
    EXPECT_TRUE(q.Collide(&o));
    EXPECT_TRUE(q.GetContactStatus());
    EXPECT_TRUE(o.Collide(&q));
    EXPECT_FALSE(o.Collide(&farBox));

    // A plain entity of the box shape is read through its world box.
    CollisionMeta plain;
    plain.mBoundVolume = AABB(Point(8192, 0, 0), Point(4096, 4096, 4096));
    EXPECT_TRUE(q.Collide(&plain));
    EXPECT_TRUE(q.GetContactStatus());
    EXPECT_TRUE(o.Collide(&plain));
    plain.mBoundVolume.mCenter.x = 8204;  // within the widening of 3 x 4
    EXPECT_TRUE(o.Collide(&plain));
    plain.mBoundVolume.mCenter.x = 8205;
    EXPECT_FALSE(o.Collide(&plain));
}

TEST(CollisionTreeQuery, CollectsTheLeavesItTouches) {
    std::mt19937 rng(31);
    for (int round = 0; round < 60; ++round) {
        std::vector<AABB> leaves(1 + rng() % 40);
        for (AABB& l : leaves)
            l = AABB(Point(rng() % 100 * 1024, rng() % 100 * 1024, rng() % 10 * 1024),
                     Point(rng() % 8 * 1024, rng() % 8 * 1024, rng() % 8 * 1024));
        const BoxTree tree(leaves);
        const CAABBTree entity(tree.root());
        CAABB q;
        setBox(q, Point(rng() % 100 * 1024, rng() % 100 * 1024, 4096), Point(rng() % 30 * 1024, rng() % 30 * 1024, 8192));
        COBB o;
        setOBB(o, q.mLocalBox.mCenter, q.mLocalBox.mExtents);
        std::set<uint32_t> want;
        for (uint32_t i = 0; i < leaves.size(); ++i)
            if (TestOverlap(q.mLocalBox, leaves[i])) want.insert(i);
        EXPECT_EQ(q.Collide(&entity), !want.empty());
        EXPECT_EQ(primitives(q), want) << round;
        EXPECT_EQ(q.GetTouchedPrimitives().GetNbEntries(), want.size());  // each leaf once
        // The oriented-box query widens its radii a little: it finds at least the same leaves.
        o.Collide(&entity);
        const std::set<uint32_t> got = primitives(o);
        for (uint32_t i : want) EXPECT_TRUE(got.count(i)) << round << " leaf " << i;
    }
}

TEST(CollisionTreeQuery, FirstContactAndDumpOrder) {
    // Root with two children; the positive child has two leaves, the negative one leaf.
    std::vector<AABB> leaves = {AABB(Point(0, 0, 0), Point(1024, 1024, 1024)),
                                AABB(Point(4096, 0, 0), Point(1024, 1024, 1024)),
                                AABB(Point(8192, 0, 0), Point(1024, 1024, 1024))};
    const BoxTree tree(leaves);  // split: {0}, {1, 2}
    const CAABBTree entity(tree.root());

    CAABB all;
    setBox(all, Point(4096, 0, 0), Point(40960, 40960, 40960));
    all.Collide(&entity);  // contains the root: the whole tree is dumped
    ASSERT_EQ(all.GetTouchedPrimitives().GetNbEntries(), 3u);
    EXPECT_EQ(all.GetTouchedPrimitives()[0], 0u);
    EXPECT_EQ(all.GetTouchedPrimitives()[1], 1u);
    EXPECT_EQ(all.GetTouchedPrimitives()[2], 2u);

    CAABB first;
    setBox(first, Point(4096, 0, 0), Point(40960, 40960, 40960));
    first.mFlags = OPC_FIRST_CONTACT;
    first.Collide(&entity);
    ASSERT_EQ(first.GetTouchedPrimitives().GetNbEntries(), 1u);
    EXPECT_EQ(first.GetTouchedPrimitives()[0], 0u);

    CAABB partial;  // touches leaves 0 and 1 but contains no inner node
    setBox(partial, Point(2048, 0, 0), Point(2048, 512, 512));
    partial.mFlags = OPC_FIRST_CONTACT;
    EXPECT_TRUE(partial.Collide(&entity));
    ASSERT_EQ(partial.GetTouchedPrimitives().GetNbEntries(), 1u);  // the negative side is not visited
    EXPECT_EQ(partial.GetTouchedPrimitives()[0], 0u);

    CAABB off;
    off.SetTouchPrimitives(false);
    setBox(off, Point(4096, 0, 0), Point(40960, 40960, 40960));
    EXPECT_TRUE(off.Collide(&entity));
    EXPECT_EQ(off.GetTouchedPrimitives().GetNbEntries(), 0u);

    CAABB both;
    both.mFlags = OPC_FIRST_CONTACT | OPC_TEMPORAL_COHERENCE;
    EXPECT_DEATH(both.Collide(&entity), "!\\(FirstContactEnabled\\(\\) && TemporalCoherenceEnabled\\(\\)\\)");
}

TEST(CollisionTreeQuery, OrientedBoxTreeLeafTests) {
    // Two leaves whose node boxes both meet the query, but only one leaf's
    // oriented box does.
    auto* kids = new COBBBoxTreeNode[2];
    std::unique_ptr<COBBBoxTreeNode[]> own(kids);
    COBBBoxTreeNode root;
    root.mChildren = kids;
    root.mNodeBox = AABB(Point(0, 0, 0), Point(16384, 8192, 8192));
    for (int k = 0; k < 2; ++k) {
        kids[k].SetPrimitive(10 + k);
        kids[k].mNodeBox = AABB(Point(k ? 8192 : -8192, 0, 0), Point(8192, 8192, 8192));
        setOBB(kids[k].mBox, Point(k ? 12288 : -12288, 0, 0), Point(2048, 2048, 2048));
    }
    const COBBTree entity(&root);
    CAABB q;
    setBox(q, Point(10240, 0, 0), Point(1024, 1024, 1024));  // meets leaf 11's oriented box
    EXPECT_TRUE(q.Collide(&entity));
    EXPECT_EQ(primitives(q), (std::set<uint32_t>{11}));

    CAABB between;
    setBox(between, Point(4096, 0, 0), Point(1024, 1024, 1024));  // inside node 11's box, not its oriented box
    EXPECT_FALSE(between.Collide(&entity));
    EXPECT_TRUE(primitives(between).empty());
    between.mFlags = OPC_NO_PRIMITIVE_TESTS;  // only the root is spared the leaf test; the root is no leaf
    EXPECT_FALSE(between.Collide(&entity));

    COBB o;
    setOBB(o, Point(-10240, 0, 0), Point(1024, 1024, 1024));
    EXPECT_TRUE(o.Collide(&entity));
    EXPECT_EQ(primitives(o), (std::set<uint32_t>{10}));

    // A lone leaf as the root: without primitive tests it is taken on its box alone.
    const COBBTree leafOnly(&kids[1]);
    CAABB lone;
    setBox(lone, Point(4096, 0, 0), Point(1024, 1024, 1024));
    EXPECT_FALSE(lone.Collide(&leafOnly));
    lone.mFlags = OPC_NO_PRIMITIVE_TESTS;
    EXPECT_TRUE(lone.Collide(&leafOnly));
    EXPECT_EQ(primitives(lone), (std::set<uint32_t>{11}));
}
