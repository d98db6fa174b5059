// Tests of the game world's message daemon: posting limits, delays and
// delivery order, handler registration, the message service entry and the
// state machine's interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "General/MessageService/MessageService.h"
#include "General/TypeInfo/TypeFactory.h"
#include "General/XBaseGameWorld/XBaseGameWorld.h"
#include "tests/Support/Services.h"

// A concrete world that records what reaches it.
class RecordingWorld : public TypeInfoSupport<RecordingWorld, XBaseGameWorld, Tag_Concrete_Class> {
public:
    void update(Fixed) override {}
    bool InputMsgHandler(const InputMessage&) override { return false; }
    // Records each (current, wanted) pair the state machine asks about and answers with
    // allowSwitch.
    bool getStateTransitionInfo(unsigned current, unsigned wanted) override {
        vetted.emplace_back(current, wanted);
        return allowSwitch;
    }
    void onStateExit(unsigned state, unsigned) override { exited.push_back(state); }
    void onStateEnter(unsigned state, unsigned) override { entered.push_back(state); }

    BOOL messageHandle(const XGameMsg& msg) override {
        received.push_back(msg.kind);
        // Tries to post from inside delivery and stores whether that was accepted.
        if (postWhileDelivering) {
            XGameMsg* out = nullptr;
            postResults.push_back(postMessage(&out, Fixed()));
        }
        return true;
    }
    // A second member handler, registered by the tests alongside messageHandle.
    BOOL otherHandle(const XGameMsg& msg) {
        otherReceived.push_back(msg.kind);
        return true;
    }

    using XMessageDaemon<XGameMsg>::setDiscardPending;

    std::vector<int> received, otherReceived;
    std::vector<bool> postResults;
    bool postWhileDelivering = false;
    std::vector<std::pair<unsigned, unsigned>> vetted;
    std::vector<unsigned> exited, entered;
    bool allowSwitch = true;
};

namespace {

// A second kind of handler owner.
struct Listener {
    // Logs its own address, so the order of the calls can be checked.
    BOOL onMessage(const XGameMsg& msg) {
        if (log) log->push_back(this);
        return true;
    }
    std::vector<const Listener*>* log = nullptr;
};

// Builds a Fixed from its raw representation, so delays and steps are given exactly.
Fixed raw(int32_t v) { return Fixed::fromRaw(v); }

class XBaseGameWorldTest : public testing::Test {
protected:
    void SetUp() override { life.clearAtEnd<MessageService>(); }  // made by the first world
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;

    // Posts a message of the kind with the delay; false when refused.
    static bool post(XBaseGameWorld& world, int kind, Fixed delay) {
        // postMessage hands back a block through msg. The kind is written after the post returns,
        // and handlers read it only when the message is delivered.
        XGameMsg* msg = nullptr;
        if (!world.postMessage(&msg, delay)) return false;
        EXPECT_NE(msg, nullptr);
        msg->kind = kind;
        return true;
    }
};

TEST_F(XBaseGameWorldTest, PoolsAreSizedForTheirRecords) {
    RecordingWorld world;
    // The message pool's block is one 84-byte proxy record.
    EXPECT_EQ(sizeof(MessageProxy<XGameMsg>), 84u);
    EXPECT_EQ(world.getMessagePool().getBlockSize(), sizeof(MessageProxy<XGameMsg>));
    EXPECT_EQ(world.getHandlerPool().getBlockSize(), (sizeof(MsgCallBack_MemberFunction<XGameMsg, XBaseGameWorld>)));
    EXPECT_EQ(world.getMessagePool().getMaxBlockNum(), 100u);
    EXPECT_EQ(world.getHandlerPool().getMaxBlockNum(), 100u);
    // A new world has already registered its own messageHandle, which uses one block of the
    // handler pool.
    EXPECT_EQ(world.getHandlerPool().getUsedBlockNum(), 1u);  // the world's own handler
    EXPECT_EQ(world.getHandlers().size(), 1u);
}

TEST_F(XBaseGameWorldTest, EntersTheMessageServiceButIsNotTickedByIt) {
    {
        RecordingWorld world;
        EXPECT_EQ(world.getMessageTypeID(), static_cast<unsigned>(MessageProxy<XGameMsg>::MsgTypeID));
        // Id 1 is the only message type of the program.
        EXPECT_EQ(world.getMessageTypeID(), 1u);  // the only message type of the program
        // Building the world registers it as the publisher for its message type.
        EXPECT_EQ(MessageService::instance()->getMessagePublisher(1), static_cast<MessagePublisherBase*>(&world));
        EXPECT_FALSE(world.isTickedByService());
        ASSERT_TRUE(post(world, 9, Fixed()));
        // Ticking the service does not deliver anything; only the world's own tickMsg does.
        MessageService::instance()->tick(raw(4096));
        EXPECT_TRUE(world.received.empty());
        world.tickMsg(raw(1));
        EXPECT_EQ(world.received, std::vector<int>{9});
    }
    // Destroying the world clears its publisher slot.
    EXPECT_EQ(MessageService::instance()->getMessagePublisher(1), nullptr);
    // A world built after the service was deleted creates a fresh one.
    MessageService::destroy();
    RecordingWorld again;
    EXPECT_TRUE(MessageService::exists());
    EXPECT_EQ(MessageService::instance()->publisherCount(), 1u);
}

TEST_F(XBaseGameWorldTest, The101stPendingMessageIsRefused) {
    RecordingWorld world;
    // One message is due at once, and the 99 posted after it wait for Fixed(10), which fills all
    // 100 blocks of the pool.
    ASSERT_TRUE(post(world, 1, Fixed()));
    for (int i = 0; i < 99; ++i) ASSERT_TRUE(post(world, 2, Fixed(10))) << i;
    EXPECT_EQ(world.getPendingCount(), 100u);
    XGameMsg* refused = nullptr;
    EXPECT_FALSE(world.postMessage(&refused, Fixed()));
    // A refused post leaves the out pointer null.
    EXPECT_EQ(refused, nullptr);
    world.tickMsg(raw(1));
    EXPECT_EQ(world.received, std::vector<int>{1});
    // Delivering the due message returns one block, so exactly one more post is accepted.
    EXPECT_EQ(world.getPendingCount(), 99u);
    EXPECT_TRUE(post(world, 3, Fixed()));
    EXPECT_FALSE(post(world, 4, Fixed()));
}

TEST_F(XBaseGameWorldTest, ADelayIsDeliveredOnTheTickThatReachesIt) {
    struct Case {
        int32_t delay, step;
    } cases[] = {{2048, 512}, {2048, 410}, {2048, 2047}, {2048, 2048}, {2048, 4096}, {0, 1}, {1, 1}, {4096, 300}};
    for (const Case& c : cases) {
        // Independent reference: the first tick whose accumulated steps reach the delay.
        int expectedTick = 1;
        // Counts the ticks until the summed steps reach the delay. For example, 2048 with steps of
        // 410 sums to 410, 820, 1230, 1640 and 2050, so delivery falls on tick 5; 4096 in steps of
        // 300 falls on tick 14.
        for (int64_t sum = c.step; sum < c.delay; sum += c.step) ++expectedTick;
        RecordingWorld world;
        ASSERT_TRUE(post(world, 5, raw(c.delay)));
        int tick = 0;
        // The 100-tick cap turns a message that is never delivered into a failure rather than an
        // endless loop.
        while (world.received.empty() && tick < 100) {
            world.tickMsg(raw(c.step));
            ++tick;
        }
        EXPECT_EQ(tick, expectedTick) << "delay " << c.delay << " step " << c.step;
        EXPECT_EQ(world.getPendingCount(), 0u);
    }
}

TEST_F(XBaseGameWorldTest, MessagesDueInOneTickAreDeliveredNewestFirst) {
    RecordingWorld world;
    ASSERT_TRUE(post(world, 1, Fixed()));
    ASSERT_TRUE(post(world, 2, Fixed(1)));
    ASSERT_TRUE(post(world, 3, Fixed()));
    ASSERT_TRUE(post(world, 4, raw(100)));
    world.tickMsg(raw(100));
    // Messages 1, 3 and 4 all become due on this tick and arrive newest first, whatever their
    // delays were. Message 2 is still waiting.
    EXPECT_EQ(world.received, (std::vector<int>{4, 3, 1}));
    world.tickMsg(raw(4096));
    EXPECT_EQ(world.received, (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(XBaseGameWorldTest, PostingDuringDeliveryIsRefused) {
    RecordingWorld world;
    world.postWhileDelivering = true;
    ASSERT_TRUE(post(world, 1, Fixed()));
    ASSERT_TRUE(post(world, 2, Fixed()));
    world.tickMsg(raw(1));
    // Both handler calls had their posts refused.
    EXPECT_EQ(world.postResults, (std::vector<bool>{false, false}));
    EXPECT_EQ(world.getPendingCount(), 0u);
    // The delivering flag is cleared when the pass ends.
    EXPECT_FALSE(world.isDelivering());
    EXPECT_TRUE(post(world, 3, Fixed()));  // allowed again after the pass
}

TEST_F(XBaseGameWorldTest, PostingResetsTheHeaderAndKeepsThePayload) {
    RecordingWorld world;
    XGameMsg* msg = nullptr;
    ASSERT_TRUE(world.postMessage(&msg, Fixed()));
    // Fills every field so the next post can show which ones it resets.
    std::memset(msg->payload, 0xAB, sizeof msg->payload);
    msg->word = 77;
    msg->sender = XObjectID::make(1, 2);
    msg->receiver = XObjectID::make(3, 4);
    msg->kind = 12;
    world.tickMsg(raw(1));
    XGameMsg* reused = nullptr;
    ASSERT_TRUE(world.postMessage(&reused, Fixed()));
    ASSERT_EQ(reused, msg);  // the block given back is the next one taken
    EXPECT_EQ(reused->word, 0u);
    EXPECT_EQ(reused->kind, 0);
    // An XObjectID is four bytes, so both identifiers are compared as raw bytes against
    // INVALID_OBJID.
    EXPECT_EQ(std::memcmp(&reused->sender, &INVALID_OBJID, 4), 0);
    EXPECT_EQ(std::memcmp(&reused->receiver, &INVALID_OBJID, 4), 0);
    // The payload is left as the previous message wrote it.
    for (uint8_t b : reused->payload) ASSERT_EQ(b, 0xAB);
}

TEST_F(XBaseGameWorldTest, ADiscardRequestDropsWhatIsLeftAfterDelivery) {
    RecordingWorld world;
    ASSERT_TRUE(post(world, 1, Fixed(5)));
    ASSERT_TRUE(post(world, 2, Fixed()));
    ASSERT_TRUE(post(world, 3, Fixed(5)));
    // The request is acted on during the next tick.
    world.setDiscardPending();
    world.tickMsg(raw(1));
    // Message 2, which is due, is still delivered, and the delayed messages 1 and 3 are dropped
    // after it.
    EXPECT_EQ(world.received, std::vector<int>{2});
    EXPECT_EQ(world.getPendingCount(), 0u);
    ASSERT_TRUE(post(world, 4, Fixed(5)));
    world.tickMsg(raw(1));
    // The request was used up, so a message posted later survives a tick.
    EXPECT_EQ(world.getPendingCount(), 1u);  // the request was used up
}

TEST_F(XBaseGameWorldTest, ADuplicateHandlerIsRefusedAndItsBlockGivenBack) {
    RecordingWorld world;
    EXPECT_TRUE(world.registerCallback(&world, &RecordingWorld::otherHandle));
    // otherHandle takes a second block.
    EXPECT_EQ(world.getHandlerPool().getUsedBlockNum(), 2u);
    // Far more refusals than the pool has blocks: none of them keeps one.
    for (int i = 0; i < 300; ++i) {
        ASSERT_FALSE(world.registerCallback(&world, &RecordingWorld::otherHandle));
        // The world's base handler is already registered, so registering it again through the base
        // class is refused as well.
        ASSERT_FALSE(world.registerCallback<XBaseGameWorld>(&world, &XBaseGameWorld::messageHandle));
    }
    EXPECT_EQ(world.getHandlerPool().getUsedBlockNum(), 2u);
    EXPECT_EQ(world.getHandlers().size(), 2u);
    ASSERT_TRUE(post(world, 6, Fixed()));
    world.tickMsg(raw(1));
    EXPECT_EQ(world.received, std::vector<int>{6});
    // Both registered handlers receive the single message.
    EXPECT_EQ(world.otherReceived, std::vector<int>{6});
}

TEST_F(XBaseGameWorldTest, HandlersRunInKeyOrderAndKeysKeepTheWholeOwnerAddress) {
    RecordingWorld world;
    std::vector<const Listener*> calls;
    Listener listeners[3];
    for (Listener& l : listeners) {
        l.log = &calls;
        ASSERT_TRUE(world.registerCallback(&l, &Listener::onMessage));
    }
    ASSERT_TRUE(post(world, 1, Fixed()));
    world.tickMsg(raw(1));
    // Listeners share their member, so their order is the order of their addresses.
    std::vector<const Listener*> expected = {&listeners[0], &listeners[1], &listeners[2]};
    // Sorts by raw address, the same order the handler keys give when the members are equal.
    std::sort(expected.begin(), expected.end(), [](const Listener* a, const Listener* b) {
        return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
    });
    EXPECT_EQ(calls, expected);

    MsgHandlerKey key = MsgHandlerKey::make(&listeners[1], &Listener::onMessage);
    // The key holds the owner's full address as a uintptr_t.
    EXPECT_EQ(key.owner, reinterpret_cast<uintptr_t>(&listeners[1]));
    EXPECT_TRUE(key == MsgHandlerKey::make(&listeners[1], &Listener::onMessage));
    EXPECT_FALSE(key == MsgHandlerKey::make(&listeners[2], &Listener::onMessage));
    // The same owner with a different member gives a different key.
    EXPECT_FALSE(MsgHandlerKey::make(&world, &RecordingWorld::otherHandle) ==
                 MsgHandlerKey::make(&world, &RecordingWorld::messageHandle));
    EXPECT_FALSE(key == INVALID_MSG_HANDLER_KEY);
}

TEST_F(XBaseGameWorldTest, AFullHandlerPoolStops) {
    RecordingWorld world;
    static Listener listeners[100];
    // The world's own handler plus 99 listeners fill all 100 blocks.
    for (int i = 0; i < 99; ++i) ASSERT_TRUE(world.registerCallback(&listeners[i], &Listener::onMessage));
    EXPECT_EQ(world.getHandlerPool().getUsedBlockNum(), 100u);
    // The 101st registration stops the process on the assertion that a handler block was obtained.
    EXPECT_DEATH(world.registerCallback(&listeners[99], &Listener::onMessage), "Assertion `handler' failed");
}

TEST_F(XBaseGameWorldTest, TheStateMachineAsksAndTellsTheWorld) {
    RecordingWorld world;
    world.allowSwitch = false;
    // The world refuses, so the state stays 0 and no exit or enter is called.
    EXPECT_FALSE(world.getStateMachine().setState(3, 0));
    EXPECT_EQ(world.getStateMachine().getCurrentState(), 0u);
    world.allowSwitch = true;
    EXPECT_TRUE(world.getStateMachine().setState(3, 0));
    // Both attempts asked the world, each to go from 0 to 3.
    EXPECT_EQ(world.vetted, (std::vector<std::pair<unsigned, unsigned>>{{0, 3}, {0, 3}}));
    // Only the allowed switch exits state 0 and enters state 3.
    EXPECT_EQ(world.exited, std::vector<unsigned>{0});
    EXPECT_EQ(world.entered, std::vector<unsigned>{3});
}

TEST_F(XBaseGameWorldTest, OnlyTheConcreteWorldCanBeCreatedByTheRegistry) {
    // An abstract class cannot be created by name.
    EXPECT_EQ(ObjectFactory::Create("XBaseGameWorld"), nullptr);
    BaseObject* made = ObjectFactory::Create("RecordingWorld");
    ASSERT_NE(made, nullptr);
    auto* world = dynamic_cast<RecordingWorld*>(made);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(MessageService::instance()->getMessagePublisher(1), static_cast<MessagePublisherBase*>(world));
    // The base's own answers.
    XGameMsg msg{};
    // Calling the base's messageHandle directly skips the override.
    EXPECT_FALSE(world->XBaseGameWorld::messageHandle(msg));
    EXPECT_FALSE(world->defaultMessageHandle(msg));
    EXPECT_FALSE(world->load());
    EXPECT_FALSE(world->save());
    delete made;
    EXPECT_EQ(MessageService::instance()->getMessagePublisher(1), nullptr);
    // Once the object is deleted, no RecordingWorld is left alive.
    EXPECT_EQ(RecordingWorld::mTypeInfo.getLiveCount(), 0);
}

}  // namespace
