// The stand-in event services: registration results, group matching, queued
// delivery only at dispatch, and listeners leaving during delivery.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/EventMPI.h"
#include "Platform/Control/Events.h"

using namespace Ossivant::Vesk;

namespace {

// Records each delivered event's type and, by that type, its payload: touch data, power state, or
// else a button mask, since any other type is cast to a button message.
struct Recorder : IEventListener {
    Recorder(const tEventType* groups, uint32_t n) : IEventListener(groups, n) {}
    tEventStatus Notify(const IEventMessage& msg) override {
        types.push_back(msg.GetEventType());
        if (msg.GetEventType() == kTouchStateChanged)
            touches.push_back(static_cast<const CTouchMessage&>(msg).GetTouchState());
        else if (msg.GetEventType() == kPowerStateChanged)
            powers.push_back(static_cast<const CPowerMessage&>(msg).GetPowerState());
        else
            masks.push_back(static_cast<const CButtonMessage&>(msg).GetButtonState().buttonState);
        // This runs after the event is recorded, so a test can unregister or post while delivery
        // is still in progress.
        if (onNotify) onNotify();
        return 1;
    }
    std::vector<tEventType> types;
    std::vector<uint32_t> masks;
    std::vector<tTouchData> touches;
    std::vector<tPowerState> powers;
    std::function<void()> onNotify;
};

// One listener with these groups hears both buttons and touches; kPowerGroups hears only power.
const tEventType kButtonGroups[] = {kAllButtonEvents, kAllTouchEvents};
const tEventType kPowerGroups[] = {kAllPowerEvents};

// Resetting on both sides keeps listeners, queued events and injected registration results from
// leaking between tests.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Events::reset(); }
    void TearDown() override { Platform::Events::reset(); }
    CEventMPI events;
    CButtonMPI buttons;
};

}  // namespace

TEST_F(EventTest, EventsWaitForDispatchAndReachMatchingGroupsOnly) {
    Recorder btn(kButtonGroups, 2), pwr(kPowerGroups, 1);
    ASSERT_EQ(buttons.RegisterEventListener(&btn), kNoErr);
    ASSERT_EQ(events.RegisterEventListener(&pwr, 0), kNoErr);

    // Nothing is delivered when posting; each event waits in the queue until dispatch.
    Platform::Events::postButton(0x30);
    Platform::Events::postTouch(0, 320, -5);
    Platform::Events::postPower(7);
    EXPECT_TRUE(btn.types.empty());
    EXPECT_EQ(Platform::Events::pendingCount(), 3u);

    // The result counts deliveries: btn takes the button and touch events in the order they were
    // posted, pwr takes the power event, giving 3.
    EXPECT_EQ(Platform::Events::dispatch(), 3u);
    EXPECT_EQ(btn.types, (std::vector<tEventType>{kButtonStateChanged, kTouchStateChanged}));
    EXPECT_EQ(btn.masks, std::vector<uint32_t>{0x30});
    ASSERT_EQ(btn.touches.size(), 1u);
    EXPECT_EQ(btn.touches[0].touchState, 0);
    EXPECT_EQ(btn.touches[0].x, 320);
    EXPECT_EQ(btn.touches[0].y, -5);
    EXPECT_EQ(pwr.types, std::vector<tEventType>{kPowerStateChanged});
    EXPECT_EQ(pwr.powers, std::vector<tPowerState>{7});
    EXPECT_EQ(Platform::Events::pendingCount(), 0u);
}

TEST_F(EventTest, InjectedRegistrationFailureRegistersNothing) {
    Recorder btn(kButtonGroups, 2), pwr(kPowerGroups, 1);
    // The injected result applies only to the Event service, so the Button registration below
    // still succeeds until that service gets its own result.
    Platform::Events::setRegisterResult(Platform::Events::Service::Event, 5);
    EXPECT_EQ(events.RegisterEventListener(&pwr, 0), 5);
    EXPECT_EQ(buttons.RegisterEventListener(&btn), kNoErr);
    Platform::Events::setRegisterResult(Platform::Events::Service::Button, -1);
    Recorder other(kButtonGroups, 2);
    EXPECT_EQ(buttons.RegisterEventListener(&other), -1);
    // Only btn was registered, because both failed registrations add nothing; pwr was never
    // registered, so unregistering it fails.
    EXPECT_EQ(Platform::Events::listenerCount(), 1u);
    EXPECT_NE(events.UnregisterEventListener(&pwr), kNoErr);
}

TEST_F(EventTest, UnregisteredAndDestroyedListenersHearNothing) {
    Recorder kept(kButtonGroups, 2);
    ASSERT_EQ(buttons.RegisterEventListener(&kept), kNoErr);
    {
        Recorder gone(kButtonGroups, 2);
        ASSERT_EQ(buttons.RegisterEventListener(&gone), kNoErr);
        EXPECT_EQ(Platform::Events::listenerCount(), 2u);
    }
    // Destroying gone removes it, taking the count from 2 to 1, with no call to unregister.
    EXPECT_EQ(Platform::Events::listenerCount(), 1u);
    EXPECT_EQ(buttons.UnregisterEventListener(&kept), kNoErr);
    Platform::Events::postButton(1);
    // One event is pending but no listener is left, so there are 0 deliveries, which shows
    // dispatch counts deliveries, not events.
    EXPECT_EQ(Platform::Events::dispatch(), 0u);
    EXPECT_TRUE(kept.types.empty());
}

TEST_F(EventTest, ListenerLeavingDuringDeliveryIsSkipped) {
    Recorder first(kButtonGroups, 2), second(kButtonGroups, 2);
    ASSERT_EQ(buttons.RegisterEventListener(&first), kNoErr);
    ASSERT_EQ(buttons.RegisterEventListener(&second), kNoErr);
    // Unregistering second during first's delivery makes dispatch skip it, and the event posted
    // here stays queued, so each dispatch delivers once and first sees masks 1 then 2.
    first.onNotify = [&] {
        buttons.UnregisterEventListener(&second);
        Platform::Events::postButton(2);  // waits for the next dispatch
    };
    Platform::Events::postButton(1);
    EXPECT_EQ(Platform::Events::dispatch(), 1u);
    EXPECT_TRUE(second.types.empty());
    EXPECT_EQ(Platform::Events::pendingCount(), 1u);
    EXPECT_EQ(Platform::Events::dispatch(), 1u);
    EXPECT_EQ(first.masks, (std::vector<uint32_t>{1, 2}));
}
