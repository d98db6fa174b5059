// Manual singletons: create() makes the object, destroy() deletes it, and a
// use before create() or after destroy() stops the program naming the type,
// unless the type is one that its first use, or any use, may make. Auto
// singletons are one static object, made by create() (or, for the types
// that declare it, by the first use).
#include <gtest/gtest.h>

#include <string>

#include "General/Base/Singleton.h"
#include "General/Base/TypeName.h"

namespace probe {

// Counts what it lives through, so a quietly made object shows.
struct Service {
    static inline int made = 0;
    static inline int deleted = 0;
    Service() { ++made; }
    ~Service() { ++deleted; }
    int value = 7;
};

struct Remade {
    static constexpr bool kRecreatedOnUse = true;
    static inline int made = 0;
    Remade() { ++made; }
};

// Made by a use before its first create(), not after a destroy().
struct FirstUse {
    static constexpr bool kMadeOnFirstUse = true;
    static inline int made = 0;
    FirstUse() { ++made; }
};

struct Unused {};

template <class T>
struct Box {};

}  // namespace probe

namespace {

typedef Singleton<probe::Service, Tag_Singleton_Manual> ServiceSlot;
typedef Singleton<probe::Remade, Tag_Singleton_Manual> RemadeSlot;
typedef Singleton<probe::FirstUse, Tag_Singleton_Manual> FirstUseSlot;

class SingletonTest : public testing::Test {
protected:
    // Each test starts with no object made before it in this process: the
    // slots are emptied and their "destroyed" mark cleared through create().
    void SetUp() override {
        ServiceSlot::create();
        ServiceSlot::destroy();
        ServiceSlot::create();
        ServiceSlot::destroy();
        RemadeSlot::create();
        RemadeSlot::destroy();
        probe::Service::made = probe::Service::deleted = 0;
        probe::Remade::made = 0;
    }
    void TearDown() override {
        ServiceSlot::destroy();
        RemadeSlot::destroy();
    }
};

TEST(TypeName, NamesTheTypeAsWrittenInTheSource) {
    EXPECT_EQ(qzk::typeName<probe::Service>(), "probe::Service");
    EXPECT_EQ(qzk::typeName<int>(), "int");
    EXPECT_EQ((qzk::typeName<probe::Box<probe::Unused>>()), "probe::Box<probe::Unused>");
}

TEST_F(SingletonTest, CreateMakesOneObjectAndDestroyDeletesIt) {
    EXPECT_FALSE(ServiceSlot::exists());
    probe::Service* made = ServiceSlot::create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ServiceSlot::create(), made);  // a second create keeps the object
    EXPECT_EQ(ServiceSlot::instance(), made);
    EXPECT_EQ(probe::Service::made, 1);
    ServiceSlot::destroy();
    EXPECT_FALSE(ServiceSlot::exists());
    EXPECT_EQ(probe::Service::deleted, 1);
    ServiceSlot::destroy();  // nothing left to delete
    EXPECT_EQ(probe::Service::deleted, 1);
}

TEST_F(SingletonTest, AUseAfterDestroyStopsNamingTheType) {
    ServiceSlot::create()->value = 3;
    ServiceSlot::destroy();
    EXPECT_DEATH(ServiceSlot::instance(), "probe::Service used after it was destroyed");
    EXPECT_FALSE(ServiceSlot::exists());
    EXPECT_EQ(probe::Service::made, 1);
    // Its owner makes it again explicitly: a fresh object, usable again.
    EXPECT_EQ(ServiceSlot::create()->value, 7);
    EXPECT_EQ(ServiceSlot::instance()->value, 7);
    EXPECT_EQ(probe::Service::made, 2);
}

TEST_F(SingletonTest, DestroyingANeverMadeObjectStillEndsIt) {
    ServiceSlot::destroy();
    EXPECT_DEATH(ServiceSlot::instance(), "probe::Service used after it was destroyed");
}

TEST_F(SingletonTest, ATypeRecreatedOnUseIsMadeAgainByItsNextUse) {
    probe::Remade* first = RemadeSlot::instance();
    ASSERT_NE(first, nullptr);
    RemadeSlot::destroy();
    EXPECT_FALSE(RemadeSlot::exists());
    ASSERT_NE(RemadeSlot::instance(), nullptr);
    EXPECT_TRUE(RemadeSlot::exists());
    EXPECT_EQ(probe::Remade::made, 2);
}

TEST(SingletonFirstUse, AUseBeforeCreateStopsNamingTheType) {
    // Types no other test touches: each death test runs in a fresh child,
    // where nothing made them.
    struct Never {};
    typedef Singleton<Never, Tag_Singleton_Manual> NeverSlot;
    EXPECT_DEATH(NeverSlot::instance(), "Never used before it was created");
    EXPECT_FALSE(NeverSlot::exists());
    struct NeverAuto {};
    typedef Singleton<NeverAuto, Tag_Singleton_Auto> NeverAutoSlot;
    EXPECT_DEATH(NeverAutoSlot::instance(), "NeverAuto used before it was created");
    EXPECT_FALSE(NeverAutoSlot::exists());
}

TEST(SingletonFirstUse, ATypeMadeOnFirstUseIsMadeThenButNotAfterDestroy) {
    EXPECT_DEATH(
        {
            // Counted from here: the automatic singleton's test may have
            // made one of these already in the process the child is forked from.
            const int madeBefore = probe::FirstUse::made;
            probe::FirstUse* first = FirstUseSlot::instance();
            if (first == nullptr || probe::FirstUse::made != madeBefore + 1 || !FirstUseSlot::exists()) return;
            FirstUseSlot::destroy();
            FirstUseSlot::instance();
        },
        "probe::FirstUse used after it was destroyed");
}

TEST(SingletonAuto, CreateMakesOneObjectForTheWholeRun) {
    struct Kept {
        int value = 4;
    };
    typedef Singleton<Kept, Tag_Singleton_Auto> KeptSlot;
    Kept* a = KeptSlot::create();
    EXPECT_TRUE(KeptSlot::exists());
    EXPECT_EQ(KeptSlot::create(), a);
    EXPECT_EQ(KeptSlot::instance(), a);
    EXPECT_EQ(a->value, 4);
}

TEST(SingletonAuto, ATypeMadeOnFirstUseIsMadeByIt) {
    // The manual slot of this type is only used in death tests' children.
    typedef Singleton<probe::FirstUse, Tag_Singleton_Auto> Slot;
    probe::FirstUse* a = Slot::instance();
    EXPECT_TRUE(Slot::exists());
    EXPECT_EQ(Slot::instance(), a);
    EXPECT_EQ(probe::FirstUse::made, 1);
}

}  // namespace
