// Tests of world objects: identifiers, pool numbering, creation through the
// type registry, lookups, lazy removal and the range visits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "General/Base/StringID.h"
#include "General/XBaseGameWorld/XObjectPool.h"

// Registered test classes live at global scope so that their registry names
// are their plain class names.
class WorldProbe : public TypeInfoSupport<WorldProbe, XObject, Tag_Concrete_Class> {
public:
    void update(Fixed) override {}
};

class WorldProbeChild : public TypeInfoSupport<WorldProbeChild, WorldProbe, Tag_Concrete_Class> {};

class WorldAbstractProbe : public TypeInfoSupport<WorldAbstractProbe, XObject, Tag_Abstract_Class> {};

class WorldOutsider : public TypeInfoSupport<WorldOutsider, BaseObject, Tag_Concrete_Class> {};

// A creator that makes another class than its record's.
struct MakesWorldProbe {
    // Creates a WorldProbe for WorldImpostor's record. The creation test below expects the pool to
    // answer null for that record, and the TearDown check expects the WorldProbe made here not to
    // stay alive.
    static BaseObject* create() { return new WorldProbe; }
};
class WorldImpostor : public TypeInfoSupport<WorldImpostor, XObject, Tag_Concrete_Class, MakesWorldProbe> {
public:
    void update(Fixed) override {}
};

namespace {

// Interned names live until the table is destroyed, as the game does at exit.
struct FreeStringTable : testing::Environment {
    void TearDown() override { StringID::Destroy(); }
};
const auto* sFreeStrings = testing::AddGlobalTestEnvironment(new FreeStringTable);

struct Numbered : testing::Test {
    // Registers the probe classes before TypeInfoInit::instance() numbers the tree, so that kind
    // tests work in these tests.
    static void SetUpTestSuite() {
        (void)&WorldProbe::mTypeInfo;
        (void)&WorldProbeChild::mTypeInfo;
        (void)&WorldAbstractProbe::mTypeInfo;
        (void)&WorldOutsider::mTypeInfo;
        (void)&WorldImpostor::mTypeInfo;
        TypeInfoInit::instance();
    }
    void TearDown() override {
        // Checks after each test that pools deleted every object they held.
        EXPECT_EQ(WorldProbe::mTypeInfo.getLiveCount(), 0) << "a pool left an object behind";
        EXPECT_EQ(WorldOutsider::mTypeInfo.getLiveCount(), 0);
    }
};

using XObjectIDTest = Numbered;
using XObjectPoolTest = Numbered;
using XObjectKindTest = Numbered;

TEST_F(XObjectIDTest, FourLittleEndianBytesPoolThenSlot) {
    XObjectID id = XObjectID::make(0x0102, 0x0304);
    // The pool index takes bytes 0 and 1, low byte first, and the slot takes bytes 2 and 3; 0x0102
    // is stored as 02 01.
    EXPECT_EQ(id.bytes[0], 0x02);
    EXPECT_EQ(id.bytes[1], 0x01);
    EXPECT_EQ(id.bytes[2], 0x04);
    EXPECT_EQ(id.bytes[3], 0x03);
    EXPECT_EQ(id.getPoolIndex(), 0x0102);
    EXPECT_EQ(id.getSlot(), 0x0304);
    // The pool index reads as signed and the slot as unsigned.
    EXPECT_EQ(INVALID_OBJID.getPoolIndex(), -1);
    EXPECT_EQ(INVALID_OBJID.getSlot(), 0xFFFF);
    // Read from any byte position.
    unsigned char raw[5] = {0x77, 0xFE, 0xFF, 0x05, 0x00};
    XObjectID unaligned;
    std::memcpy(&unaligned, raw + 1, sizeof unaligned);
    // Bytes FE FF give a pool index of -2, and bytes 05 00 give slot 5.
    EXPECT_EQ(unaligned.getPoolIndex(), -2);
    EXPECT_EQ(unaligned.getSlot(), 5);
}

TEST_F(XObjectIDTest, EqualityLooksAtSlotsOnlyAndValidityAtBothHalves) {
    struct Case {
        XObjectID a, b;
        bool equal;
    } cases[] = {
        {XObjectID::make(0, 5), XObjectID::make(1, 5), true},
        {XObjectID::make(0, 5), XObjectID::make(0, 6), false},
        {XObjectID::make(-1, 0xFFFF), INVALID_OBJID, true},
        {XObjectID::make(3, 0), XObjectID::make(-1, 0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isObjectIDEqual(c.a, c.b), c.equal);
        EXPECT_EQ(isObjectIDNotEqual(c.a, c.b), !c.equal);
    }
    // Pool index -1 or slot 0xFFFF makes an identifier invalid; other negative pool indexes, such
    // as -2, are valid.
    EXPECT_FALSE(isObjectIDValid(XObjectID::make(-1, 3)));
    EXPECT_FALSE(isObjectIDValid(XObjectID::make(2, 0xFFFF)));
    EXPECT_FALSE(isObjectIDValid(INVALID_OBJID));
    EXPECT_TRUE(isObjectIDValid(XObjectID::make(0, 0)));
    EXPECT_TRUE(isObjectIDValid(XObjectID::make(-2, 0x7FFF)));
}

TEST_F(XObjectPoolTest, NewPoolsTakeTheLowestFreeIndex) {
    auto a = std::make_unique<XObjectPool>();
    auto b = std::make_unique<XObjectPool>();
    auto c = std::make_unique<XObjectPool>();
    EXPECT_EQ(a->getPoolIndex(), 0);
    EXPECT_EQ(b->getPoolIndex(), 1);
    EXPECT_EQ(c->getPoolIndex(), 2);
    EXPECT_EQ(XObjectPool::getPool(1), b.get());
    a.reset();
    b.reset();
    EXPECT_EQ(XObjectPool::getPool(0), nullptr);
    XObjectPool reuse;
    // With pools 0 and 1 freed and pool 2 still alive, new pools fill 0 and then 1.
    EXPECT_EQ(reuse.getPoolIndex(), 0);
    XObjectPool next;
    EXPECT_EQ(next.getPoolIndex(), 1);
    EXPECT_EQ(XObjectPool::getPool(-1), nullptr);
    EXPECT_EQ(XObjectPool::getPool(3), nullptr);
    // Indexes that are negative or not in use give null.
    EXPECT_EQ(XObjectPool::getPool(0x7FFF), nullptr);
}

TEST_F(XObjectPoolTest, AddHandsOutPositionsAndGetResolvesOnlyThisPoolsIds) {
    XObjectPool first, second;
    auto* p0 = new WorldProbe;
    auto* p1 = new WorldProbe;
    EXPECT_TRUE(isObjectIDEqual(p0->getObjID(), INVALID_OBJID));
    // add gives out consecutive slots and writes the identifier into the object.
    XObjectID id0 = first.add(p0);
    XObjectID id1 = first.add(p1);
    EXPECT_EQ(id0.getPoolIndex(), first.getPoolIndex());
    EXPECT_EQ(id0.getSlot(), 0);
    EXPECT_EQ(id1.getSlot(), 1);
    EXPECT_EQ(p1->getObjID().getSlot(), 1);
    EXPECT_EQ(first.get(id1), p1);
    // get checks the pool index, so another pool's identifier with a valid slot gives null.
    EXPECT_EQ(second.get(id1), nullptr);  // another pool's identifier
    // A slot the pool never handed out answers null.
    EXPECT_EQ(first.get(XObjectID::make(first.getPoolIndex(), 2)), nullptr);
    EXPECT_EQ(first.get(XObjectID::make(first.getPoolIndex(), 0xFFFF)), nullptr);
    // getObj finds the pool through the identifier's own pool index.
    EXPECT_EQ(id1.getObj(false), p1);
    first.clear();
    EXPECT_EQ(first.size(), 0);
    EXPECT_EQ(first.get(id0), nullptr);
    // clear deletes the objects, not just the references to them.
    EXPECT_EQ(WorldProbe::mTypeInfo.getLiveCount(), 0);
}

TEST_F(XObjectPoolTest, AddingNullStops) {
    XObjectPool pool;
    // Adding null stops on the assertion.
    EXPECT_DEATH(pool.add(nullptr), "Assertion `obj' failed");
}

TEST_F(XObjectPoolTest, CreationThroughTheRegistry) {
    XObjectPool pool;
    XObject* byRecord = pool.CreateGameObject(&WorldProbe::mTypeInfo);
    ASSERT_NE(byRecord, nullptr);
    EXPECT_EQ(byRecord->GetTypeInfo(), &WorldProbe::mTypeInfo);
    XObject* byName = pool.CreateGameObject("WorldProbeChild");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetTypeInfo(), &WorldProbeChild::mTypeInfo);
    // Identifiers keep counting from the object created before, so this one gets slot 1.
    EXPECT_EQ(byName->getObjID().getSlot(), 1);
    EXPECT_EQ(pool.get(byName->getObjID()), byName);

    // Every refusal keeps nothing and leaves no object alive.
    const TypeInfo* refused[] = {nullptr, &WorldAbstractProbe::mTypeInfo, &XObject::mTypeInfo,
                                 &WorldOutsider::mTypeInfo, &WorldImpostor::mTypeInfo};
    // Rejected are null, abstract records, XObject's own record, a class outside XObject, and a
    // creator that makes another class.
    for (const TypeInfo* t : refused) EXPECT_EQ(pool.CreateGameObject(t), nullptr);
    const char* refusedNames[] = {nullptr, "NoSuchWorldClass", "WorldAbstractProbe", "WorldOutsider"};
    for (const char* name : refusedNames) EXPECT_EQ(pool.CreateGameObject(name), nullptr);
    EXPECT_EQ(pool.size(), 2);
    EXPECT_EQ(WorldProbe::mTypeInfo.getLiveCount(), 2);  // WorldProbeChild counts at both levels
    EXPECT_EQ(WorldProbeChild::mTypeInfo.getLiveCount(), 1);
    EXPECT_EQ(WorldOutsider::mTypeInfo.getLiveCount(), 0);
}

TEST_F(XObjectPoolTest, APoolHoldsAtMost65535CreatedObjects) {
    XObjectPool pool;
    // Slots 0 to 0xFFFE fill up; 0xFFFF is the invalid slot, so the 65536th creation is refused.
    for (int i = 0; i < 0xFFFF; ++i) ASSERT_NE(pool.CreateGameObject(&WorldProbe::mTypeInfo), nullptr) << i;
    EXPECT_EQ(pool.get(XObjectID::make(pool.getPoolIndex(), 0xFFFE))->getObjID().getSlot(), 0xFFFE);
    EXPECT_EQ(pool.CreateGameObject(&WorldProbe::mTypeInfo), nullptr);
    EXPECT_EQ(pool.size(), 0xFFFF);
    EXPECT_EQ(WorldProbe::mTypeInfo.getLiveCount(), 0xFFFF);
}

TEST_F(XObjectPoolTest, RemovalIsLazyAndSlot7FFFStandsForNoObject) {
    XObjectPool pool;
    // 0x8000 objects make sure slot 0x7FFF holds a real object.
    for (int i = 0; i <= 0x7FFF; ++i) pool.add(new WorldProbe);
    const short p = pool.getPoolIndex();
    XObjectID first = XObjectID::make(p, 3);
    first.removeObj();
    // removeObj only marks the object invalid. getObj(true) skips invalid objects, and
    // getObj(false) still returns them.
    EXPECT_EQ(first.getObj(true), nullptr);
    ASSERT_NE(first.getObj(false), nullptr);
    EXPECT_FALSE(first.getObj(false)->isValid());
    EXPECT_EQ(first.getObj2(), first.getObj(false));

    XObjectID marker = XObjectID::make(p, XOBJ_NO_OBJECT_SLOT);
    XObject* atMarker = pool.get(marker);
    ASSERT_NE(atMarker, nullptr);
    EXPECT_EQ(marker.getObj(false), atMarker);  // getObj looks the slot up like any other
    // getObj2 answers null at slot 0x7FFF even though an object is stored there, and removeObj
    // leaves that object valid.
    EXPECT_EQ(marker.getObj2(), nullptr);
    marker.removeObj();
    EXPECT_TRUE(atMarker->isValid());

    // Identifiers of pools that do not exist.
    EXPECT_EQ(XObjectID::make(p + 1, 0).getObj(false), nullptr);
    EXPECT_EQ(XObjectID::make(-1, 0).getObj2(), nullptr);
    // Removing through a pool that does not exist does nothing.
    XObjectID::make(-1, 0).removeObj();
}

class SlotIsMultipleOf : public XObjectFindFunction {
public:
    explicit SlotIsMultipleOf(int n) : mN(n) {}
    // Matches objects whose slot divides by mN; with mN of 1, every object matches.
    bool operator()(XObject* obj) override { return obj->getObjID().getSlot() % mN == 0; }

private:
    int mN;
};

class Invalidate : public XObjectTaskFunction {
public:
    void operator()(XObject* obj) override {
        obj->setValid(false);
        ++calls;
    }
    int calls = 0;
};

TEST_F(XObjectPoolTest, FindAndForEachVisitTheGivenRange) {
    XObjectPool pool;
    for (int i = 0; i < 10; ++i) pool.add(new WorldProbe);
    XObjectIDArray out;
    out.push_back(INVALID_OBJID);  // find starts from an empty result
    SlotIsMultipleOf even(2);
    // The range covers slots 1 to 6, so slot 0 is left out and the matches are 2, 4 and 6; the
    // entry pushed before is cleared first.
    XObjectPool::find(even, out, pool.begin() + 1, pool.begin() + 7);
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].getSlot(), 2);
    EXPECT_EQ(out[1].getSlot(), 4);
    EXPECT_EQ(out[2].getSlot(), 6);

    Invalidate invalidate;
    XObjectPool::forEach(invalidate, pool.begin() + 8, pool.end());
    EXPECT_EQ(invalidate.calls, 2);
    // Only slots 8 and 9, the visited range, were invalidated.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(XObjectID::make(pool.getPoolIndex(), i).getObj(true) == nullptr, i >= 8);
}

TEST_F(XObjectPoolTest, MoreThan200MatchesStop) {
    XObjectPool pool;
    for (int i = 0; i < 201; ++i) pool.add(new WorldProbe);
    SlotIsMultipleOf all(1);
    XObjectIDArray out;
    // Exactly 200 matches still fit.
    XObjectPool::find(all, out, pool.begin(), pool.begin() + 200);
    EXPECT_EQ(out.size(), 200);
    // 201 matches overflow the 200-entry result array, and the process stops.
    EXPECT_DEATH(XObjectPool::find(all, out, pool.begin(), pool.end()), "XSimpleArray Out of Range");
}

TEST_F(XObjectKindTest, KindTestsByNameRecordAndObject) {
    WorldProbe probe;
    WorldProbeChild child;
    EXPECT_TRUE(child.isKindOfByName("WorldProbe"));
    EXPECT_TRUE(child.isChildOfByName("WorldProbe"));
    EXPECT_TRUE(probe.isKindOfByName("WorldProbe"));
    EXPECT_FALSE(probe.isChildOfByName("WorldProbe"));
    EXPECT_FALSE(probe.isKindOfByName("WorldProbeChild"));
    EXPECT_FALSE(probe.isKindOfByName("NoSuchWorldClass"));
    EXPECT_FALSE(probe.isKindOfByName(nullptr));
    EXPECT_TRUE(probe.isKindOfByTypeInfo(&XObject::mTypeInfo));
    EXPECT_TRUE(probe.isChildOfByTypeInfo(&BaseObject::mTypeInfo));
    EXPECT_FALSE(probe.isKindOfByTypeInfo(&WorldOutsider::mTypeInfo));
    EXPECT_FALSE(probe.isKindOfByTypeInfo(nullptr));
    EXPECT_FALSE(probe.isChildOfByTypeInfo(nullptr));
    EXPECT_TRUE(child.isKindOfByObj(&probe));
    EXPECT_TRUE(child.isChildOfByObj(&probe));
    // An object is not a child of its own class, though it is a kind of it.
    EXPECT_FALSE(probe.isChildOfByObj(&probe));
    EXPECT_TRUE(probe.isKindOfByObj(&probe));
    EXPECT_FALSE(probe.isKindOfByObj(&child));
    EXPECT_FALSE(probe.isKindOfByObj(nullptr));
    // A null object fails every test.
    EXPECT_FALSE(probe.isChildOfByObj(nullptr));
    // Construction defaults.
    EXPECT_TRUE(probe.isValid());
    // An object not added to any pool keeps an invalid identifier.
    EXPECT_FALSE(isObjectIDValid(probe.getObjID()));
}

}  // namespace
