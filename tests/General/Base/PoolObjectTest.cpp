// Tests of pool objects, typed list pools and the fixed array.
#include <gtest/gtest.h>

#include <vector>

#include "General/Base/FXMPObject.h"
#include "General/Base/MemoryPoolSimple.h"
#include "General/Base/XSimpleArray.h"

namespace {

struct Small : FXMPObject {
    explicit Small(int v) : value(v) {}
    int value;
};

struct Large : FXMPObject {
    char bytes[64];
};

struct PoolObjectTest : testing::Test {
    // sCurrentPool is one static shared by every FXMPObject type. Clearing it keeps a pool that
    // has gone out of scope from reaching the next test.
    void TearDown() override { FXMPObject::sCurrentPool = nullptr; }
};

TEST_F(PoolObjectTest, ObjectsLiveInTheCurrentPoolUntilItIsFull) {
    // Both pools have blocks the size of a Small: the first holds two blocks and the second holds
    // one.
    FXMemoryPool_Simple first(sizeof(Small), 2), second(sizeof(Small), 1);
    FXMPObject::sCurrentPool = &first;
    Small* a = new Small(1);
    Small* b = new Small(2);
    Small* none = new Small(3);  // the pool is full: no object, no construction
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(first.getUsedBlockNum(), 2u);
    EXPECT_EQ(a->value + b->value, 3);
    // Changing the current pool sends the next new to the second pool, and deleting c brings that
    // pool's count back to 0.
    FXMPObject::sCurrentPool = &second;
    Small* c = new Small(4);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(second.getUsedBlockNum(), 1u);
    delete c;
    EXPECT_EQ(second.getUsedBlockNum(), 0u);
    // a and b came from the first pool, which is made current again before they are deleted; its
    // count drops from 2 to 1.
    FXMPObject::sCurrentPool = &first;
    delete a;
    // Deleting a null pointer leaves the pool's count unchanged.
    delete static_cast<Small*>(nullptr);
    EXPECT_EQ(first.getUsedBlockNum(), 1u);
    Small* again = new Small(5);
    EXPECT_EQ(again, a);  // last freed, first reused
    delete again;
    delete b;
    EXPECT_EQ(first.getUsedBlockNum(), 0u);
}

TEST_F(PoolObjectTest, AnObjectLargerThanTheBlocksOrWithoutPoolStops) {
    FXMemoryPool_Simple pool(sizeof(Small), 4);
    FXMPObject::sCurrentPool = &pool;
    // EXPECT_DEATH treats its message as a regex, so the parentheses are escaped. Large's 64-byte
    // array does not fit in blocks sized for Small.
    EXPECT_DEATH(new Large, "size <= sCurrentPool->getBlockSize\\( \\)");
    FXMPObject::sCurrentPool = nullptr;
    EXPECT_DEATH(new Small(1), "Assertion `sCurrentPool' failed");
}

TEST_F(PoolObjectTest, ListPoolWalksFromNewestToOldest) {
    FXMPList<int> list(3);
    // Each block of an FXMPList<int> holds exactly one int.
    EXPECT_EQ(list.getBlockSize(), sizeof(int));
    EXPECT_EQ(list.newest(), nullptr);
    int* values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = static_cast<int*>(list.malloc());
        *values[i] = i;
    }
    // All three blocks are in use, so a fourth malloc yields nullptr.
    EXPECT_EQ(list.malloc(), nullptr);
    list.free(values[1]);
    std::vector<int> seen;
    // older() steps from a live block to the next older one. With values[1] freed, the walk sees 2
    // and then 0.
    for (int* v = list.newest(); v != nullptr; v = FXMPList<int>::older(v)) seen.push_back(*v);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST(XSimpleArrayTest, CountsAppendsAndStopsPastItsEnd) {
    XSimpleArray<int, 3> array;
    EXPECT_TRUE(array.empty());
    for (int i = 0; i < 3; ++i) array.push_back(10 + i);
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array[2], 12);
    // A fourth push, or index 3, stops the process with this message.
    EXPECT_DEATH(array.push_back(13), "XSimpleArray Out of Range");
    EXPECT_DEATH((void)array[3], "XSimpleArray Out of Range");
    array.clear();
    EXPECT_EQ(array.size(), 0);
    // After clear(), index 0 is out of range again, because the bound is the current size and not
    // the capacity.
    EXPECT_DEATH((void)array[0], "XSimpleArray Out of Range");
}

}  // namespace
