// Manual singletons: the first use makes the object, create() makes it
// explicitly, destroy() deletes it, and a use after destroy() stops the
// program naming the type, unless the type is one that any use may make
// again. Auto singletons are one static object.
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

struct Unused {};

template <class T>
struct Box {};

}  // namespace probe

namespace {

typedef Singleton<probe::Service, Tag_Singleton_Manual> ServiceSlot;
typedef Singleton<probe::Remade, Tag_Singleton_Manual> RemadeSlot;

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

TEST(SingletonFirstUse, TheFirstUseOfANeverMadeTypeMakesIt) {
    // A type no other test touches, never destroyed: its first use in the
    // process makes it (a repeated run finds that same object).
    struct Lazy {
        int value = 5;
    };
    typedef Singleton<Lazy, Tag_Singleton_Manual> LazySlot;
    static Lazy* first = nullptr;
    if (first == nullptr) {
        EXPECT_FALSE(LazySlot::exists());
        first = LazySlot::instance();
    }
    EXPECT_TRUE(LazySlot::exists());
    EXPECT_EQ(LazySlot::instance(), first);
    EXPECT_EQ(first->value, 5);
}

TEST(SingletonAuto, IsOneObjectForTheWholeRun) {
    int* a = Singleton<int, Tag_Singleton_Auto>::instance();
    EXPECT_EQ((Singleton<int, Tag_Singleton_Auto>::instance()), a);
}

}  // namespace
