// The collision world: slots, start-up, updates and refusals, unregistering,
// the brute-force rebuild, and a race-like scene of karts moving through
// trigger volumes confirmed by the oriented-box test.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/Collision/CollisionManager.h"
#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;
using cref::BoxEntity;

TEST(CollisionManager, SlotsAreGivenInOrderAndNeverReused) {
    CollisionManager m;
    BoxEntity a, b, c;
    EXPECT_EQ(m.RegisterCEntity(&a), 0u);
    EXPECT_EQ(a.mIndex, 0);
    EXPECT_EQ(m.RegisterCEntity(&b), 1u);
    m.UnRegisterCEntity(0);
    EXPECT_EQ(m.GetEntities().GetNbEntries(), 2u);
    EXPECT_EQ(m.GetEntities()[0], nullptr);
    EXPECT_EQ(a.mIndex, 0);  // keeps its old value
    EXPECT_EQ(m.RegisterCEntity(&c), 2u);
    EXPECT_EQ(m.RegisterCEntity(nullptr), CollisionManager::kNoSlot);
    EXPECT_EQ(m.GetEntities().GetNbEntries(), 3u);
}

TEST(CollisionManager, InvariantChecks) {
    CollisionManager m;
    EXPECT_TRUE(m.InitSweepAndPrune());  // nothing registered: nothing to do
    EXPECT_EQ(m.GetSweepAndPrune().GetNbObjects(), 0u);
    BoxEntity unregistered;
    EXPECT_DEATH(m.UpdateCollisionMeta(&unregistered), "index >= 0");
    BoxEntity a;
    m.RegisterCEntity(&a);
    EXPECT_DEATH(m.UnRegisterCEntity(1), "cIndex >= 0 && cIndex < mEntitys.GetNbEntries\\(\\)");
}

TEST(CollisionManager, OverlapBeginsAndEnds) {
    CollisionManager m;
    BoxEntity a, b;
    a.set({0, 0, 0}, {4096, 4096, 4096});
    b.set({2048, 2048, 2048}, {8192, 8192, 8192});
    m.RegisterCEntity(&a);
    m.RegisterCEntity(&b);
    ASSERT_TRUE(m.InitSweepAndPrune());
    EXPECT_EQ(cref::touchedSet(a), (std::multiset<const CollisionMeta*>{&b}));
    EXPECT_EQ(cref::touchedSet(b), (std::multiset<const CollisionMeta*>{&a}));
    b.set({40960, 0, 0}, {45056, 4096, 4096});
    ASSERT_TRUE(m.UpdateCollisionMeta(&b));
    EXPECT_EQ(a.mTouched->GetNbEntries(), 0u);
    EXPECT_EQ(b.mTouched->GetNbEntries(), 0u);
}

TEST(CollisionManager, RefusesUpdatesItCannotPlace) {
    CollisionManager m;
    BoxEntity a, b, late;
    a.set({0, 0, 0}, {100, 100, 100});
    b.set({500, 0, 0}, {600, 100, 100});
    m.RegisterCEntity(&a);
    m.RegisterCEntity(&b);
    m.InitSweepAndPrune();
    m.RegisterCEntity(&late);  // after the start-up: no endpoints yet
    late.set({0, 0, 0}, {100, 100, 100});
    EXPECT_FALSE(m.UpdateCollisionMeta(&late));
    EXPECT_EQ(a.mTouched->GetNbEntries(), 0u);
    BoxEntity impostor;  // claims slot 1 but is not the entity there
    impostor.mIndex = 1;
    EXPECT_FALSE(m.UpdateCollisionMeta(&impostor));
    BoxEntity beyond;
    beyond.mIndex = 99;
    EXPECT_FALSE(m.UpdateCollisionMeta(&beyond));
    // After the next start-up the late entity takes part.
    m.InitSweepAndPrune();
    EXPECT_EQ(cref::touchedSet(a), (std::multiset<const CollisionMeta*>{&late}));
    EXPECT_TRUE(m.UpdateCollisionMeta(&late));
}

TEST(CollisionManager, UnregisteredEntityTakesNoFurtherPart) {
    CollisionManager m;
    std::vector<BoxEntity> e(3);
    for (BoxEntity& x : e) {
        x.set({0, 0, 0}, {100, 100, 100});
        m.RegisterCEntity(&x);
    }
    m.InitSweepAndPrune();
    m.UnRegisterCEntity(1);
    EXPECT_EQ(m.GetEntities()[1], nullptr);
    EXPECT_FALSE(m.UpdateCollisionMeta(&e[1]));
    // The others move across its endpoints and are never paired with it again.
    e[0].set({1000, 0, 0}, {1100, 100, 100});
    EXPECT_TRUE(m.UpdateCollisionMeta(&e[0]));
    e[0].set({0, 0, 0}, {100, 100, 100});
    EXPECT_TRUE(m.UpdateCollisionMeta(&e[0]));
    EXPECT_EQ(cref::touchedSet(e[0]).count(&e[1]), 1u);  // the entry from before the move away stays
    EXPECT_EQ(cref::touchedSet(e[0]).count(&e[2]), 1u);
    // A new start-up drops it from every list.
    EXPECT_TRUE(m.InitSweepAndPrune());
    EXPECT_EQ(cref::touchedSet(e[0]), (std::multiset<const CollisionMeta*>{&e[2]}));
    EXPECT_EQ(cref::touchedSet(e[2]), (std::multiset<const CollisionMeta*>{&e[0]}));
    EXPECT_TRUE(m.GetSweepAndPrune().CheckListsIntegrity());
}

TEST(CollisionManager, BruteForceRebuildLeavesTheListsAlone) {
    CollisionManager m;
    BoxEntity a, b;
    a.set({0, 0, 0}, {100, 100, 100});
    b.set({50, 50, 50}, {150, 150, 150});
    m.RegisterCEntity(&a);
    m.RegisterCEntity(&b);
    EXPECT_TRUE(m.PerformBruteCollisionTest());
    EXPECT_EQ(cref::touchedSet(a), (std::multiset<const CollisionMeta*>{&b}));
    EXPECT_EQ(m.GetSweepAndPrune().GetNbObjects(), 0u);
    CollisionManager empty;
    EXPECT_TRUE(empty.PerformBruteCollisionTest());
}

TEST(CollisionManager, LivesAsTheSceneSingleton) {
    typedef Singleton<CollisionManager, Tag_Singleton_Manual> World;
    CollisionManager* m = World::create();  // as the scene load does
    EXPECT_EQ(World::instance(), m);
    BoxEntity a;
    EXPECT_EQ(m->RegisterCEntity(&a), 0u);
    World::destroy();
    EXPECT_FALSE(World::exists());
    // The next scene load makes a fresh world; a use before that stops.
    EXPECT_DEATH(World::instance(), "CollisionManager used after it was destroyed");
    EXPECT_EQ(World::create()->GetEntities().GetNbEntries(), 0u);
    World::destroy();
}

namespace {

// A kart or trigger volume: an oriented box whose world box is derived from it.
struct Body : BoxEntity {
    void place(const Point& centre, const Matrix3x3& rot, const Point& extents) {
        box = OBB(centre, extents, rot);
        mBoundVolume.CreateFrom(box);
    }
    OBB box;
};

Matrix3x3 turnAboutY(int step) {
    // Eight headings: 0, 45, 90, ... degrees.
    const fx32 c[8] = {4096, 2896, 0, -2896, -4096, -2896, 0, 2896};
    Matrix3x3 r;
    r.SetRow(0, Point(c[step % 8], 0, -c[(step + 6) % 8]));
    r.SetRow(1, Point(0, 4096, 0));
    r.SetRow(2, Point(c[(step + 6) % 8], 0, c[step % 8]));
    return r;
}

}  // namespace

TEST(CollisionManager, KartsThroughTriggerVolumes) {
    CollisionManager m;
    std::vector<Body> karts(6), volumes(40);
    std::mt19937 rng(8);
    auto randomPlace = [&](Body& b, fx32 extent) {
        const Point c(static_cast<fx32>(rng() % 200) * 2048, 2048, static_cast<fx32>(rng() % 40) * 2048);
        b.place(c, turnAboutY(static_cast<int>(rng() % 8)), Point(extent, extent, extent));
    };
    for (Body& v : volumes) {
        randomPlace(v, 8192);
        m.RegisterCEntity(&v);
    }
    for (Body& k : karts) m.RegisterCEntity(&k);  // karts' boxes unwritten at load
    ASSERT_TRUE(m.InitSweepAndPrune());
    int confirmed = 0, rejected = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (Body& k : karts) {
            Point c = k.box.mCenter;
            c.x = (c.x + 1024 + static_cast<fx32>(rng() % 512)) % (400 * 2048);
            k.place(Point(c.x, 2048, static_cast<fx32>(rng() % 40) * 2048), turnAboutY(frame / 10 + k.mIndex),
                    Point(4096, 4096, 4096));
            ASSERT_TRUE(m.UpdateCollisionMeta(&k));
        }
        for (const Body& v : volumes) {
            for (uint32_t t = 0; t < v.mTouched->GetNbEntries(); ++t) {
                const CollisionMeta* entry = (*v.mTouched)[t];
                const auto isKart = [&](const Body& k) { return &k == entry; };
                if (std::none_of(karts.begin(), karts.end(), isKart)) continue;  // another volume
                const auto* kart = static_cast<const Body*>(entry);
                ASSERT_TRUE(cref::boxesOverlap(v, *kart));
                TestIntersection(kart->box, v.box, true) ? ++confirmed : ++rejected;
            }
            // Every kart whose world box overlaps is listed.
            for (const Body& k : karts)
                ASSERT_EQ(v.mTouched->Contains(const_cast<Body*>(&k)), cref::boxesOverlap(v, k));
        }
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_GT(rejected, 0);  // world boxes overlap where the oriented boxes do not
    EXPECT_TRUE(m.GetSweepAndPrune().CheckListsIntegrity());
}
