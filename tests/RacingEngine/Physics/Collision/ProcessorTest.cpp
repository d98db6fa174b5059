// Collision processor and sub-space lists on the straight road: membership,
// the frame pass, the order in which hits reach their objects, the big
// objects, and the refusal of bad sub-space indices.
#include <gtest/gtest.h>

#include <memory>

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "StraightRoad.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using namespace road;

namespace {

// Walks an intrusive singly linked list from head through the given link member until it reaches
// null, collecting each object's name, so one helper can read the object, kart and mover lists of
// a sub-space.
std::vector<std::string> listOf(CollideObject* head, CollideObject* CollideObject::*link) {
    std::vector<std::string> names;
    for (CollideObject* o = head; o != nullptr; o = o->*link) names.push_back(nameOf(o));
    return names;
}

// Each test gets a straight road of 8 sections paired into 4 sub-spaces and a processor bound to
// them, so section n lies in sub-space n / 2.
class CollisionProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        events().clear();
        // Done before the road and processor exist, so the processor is among the services that
        // life.stopAll tears down.
        life.collisionProcessor();
        road = std::make_unique<StraightRoad>(8, 2);  // 4 sub-spaces of 2 sections of 10.0
        proc = CollisionProcessor::sGetInstance();
        // The road must exist before this call. Without a loaded track it reports "no track
        // loaded" and binds no sub-spaces (see ReleaseMakesAFreshProcessor).
        proc->initSubSpace();
    }
    void TearDown() override {
        // Services stop while the road still exists; the road goes last.
        life.stopAll();
        road.reset();
    }
    qzk_test::Services life;
    // The fixture owns every kart it makes, so the returned pointer stays valid for the whole
    // test. file() puts the kart into the lists of the sub-space its section belongs to.
    ProbeCar* kart(const std::string& name, int section, fx32 f = 0, fx32 s = 0) {
        cars.push_back(std::make_unique<ProbeCar>(name));
        ProbeCar* c = cars.back().get();
        c->place(road->section(section), f, s);
        c->file();
        return c;
    }
    ProbeObject* object(const std::string& name, int subSpace, bool moving = false) {
        objects.push_back(std::make_unique<ProbeObject>(name, moving));
        ProbeObject* o = objects.back().get();
        // Only movers get a track position, at the first section of their sub-space (2 ×
        // subSpace); still objects have none and are filed by index alone.
        if (moving) o->place(road->section(subSpace * 2), 0, 0);
        proc->addObject(subSpace, o);
        return o;
    }
    std::vector<std::string> hits() const {
        std::vector<std::string> out;
        // rfind with position 0 only matches at the start, so this keeps the events that begin
        // with "hit ".
        for (const std::string& e : events())
            if (e.rfind("hit ", 0) == 0) out.push_back(e);
        return out;
    }

    std::unique_ptr<StraightRoad> road;
    CollisionProcessor* proc = nullptr;
    std::vector<std::unique_ptr<ProbeCar>> cars;
    std::vector<std::unique_ptr<ProbeObject>> objects;
};

TEST_F(CollisionProcessorTest, SubSpaceListsSortKartsAndMovers) {
    ProbeCar* k = kart("k", 0);
    ProbeObject* still = object("still", 0);
    ProbeObject* mover = object("mover", 0, true);
    SubSpace* s = road->subSpace(0);
    // Each object is filed at the front, so the list reverses the order of filing: k first, then
    // still, then mover.
    EXPECT_EQ(listOf(s->mObjects, &CollideObject::mNextObject), (std::vector<std::string>{"mover", "still", "k"}));
    EXPECT_EQ(listOf(s->mCars, &CollideObject::mNextCar), (std::vector<std::string>{"k"}));
    EXPECT_EQ(listOf(s->mTrackObjects, &CollideObject::mNextMoving), (std::vector<std::string>{"mover"}));
    EXPECT_EQ(k->mSubSpaceIndex, 0);

    // Only movers and karts get position updates.
    s->updatePosition(0);
    // updatePosition walks the kart and mover lists, never the plain object list, so the still
    // object gets no update.
    EXPECT_EQ(still->mUpdates, 0);
    EXPECT_EQ(mover->mUpdates, 1);
    EXPECT_EQ(k->mUpdates, 1);

    // Deleting the head, then a middle element, keeps the others in order.
    ProbeObject* extra = object("extra", 0);
    // extra was filed last and so is the head; removal must also clear its own link.
    s->deleteObject(extra);
    EXPECT_EQ(extra->mNextObject, nullptr);
    s->deleteObject(still);
    EXPECT_EQ(listOf(s->mObjects, &CollideObject::mNextObject), (std::vector<std::string>{"mover", "k"}));
    // A second delete of an object no longer in the list must leave the list unchanged.
    s->deleteObject(still);  // not listed any more: left alone
    EXPECT_EQ(listOf(s->mObjects, &CollideObject::mNextObject), (std::vector<std::string>{"mover", "k"}));

    // Registered before the reset to show that resetCollideObject clears sub-space lists and
    // indices but not the big-object list.
    proc->registerBigObject(still);
    proc->resetCollideObject();
    EXPECT_EQ(s->mObjects, nullptr);
    EXPECT_EQ(s->mCars, nullptr);
    EXPECT_EQ(s->mTrackObjects, nullptr);
    EXPECT_EQ(k->mSubSpaceIndex, -1);
    EXPECT_EQ(mover->mSubSpaceIndex, -1);
    EXPECT_EQ(k->mNextObject, nullptr);
    EXPECT_EQ(mover->mNextMoving, nullptr);
    EXPECT_EQ(proc->getBigObjects().size(), 1u);  // big objects survive the reset
}

TEST_F(CollisionProcessorTest, HitsReachTheirObjectsInDispatchOrder) {
    // The RaceScene supplies the race whose kart order the big-object pass follows.
    RaceScene scene;
    ProbeCar* k1 = kart("k1", 0);
    // Section 1 is still sub-space 0; filed after k1, k2 heads the kart list, so sub-space 0 is
    // tested k2 first, then k1.
    ProbeCar* k2 = kart("k2", 1);  // same sub-space 0, pushed in front
    ProbeCar* k3 = kart("k3", 4);  // sub-space 2
    object("a", 0);
    object("b", 0);
    object("c", 2);
    object("idle", 1);  // sub-space without karts: never asked
    ProbeObject bigX("X"), bigY("Y");
    // Along z, X is 10 from k3 (40) and Y is 5 from both k1 (0) and k2 (10). Every other kart–big
    // pair is 35 or more apart, beyond the 28-unit reach, so only three big-object hits appear.
    bigX.mPosition = Vector3Fx(0, 0, 50 * kOne);
    bigY.mPosition = Vector3Fx(0, 0, 5 * kOne);
    proc->registerBigObject(&bigX);
    proc->registerBigObject(&bigY);
    k1->mPosition = Vector3Fx(0, 0, 0);
    k3->mPosition = Vector3Fx(0, 0, 40 * kOne);
    k2->mPosition = Vector3Fx(0, 0, 10 * kOne);
    scene.mRace.mCars = {k3, k1, k2};
    scene.mRace.mCarNum = static_cast<int32_t>(scene.mRace.mCars.size());

    // Frame total: 4 hits in sub-space 0 (2 objects × 2 karts), 1 in sub-space 2 and 3 from big
    // objects, giving 8.
    proc->update(410);

    std::vector<std::string> expected = {
        "hit b k2", "hit a k2", "hit b k1", "hit a k1",  // sub-space 0: kart list, then object list
        "hit c k3",                                      // sub-space 2
        "hit X k3",                                      // big objects by race order, then registration
        "hit Y k1", "hit Y k2",
    };
    EXPECT_EQ(hits(), expected);
    EXPECT_EQ(proc->getResultCount(), 8);
    // Objects test karts, never the reverse, so no event may show a kart doing the testing, and
    // the idle object shares no sub-space with a kart.
    for (const std::string& e : events()) {
        EXPECT_NE(e, "collide idle k1");
        EXPECT_EQ(e.find("collide k"), std::string::npos) << "a kart was asked to test: " << e;
    }
    // Each object checks that the hit data it got matches what the tester stored.
    for (const auto& o : objects) EXPECT_TRUE(o->mDataSeenIntact) << o->mName;
    EXPECT_TRUE(bigX.mDataSeenIntact);
    EXPECT_TRUE(bigY.mDataSeenIntact);
}

TEST_F(CollisionProcessorTest, MissesAreNeverDispatchedAndDataArrivesAsStored) {
    ProbeCar* k = kart("k", 0);
    (void)k;
    ProbeObject* miss = object("miss", 0);
    // An object that reports no hit must produce no dispatch at all, so its reaction count stays
    // 0.
    miss->mHits = false;
    ProbeObject* big = object("big", 0);
    // Hit data of 16 bytes and of 0 bytes must both arrive unchanged; the hit order none, big
    // follows the list order, newest first.
    big->mDataSize = 16;
    ProbeObject* none = object("none", 0);
    none->mDataSize = 0;
    proc->update(0);
    EXPECT_EQ(hits(), (std::vector<std::string>{"hit none k", "hit big k"}));
    EXPECT_EQ(miss->mReactions, 0);
    EXPECT_TRUE(big->mDataSeenIntact);
    EXPECT_TRUE(none->mDataSeenIntact);
}

TEST_F(CollisionProcessorTest, MoreThanFiftyHitsInOneFrameAreAllDelivered) {
    kart("k", 0);
    // 130 hits in one frame go past fifty, so the result store has to hold more than that.
    for (int i = 0; i < 130; ++i) object("o" + std::to_string(i), 0);
    for (int frame = 0; frame < 2; ++frame) {
        events().clear();
        // A count of 130 rather than 260 in the second frame shows each update starts with an
        // empty result list.
        proc->update(0);
        EXPECT_EQ(proc->getResultCount(), 130);
        EXPECT_EQ(hits().size(), 130u);
    }
    for (const auto& o : objects) {
        EXPECT_EQ(o->mReactions, 2) << o->mName;
        EXPECT_TRUE(o->mDataSeenIntact) << o->mName;
    }
}

TEST_F(CollisionProcessorTest, BigObjectsTestKartsWithinTwentyEightUnits) {
    RaceScene scene;
    // The kart stands at x = kOne and each big object at kOne + dx, so their distance is |dx|.
    ProbeCar k("k");
    k.mPosition = Vector3Fx(kOne, 0, 0);
    scene.mRace.mCars = {&k};
    scene.mRace.mCarNum = static_cast<int32_t>(scene.mRace.mCars.size());
    struct Case {
        fx32 dx;
        bool tested;
    } cases[] = {{114688, true}, {114689, false}, {-114688, true}, {0, true}, {200000, false}};
    for (const Case& c : cases) {
        // A fresh processor for each case keeps one big object registered at a time. Without
        // initSubSpace only the big-object pass runs.
        CollisionProcessor::sRelease();
        proc = CollisionProcessor::sGetInstance();
        events().clear();
        ProbeObject big("big");
        big.mPosition = Vector3Fx(fxa::add32(kOne, c.dx), 0, 0);
        proc->registerBigObject(&big);
        proc->update(0);
        EXPECT_EQ(big.mReactions, c.tested ? 1 : 0) << c.dx;
    }
}

TEST_F(CollisionProcessorTest, BigObjectRegistrationIsIdempotentAndASixthIsKeptWithAWarning) {
    RaceScene scene;
    ProbeCar k("k");
    scene.mRace.mCars = {&k};
    scene.mRace.mCarNum = static_cast<int32_t>(scene.mRace.mCars.size());
    std::vector<std::unique_ptr<ProbeObject>> bigs;
    for (int i = 0; i < 6; ++i) bigs.push_back(std::make_unique<ProbeObject>("g" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) proc->registerBigObject(bigs[static_cast<size_t>(i)].get());
    // A race reset registers the same objects again.
    std::string again = qzk_test::captureStdout([&] {
        // Registering an object that is already listed does nothing and prints nothing.
        for (int i = 0; i < 5; ++i) proc->registerBigObject(bigs[static_cast<size_t>(i)].get());
    });
    EXPECT_EQ(again, "");
    EXPECT_EQ(proc->getBigObjects().size(), 5u);
    std::string sixth = qzk_test::captureStdout([&] { proc->registerBigObject(bigs[5].get()); });
    EXPECT_NE(sixth.find("warning: 6 big objects"), std::string::npos) << sixth;
    // The sixth big object is kept despite the warning; the update then tests all six against the
    // kart, one reaction each.
    ASSERT_EQ(proc->getBigObjects().size(), 6u);
    proc->update(0);
    for (const auto& b : bigs) EXPECT_EQ(b->mReactions, 1) << b->mName;

    proc->removeBigObject(bigs[2].get());
    // Removing an object that is no longer listed is a no-op. The others keep their order after a
    // removal from the middle.
    proc->removeBigObject(bigs[2].get());
    std::vector<CollideObject*> left(proc->getBigObjects());
    EXPECT_EQ(left, (std::vector<CollideObject*>{bigs[0].get(), bigs[1].get(), bigs[3].get(), bigs[4].get(),
                                                 bigs[5].get()}));
    // A kart is no track object: it has no place among the big objects.
    std::string refused = qzk_test::captureStdout([&] { proc->registerBigObject(&k); });
    // A refused registration leaves the list at its five entries.
    EXPECT_NE(refused.find("must be a track object"), std::string::npos);
    EXPECT_EQ(proc->getBigObjects().size(), 5u);
}

TEST_F(CollisionProcessorTest, BeforeBindingOnlyTheBigObjectPassRuns) {
    RaceScene scene;
    ProbeCar* k = kart("k", 0);
    object("o", 0);
    scene.mRace.mCars = {k};
    scene.mRace.mCarNum = static_cast<int32_t>(scene.mRace.mCars.size());
    // The kart and object were filed into the road's sub-spaces by the old processor. The new one,
    // never bound, sees 0 sub-spaces and skips the sub-space pass.
    CollisionProcessor::sRelease();
    proc = CollisionProcessor::sGetInstance();
    EXPECT_EQ(proc->getSubSpaceCount(), 0);
    ProbeObject big("big");
    proc->registerBigObject(&big);
    proc->update(0);
    EXPECT_EQ(hits(), (std::vector<std::string>{"hit big k"}));
}

TEST_F(CollisionProcessorTest, BigObjectsTestTheRunningRacesKartsInRaceOrderAndNoOther) {
    ProbeCar* a = kart("a", 0);
    ProbeCar* b = kart("b", 0);
    // The sub-space pass would reach c, but the big-object pass only reaches karts of the running
    // race.
    kart("c", 0);  // on the track, in no race
    // The sub-space lists its karts c, b, a (each filed at the front).
    ASSERT_EQ(listOf(road->subSpace(0)->mCars, &CollideObject::mNextCar), (std::vector<std::string>{"c", "b", "a"}));
    ProbeObject big("big");
    proc->registerBigObject(&big);
    proc->update(0);
    // Before any RaceScene exists there is no race, so the big object is asked about no kart.
    EXPECT_EQ(hits(), std::vector<std::string>{}) << "no race: the big object tests no kart";
    RaceScene scene;
    scene.mRace.mCars = {a, b};
    scene.mRace.mCarNum = static_cast<int32_t>(scene.mRace.mCars.size());
    proc->update(0);
    // Hits follow the race's car order a, b, not the sub-space order c, b, a, and c is left out.
    EXPECT_EQ(hits(), (std::vector<std::string>{"hit big a", "hit big b"}));
}

TEST_F(CollisionProcessorTest, AKartThatChangesSubSpaceIsTestedInItsNewOneTheSameFrame) {
    // Forward 9 of the 10 in section 1; moving forward 2 more ends at 1 into section 2, the first
    // section of sub-space 1.
    ProbeCar* k = kart("k", 1, 9 * kOne);  // sub-space 0, near the end of section 1
    object("behind", 0);
    object("ahead", 1);
    // The kart's update before collision moves it into section 2 (sub-space 1).
    k->getTrackPosition()->updateCarOnTrack(Vector3Fx(0, 2 * kOne, 0), True);
    EXPECT_TRUE(k->getTrackPosition()->mLane.mSectionChanged);
    // update moves the kart into its new sub-space before testing, so it meets "ahead" and never
    // "behind".
    proc->update(0);
    EXPECT_EQ(k->mSubSpaceIndex, 1);
    EXPECT_EQ(hits(), (std::vector<std::string>{"hit ahead k"}));
    EXPECT_EQ(listOf(road->subSpace(0)->mCars, &CollideObject::mNextCar), std::vector<std::string>{});
    // A change of section inside the same sub-space keeps lists and index.
    k->getTrackPosition()->updateCarOnTrack(Vector3Fx(0, 10 * kOne, 0), True);
    // Forward 10 more crosses from section 2 into section 3; both lie in sub-space 1, so no
    // sub-space change is needed.
    EXPECT_EQ(k->getTrackPosition()->mLane.mSection, road->section(3));
    EXPECT_FALSE(proc->isNeedToChangeSubSpace(k));
    proc->update(0);
    EXPECT_EQ(k->mSubSpaceIndex, 1);
}

TEST_F(CollisionProcessorTest, EveryMoverGetsExactlyOnePositionUpdatePerFrame) {
    // Movers X and Y in sub-space 0 and Z in sub-space 1; X's update takes it
    // into sub-space 1, in front of Z, during the pass.
    ProbeObject* z = object("Z", 1, true);
    ProbeObject* y = object("Y", 0, true);
    ProbeObject* x = object("X", 0, true);
    ProbeCar* k = kart("k", 0);
    // From forward 0 in section 0, 25 forward ends in section 2, which is sub-space 1.
    x->getTrackPosition()->updateCarOnTrack(Vector3Fx(0, 25 * kOne, 0), True);  // into section 2
    ASSERT_TRUE(proc->isNeedToChangeSubSpace(x));
    // X is moved into sub-space 1 while the pass is running. It must not be updated a second time
    // when sub-space 1's turn comes, so every mover ends with exactly one update.
    proc->update(0);
    EXPECT_EQ(x->mSubSpaceIndex, 1);
    EXPECT_EQ(x->mUpdates, 1);
    EXPECT_EQ(y->mUpdates, 1);
    EXPECT_EQ(z->mUpdates, 1);
    EXPECT_EQ(k->mUpdates, 1);
    // X is filed at the front of sub-space 1's mover list, ahead of Z.
    EXPECT_EQ(listOf(road->subSpace(1)->mTrackObjects, &CollideObject::mNextMoving),
              (std::vector<std::string>{"X", "Z"}));
    EXPECT_EQ(listOf(road->subSpace(0)->mTrackObjects, &CollideObject::mNextMoving),
              (std::vector<std::string>{"Y"}));
}

TEST_F(CollisionProcessorTest, BadSubSpaceIndicesAreRefusedWithATrace) {
    ProbeObject o("o");
    // A copy of section 0 whose sub-space index names none of the road's 4 sub-spaces.
    TrackSection stray = *road->section(0);
    stray.mSubSpaceIndex = 99;
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"index -1", [&] { proc->addObject(-1, &o); }, "add: sub-space -1 is not one of the 4"},
        {"index = count", [&] { proc->addObject(4, &o); }, "add: sub-space 4 is not one of the 4"},
        {"section from data", [&] { proc->addObject(&stray, &o); }, "add: sub-space 99 is not one of the 4"},
        {"no section", [&] { proc->addObject(static_cast<const TrackSection*>(nullptr), &o); },
         "add: the object stands in no section"},
        {"delete while in none", [&] { proc->deleteObject(&o); }, "delete: sub-space -1 is not one of the 4"},
    };
    // Each refused call prints its trace and leaves the object filed nowhere, at index -1.
    for (const Case& c : cases) {
        std::string out = qzk_test::captureStdout(c.call);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(o.mSubSpaceIndex, -1) << c.what;
    }
    // No refused add may leave the object in any list.
    for (int i = 0; i < road->subSpaceCount(); ++i) EXPECT_EQ(road->subSpace(i)->mObjects, nullptr);

    // A missing table entry is refused the same way.
    road->mTable[2] = nullptr;
    std::string out = qzk_test::captureStdout([&] { proc->addObject(2, &o); });
    EXPECT_NE(out.find("add: sub-space 2 is missing from the table"), std::string::npos) << out;
    // The pass must step over the null table entry. The entry is put back before the mover part
    // below.
    proc->update(0);  // the missing entry is skipped by the frame pass
    road->mTable[2] = road->subSpace(2);

    // A mover whose new section names a bad sub-space stays where it is.
    ProbeObject* m = object("m", 0, true);
    // The mover's new section names sub-space 99, so the change is refused and it stays in
    // sub-space 0.
    m->getTrackPosition()->mLane.mSection = &stray;
    m->getTrackPosition()->mLane.mSectionChanged = true;
    out = qzk_test::captureStdout([&] { proc->update(0); });
    EXPECT_NE(out.find("change: sub-space 99 is not one of the 4"), std::string::npos) << out;
    EXPECT_EQ(m->mSubSpaceIndex, 0);
    EXPECT_EQ(listOf(road->subSpace(0)->mObjects, &CollideObject::mNextObject), std::vector<std::string>{"m"});
}

TEST_F(CollisionProcessorTest, ReleaseMakesAFreshProcessor) {
    ProbeObject big("big");
    proc->registerBigObject(&big);
    CollisionProcessor::sRelease();
    // sRelease deletes the instance and nulls the pointer; a second call finds nothing to free.
    EXPECT_EQ(CollisionProcessor::sInstance, nullptr);
    CollisionProcessor::sRelease();  // nothing to release
    proc = CollisionProcessor::sGetInstance();
    // The new instance starts with no big objects, no bound sub-spaces and no results.
    EXPECT_TRUE(proc->getBigObjects().empty());
    EXPECT_EQ(proc->getSubSpaceCount(), 0);
    EXPECT_EQ(proc->getResultCount(), 0);
    // With no track info, initSubSpace prints a message and binds nothing.
    gTrackInfo = nullptr;
    std::string out = qzk_test::captureStdout([&] { proc->initSubSpace(); });
    EXPECT_NE(out.find("no track loaded"), std::string::npos);
    EXPECT_EQ(proc->getSubSpaceCount(), 0);
}

TEST_F(CollisionProcessorTest, SecondaryPassesAppendWithoutClearing) {
    ProbeCar* k = kart("k", 0);
    ProbeObject* a = object("a", 0);
    ProbeObject* b = object("b", 1);
    (void)k;
    // Called directly rather than through update, these passes add results but do not dispatch or
    // clear them.
    proc->checkCollisionInSubSpace(road->subSpace(0));
    proc->checkCollision(road->mTable.data());
    EXPECT_EQ(proc->getResultCount(), 2);
    proc->checkCollisionBetweenSubSpace(road->subSpace(0), road->subSpace(1));
    // s1 = {a, k}, s2 = {b}: a-b, b-a, then k-b (kart reports nothing), b-k.
    EXPECT_EQ(proc->getResultCount(), 5);
    // The three results the between-pass added sit at indices 2 to 4, in the order of the comment
    // above.
    EXPECT_EQ(proc->getResult(2).mReceiver, a);
    EXPECT_EQ(proc->getResult(3).mReceiver, b);
    EXPECT_EQ(proc->getResult(4).mReceiver, b);
    // Dispatch delivers every stored result, including those from the earlier direct calls, so a
    // reacts 3 times and b twice.
    proc->processCollisionResult();
    EXPECT_EQ(a->mReactions, 3);
    EXPECT_EQ(b->mReactions, 2);
    proc->reset();
    EXPECT_EQ(proc->getResultCount(), 0);

    SubSpace* table[3] = {road->subSpace(2), road->subSpace(0), road->subSpace(1)};
    // findIndexByPointer returns the slot holding the pointer. When the pointer is absent it
    // returns the count (3), and with count 0 it returns 0.
    EXPECT_EQ(CollisionProcessor::findIndexByPointer(road->subSpace(0), table, 3), 1);
    EXPECT_EQ(CollisionProcessor::findIndexByPointer(road->subSpace(3), table, 3), 3);
    EXPECT_EQ(CollisionProcessor::findIndexByPointer(road->subSpace(2), table, 0), 0);
}

}  // namespace
