// The type registry after the start-up numbering: names and ids, interval
// kind tests checked against a walk of the base pointers, hooks, live counts
// and creation by name or id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "General/TypeInfo/ScriptManager.h"
#include "TestClasses.h"

namespace {
// Registered during static initialisation, like every class record.
TypeInfo sGhostFirst(5000, "GhostFirst", &BaseObject::mTypeInfo, nullptr, 4, nullptr);
// This record reuses id 5000 from sGhostFirst and is constructed after it in this file, so it is
// the one the id index keeps; the replaced sGhostFirst is never given numbers.
TypeInfo sGhostSecond(5000, "GhostSecond", &BaseObject::mTypeInfo, nullptr, 4, nullptr);
// Id 0 asks the registry's counter for an id. The base is the replaced sGhostFirst, which start-up
// numbering never reaches, so this record keeps the interval [0, 0).
TypeInfo sOrphan(0, "Orphan", &sGhostFirst, nullptr, 4, nullptr);

// An unregistered first base with a virtual destructor; mTag lets the Mixed test check that this
// part of the object was built.
struct Interface {
    virtual ~Interface() = default;
    int mTag = 7;
};
// A class with two bases registers the one it hands to TypeInfoSupport.
class Mixed : public Interface, public TypeInfoSupport<Mixed, Dog, Tag_Concrete_Class> {};

// Interned names live until the table is destroyed, as the game does at exit.
struct FreeStringTable : testing::Environment {
    // Runs once, after every test of the program, so interned names stay valid while any test
    // reads them.
    void TearDown() override { StringID::Destroy(); }
};
// Initialising a namespace-scope variable registers the environment before main runs any test;
// gtest takes ownership of the object.
const auto* sFreeStrings = testing::AddGlobalTestEnvironment(new FreeStringTable);

struct TypeInfoNumbered : testing::Test {
    // Taking each mTypeInfo address makes the records exist and register before
    // TypeInfoInit::instance() numbers the tree. Only the first instance() call numbers; later
    // calls do not run the hooks again.
    static void SetUpTestSuite() {
        touchTestClasses();
        (void)&Mixed::mTypeInfo;
        TypeInfoInit::instance();
    }
};

// Independent answer: is `base` on the base chain of `t` (t itself included)?
bool onChain(const TypeInfo* t, const TypeInfo* base) {
    // Walks the base pointers up to null, testing t first, so onChain(x, x) is true for any
    // non-null x.
    for (; t != nullptr; t = t->getBaseTypeInfo())
        if (t == base) return true;
    return false;
}
// Records the start-up numbering reached: every record of the chain up to the
// root is the one its id indexes and a child of its base. Records made later
// (by the tests below, also in a repeated run) stay outside.
bool reachesRoot(const TypeInfo* t) {
    for (; t != nullptr; t = t->getBaseTypeInfo()) {
        // A record replaced in the id index, such as sGhostFirst, fails here.
        if (TypeInfoManager::instance()->getTypeInfo(t->getTypeID()) != t) return false;
        if (t == &BaseObject::mTypeInfo) return true;
        const TypeInfo* base = t->getBaseTypeInfo();
        // A chain that ends before reaching BaseObject was never numbered.
        if (base == nullptr) return false;
        const auto& children = base->getChildren();
        // Each record must also appear in its base's child list, the list numbering walks.
        if (std::find(children.begin(), children.end(), t) == children.end()) return false;
    }
    // Reached only when t starts as null; for any other start the loop leaves through one of its
    // returns.
    return false;
}
}  // namespace

TEST_F(TypeInfoNumbered, NamesSkipTheLeadingLengthOfTheRuntimeName) {
    // The runtime name begins with its length, as in "3Dog", and the registry drops that leading
    // number.
    EXPECT_STREQ(Dog::mTypeInfo.getTypeName(), "Dog");
    EXPECT_STREQ(Puppy::mTypeInfo.getTypeName(), "Puppy");
    EXPECT_STREQ(BaseObject::mTypeInfo.getTypeName(), "BaseObject");
    // A class in a namespace keeps the rest of the decorated name.
    EXPECT_STREQ(zoo::Keeper::mTypeInfo.getTypeName(), "N3zoo6KeeperE");
    EXPECT_EQ(Dog::mTypeInfo.getBaseTypeInfo(), &Animal::mTypeInfo);
    // The size comes from the class itself, so it matches sizeof exactly.
    EXPECT_EQ(Dog::mTypeInfo.getTypeSize(), sizeof(Dog));
    EXPECT_EQ(name2TypeInfo("Dog"), &Dog::mTypeInfo);
    EXPECT_EQ(name2TypeInfo("Cat"), nullptr);
}

TEST_F(TypeInfoNumbered, RootKeepsItsIdAndIsNumberedZero) {
    // The root keeps its own id of -1, while numbering starts it at 0.
    EXPECT_EQ(BaseObject::mTypeInfo.getTypeID(), -1);
    EXPECT_EQ(BaseObject::mTypeInfo.getSecondTypeID(), 0);
    EXPECT_EQ(TypeInfoManager::instance()->getTypeInfo(-1), &BaseObject::mTypeInfo);
    // The root's interval runs from 0 to the running number, so it covers every numbered record;
    // with 12 numbered records it is [0, 12).
    EXPECT_EQ(BaseObject::mTypeInfo.getEndTypeID(), TypeInfoInit::instance()->getRunningNumber());
}

TEST_F(TypeInfoNumbered, KindTestsAgreeWithTheBaseChainForEveryPair) {
    std::vector<const TypeInfo*> records;
    for (const auto& [id, info] : TypeInfoManager::instance()->getIdIndex())
        if (reachesRoot(info)) records.push_back(info);
    // BaseObject, Animal, Dog, Puppy, Bird, zoo::Keeper and Mixed are enough to reach seven.
    ASSERT_GE(records.size(), 7u);
    for (const TypeInfo* a : records) {
        for (const TypeInfo* b : records) {
            EXPECT_EQ(a->isKindOf(b), onChain(a, b)) << a->getTypeName() << " / " << b->getTypeName();
            // isChildOf is the kind test with the record itself excluded.
            EXPECT_EQ(a->isChildOf(b), onChain(a, b) && a != b) << a->getTypeName() << " / " << b->getTypeName();
        }
    }
}

TEST_F(TypeInfoNumbered, SubtreesAreContiguousAndChildrenAscendById) {
    for (const auto& [id, info] : TypeInfoManager::instance()->getIdIndex()) {
        if (!reachesRoot(info)) continue;
        // A parent takes its own number first, so its first child starts one higher.
        int next = info->getSecondTypeID() + 1;
        int lastId = INT32_MIN;
        for (const TypeInfo* child : info->getChildren()) {
            EXPECT_EQ(child->getSecondTypeID(), next);
            EXPECT_GT(child->getTypeID(), lastId);
            lastId = child->getTypeID();
            // Each child starts where the previous child's interval ended. For a parent numbered 3
            // with children of sizes 2 and 1, the children get [4, 6) and [6, 7), and the parent
            // ends at 7.
            next = child->getEndTypeID();
        }
        // A leaf has no children, so its interval is just [first, first + 1).
        EXPECT_EQ(info->getEndTypeID(), next) << info->getTypeName();
    }
}

TEST_F(TypeInfoNumbered, ObjectsAreKindsOfTheirClassAndAncestorsButNotChildrenOfTheirClass) {
    Puppy puppy;
    EXPECT_TRUE(puppy.isKindOf(&Puppy::mTypeInfo));
    // An object's own class never counts as its parent.
    EXPECT_FALSE(puppy.isChildOf(&Puppy::mTypeInfo));
    EXPECT_TRUE(puppy.isChildOf(&Dog::mTypeInfo));
    EXPECT_TRUE(puppy.isKindOf(&Animal::mTypeInfo));
    EXPECT_TRUE(puppy.isKindOf(&BaseObject::mTypeInfo));
    EXPECT_FALSE(puppy.isKindOf(&Bird::mTypeInfo));
    // A null record is no kind of anything.
    EXPECT_FALSE(puppy.isKindOf(nullptr));
    Dog dog;
    EXPECT_FALSE(dog.isKindOf(&Puppy::mTypeInfo));
}

TEST_F(TypeInfoNumbered, HooksRunOnceParentFirstAndTheRootHookMakesTheScriptManager) {
    EXPECT_EQ(Puppy::sHookCalls, 1);
    // Puppy's hook saw Dog's number already set, and a number above 0 means it was not the root's,
    // so the parent was numbered before the child's hook ran.
    EXPECT_EQ(Puppy::sHookOrderDogNumbered, Dog::mTypeInfo.getSecondTypeID());
    EXPECT_GT(Puppy::sHookOrderDogNumbered, 0);
    TypeInfoInit::instance();
    // A second instance() call leaves the hook count at one.
    EXPECT_EQ(Puppy::sHookCalls, 1);
    EXPECT_TRUE((Singleton<ScriptManager, Tag_Singleton_Auto>::instance()->empty()));
}

TEST_F(TypeInfoNumbered, ReplacedAndOrphanRecordsStayUnnumbered) {
    EXPECT_EQ(TypeInfoManager::instance()->getTypeInfo(5000), &sGhostSecond);
    // The record that won the index gets a non-empty interval.
    EXPECT_GT(sGhostSecond.getEndTypeID(), sGhostSecond.getSecondTypeID());
    EXPECT_EQ(sGhostFirst.getSecondTypeID(), 0);
    EXPECT_EQ(sGhostFirst.getEndTypeID(), 0);
    EXPECT_EQ(sOrphan.getEndTypeID(), 0);
    EXPECT_FALSE(sOrphan.isKindOf(&sGhostFirst));
    // The interval [0, 0) holds no number, not even the record's own.
    EXPECT_FALSE(sOrphan.isKindOf(&sOrphan));
    // First number 0 lies inside the root's interval.
    EXPECT_TRUE(sOrphan.isKindOf(&BaseObject::mTypeInfo));
}

TEST_F(TypeInfoNumbered, IdsComeFromTheCounterEvenForRecordsWithTheirOwnId) {
    // The records are static, so they are built only once even when the suite runs again.
    static TypeInfo a(0, "2aa", &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    static TypeInfo b(0, "2bb", &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    static TypeInfo own(7777, "own", &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    static TypeInfo c(0, "2cc", &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    // Records built with id 0 take consecutive values from the counter.
    EXPECT_EQ(b.getTypeID(), a.getTypeID() + 1);
    EXPECT_EQ(own.getTypeID(), 7777);
    // own takes the counter value between b and c even though it keeps 7777, so c is b + 2.
    EXPECT_EQ(c.getTypeID(), b.getTypeID() + 2);
    // The leading "2" is read as a length and dropped, which leaves "aa".
    EXPECT_STREQ(a.getTypeName(), "aa");
}

TEST_F(TypeInfoNumbered, NamesWithoutLettersAndNullNames) {
    static TypeInfo digits(0, "1234", &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    static TypeInfo none(0, nullptr, &BaseObject::mTypeInfo, nullptr, 1, nullptr);
    // With every character dropped as a length, the name becomes empty.
    EXPECT_STREQ(digits.getTypeName(), "");
    // A null name is reported as "null" rather than passed on.
    EXPECT_STREQ(none.getTypeName(), "null");
}

TEST_F(TypeInfoNumbered, CreationByNameOrIdRespectsAbstractAndUnknownClasses) {
    EXPECT_EQ(ObjectFactory::Create("Animal"), nullptr);
    EXPECT_EQ(ObjectFactory::Create("NoSuchClass"), nullptr);
    // Id -1 is the root's, and creating it gives nothing.
    EXPECT_EQ(ObjectFactory::Create(-1), nullptr);
    EXPECT_EQ(ObjectFactory::Create(123456), nullptr);
    EXPECT_EQ(ObjectFactory::Create(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(Animal::mTypeInfo.createObject(), nullptr);

    const int base = BaseObject::mTypeInfo.getLiveCount();
    const int animal = Animal::mTypeInfo.getLiveCount();
    const int dog = Dog::mTypeInfo.getLiveCount();
    const int puppy = Puppy::mTypeInfo.getLiveCount();
    // Live counts rise at every level of the chain: BaseObject, Animal and Dog each go up by one,
    // and Puppy, which lies below Dog, stays the same.
    BaseObject* made = ObjectFactory::Create("Dog");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeInfo(), &Dog::mTypeInfo);
    EXPECT_EQ(BaseObject::mTypeInfo.getLiveCount(), base + 1);
    EXPECT_EQ(Animal::mTypeInfo.getLiveCount(), animal + 1);
    EXPECT_EQ(Dog::mTypeInfo.getLiveCount(), dog + 1);
    EXPECT_EQ(Puppy::mTypeInfo.getLiveCount(), puppy);
    delete made;
    // Deleting the object takes one off each level again.
    EXPECT_EQ(BaseObject::mTypeInfo.getLiveCount(), base);
    EXPECT_EQ(Dog::mTypeInfo.getLiveCount(), dog);

    BaseObject* byId = ObjectFactory::Create(Bird::mTypeInfo.getTypeID());
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->GetTypeInfo(), &Bird::mTypeInfo);
    // The static_cast is justified by the record check just above.
    EXPECT_EQ(static_cast<Bird*>(byId)->legs(), 2);
    delete byId;
}

TEST_F(TypeInfoNumbered, CopiesAndForwardedConstructorsAreCounted) {
    const int birds = Bird::mTypeInfo.getLiveCount();
    const int base = BaseObject::mTypeInfo.getLiveCount();
    {
        Bird one(4);
        // The copy constructor also counts, so two objects add two at both Bird and the root.
        Bird two(one);
        EXPECT_EQ(two.mWings, 4);
        EXPECT_EQ(two.GetTypeInfo(), &Bird::mTypeInfo);
        EXPECT_EQ(Bird::mTypeInfo.getLiveCount(), birds + 2);
        EXPECT_EQ(BaseObject::mTypeInfo.getLiveCount(), base + 2);
    }
    EXPECT_EQ(Bird::mTypeInfo.getLiveCount(), birds);
    EXPECT_EQ(BaseObject::mTypeInfo.getLiveCount(), base);
}

TEST_F(TypeInfoNumbered, ASecondBaseClassRegistersTheBaseItNames) {
    Mixed mixed;
    EXPECT_EQ(mixed.GetTypeInfo(), &Mixed::mTypeInfo);
    EXPECT_EQ(Mixed::mTypeInfo.getBaseTypeInfo(), &Dog::mTypeInfo);
    // isChildOf follows the registered base, Dog, not Interface.
    EXPECT_TRUE(mixed.isChildOf(&Dog::mTypeInfo));
    // mTag keeps its initialiser, so the Interface part was built.
    EXPECT_EQ(mixed.mTag, 7);
}
