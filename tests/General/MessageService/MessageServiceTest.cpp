// Tests of the message service: type ids, registration rules and the tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "General/MessageService/MessageService.h"
#include "tests/Support/Services.h"

namespace {

// A publisher whose type id is fixed at construction; it counts its ticks, keeps the last step it
// got and can append its id to a shared log so tests can see the order the service ticked in.
class TestPublisher : public MessagePublisherBase {
public:
    // The log is optional; with a null pointer nothing is recorded.
    explicit TestPublisher(unsigned id, std::vector<unsigned>* log = nullptr) : mId(id), mLog(log) {}
    void tickMsg(Fixed dt) override {
        ++ticks;
        lastStep = dt;
        if (mLog) mLog->push_back(mId);
        // Removes by id from inside the service's own tick; 0 means "remove nothing", so a
        // publisher with id 0 cannot be removed through this field.
        if (removeOnTick) MessageService::instance()->removePublisher(removeOnTick);
    }
    unsigned getMessageTypeID() override { return mId; }

    int ticks = 0;
    Fixed lastStep;
    // Id of the publisher to remove during this publisher's tick, or 0 for none.
    unsigned removeOnTick = 0;

private:
    unsigned mId;
    std::vector<unsigned>* mLog;
};

class MessageServiceTest : public ::testing::Test {
protected:
    // Has the service cleared when TearDown calls stopAll, so publishers living on this test's
    // stack are not left registered for the next test.
    void SetUp() override { life.clearAtEnd<MessageService>(); }  // made by its first use
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;
};

// The counter is shared by the whole process, so other tests may already have taken ids; only the
// step of one between calls and a lower bound of 1 are checked.
TEST(GenMessageTypeIDTest, CountsUpByOne) {
    const int first = GenMessageTypeID();
    EXPECT_GE(first, 1);
    EXPECT_EQ(GenMessageTypeID(), first + 1);
    EXPECT_EQ(GenMessageTypeID(), first + 2);
}

TEST(GenMessageTypeIDDeathTest, AFreshProgramStartsAtOne) {
    // The "threadsafe" style runs the statement in a newly started copy of
    // this program, where no message type took an id yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child writes to stderr because EXPECT_EXIT matches its pattern against stderr, and exits
    // with 0 so the exit-code check holds.
    EXPECT_EXIT(
        {
            const int first = GenMessageTypeID();
            const int second = GenMessageTypeID();
            std::fprintf(stderr, "ids %d %d\n", first, second);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "ids 1 2");
}

TEST_F(MessageServiceTest, InsertionRules) {
    MessageService* s = MessageService::instance();
    // The two publishers share id 7; ~0u, all bits set, is an id the service refuses.
    TestPublisher first(7), second(7), invalid(~0u);
    EXPECT_FALSE(s->insertPublisher(nullptr));
    EXPECT_FALSE(s->insertPublisher(&invalid));
    EXPECT_TRUE(s->insertPublisher(&first));
    // A second publisher under an id already held is refused, and the first one stays registered.
    EXPECT_FALSE(s->insertPublisher(&second));
    EXPECT_EQ(s->getMessagePublisher(7), &first);
    EXPECT_EQ(s->getMessagePublisher(8), nullptr);
    EXPECT_EQ(s->publisherCount(), 1u);
}

TEST_F(MessageServiceTest, RemovalByPublisherRemovesWhateverHoldsItsId) {
    MessageService* s = MessageService::instance();
    TestPublisher registered(3), other(3);
    ASSERT_TRUE(s->insertPublisher(&registered));
    // Removal by pointer goes by the publisher's id, not by identity: removing `other` drops
    // `registered`, which holds the same id.
    EXPECT_TRUE(s->removePublisher(&other));
    EXPECT_EQ(s->getMessagePublisher(3), nullptr);
    EXPECT_FALSE(s->removePublisher(&other));
    // The cast picks the pointer overload over the one taking an id.
    EXPECT_FALSE(s->removePublisher(static_cast<MessagePublisherBase*>(nullptr)));
    ASSERT_TRUE(s->insertPublisher(&registered));
    EXPECT_TRUE(s->removePublisher(3u));
    EXPECT_FALSE(s->removePublisher(3u));
}

// Insertion order is high, skipped, low, yet the log shows ascending id order; 0x80000000 would be
// negative as a signed int, so its place after 2 shows the ids are compared unsigned.
TEST_F(MessageServiceTest, TickDrivesFlaggedPublishersInIdOrder) {
    std::vector<unsigned> log;
    TestPublisher high(0x80000000u, &log), low(2, &log), skipped(5, &log);
    // Still registered, but left out of the tick.
    skipped.setTickedByService(false);
    MessageService* s = MessageService::instance();
    ASSERT_TRUE(s->insertPublisher(&high));
    ASSERT_TRUE(s->insertPublisher(&skipped));
    ASSERT_TRUE(s->insertPublisher(&low));
    Fixed step = Fixed::fromRaw(410);
    s->tick(step);
    EXPECT_EQ(log, (std::vector<unsigned>{2, 0x80000000u}));  // ids compare unsigned
    EXPECT_EQ(skipped.ticks, 0);
    EXPECT_EQ(low.lastStep.raw(), 410);
    EXPECT_EQ(high.lastStep.raw(), 410);
}

// a removes itself, and b removes c before c's turn comes, so c never ticks and only b is left.
TEST_F(MessageServiceTest, PublishersMayRemoveThemselvesOrOthersDuringTheTick) {
    std::vector<unsigned> log;
    TestPublisher a(1, &log), b(2, &log), c(3, &log);
    a.removeOnTick = 1;  // itself
    b.removeOnTick = 3;  // the next one
    MessageService* s = MessageService::instance();
    s->insertPublisher(&a);
    s->insertPublisher(&b);
    s->insertPublisher(&c);
    s->tick(Fixed::fromRaw(4096));
    EXPECT_EQ(log, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(s->getMessagePublisher(1), nullptr);
    EXPECT_EQ(s->getMessagePublisher(2), &b);
    EXPECT_EQ(s->getMessagePublisher(3), nullptr);
}

TEST_F(MessageServiceTest, DeletedServiceComesBackEmpty) {
    TestPublisher p(4);
    ASSERT_TRUE(MessageService::instance()->insertPublisher(&p));
    // After destroy, instance() makes a new service that holds none of the earlier publishers.
    MessageService::destroy();
    EXPECT_FALSE(MessageService::exists());
    EXPECT_EQ(MessageService::instance()->getMessagePublisher(4), nullptr);
    EXPECT_EQ(MessageService::instance()->publisherCount(), 0u);
}

}  // namespace
