// The trigger-message entity: its defaults (every box accepted, messages
// ignored), dispatch to the overrides of its subclasses, and its place in
// the type registry under the collision entity.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "RacingEngine/GamePlay/TrackObject/Core/TriggerMsgHandle.h"

namespace {

// Builds an oriented box from a centre and extents with an identity rotation. With turned set,
// rows 0 and 2 are overwritten, so the rotation is no longer identity and the default test also
// gets a box that is not axis-aligned.
OPC::OBB box(OPC::Point centre, OPC::Point extents, bool turned) {
    OPC::OBB b;
    b.mCenter = centre;
    b.mExtents = extents;
    b.mRot.Identity();
    if (turned) {
        b.mRot.SetRow(0, OPC::Point(2896, 0, -2896));
        b.mRot.SetRow(2, OPC::Point(2896, 0, 2896));
    }
    return b;
}

// A receiver that keeps what it is sent and answers its own box test.
class Recorder : public TypeInfoSupport<Recorder, TriggerMsgHandle, Tag_Concrete_Class> {
public:
    // Stores the sender's address and the message type in arrival order. A test can then check
    // both that dispatch reached this override and the order of the calls.
    void HandleMsg(TriggerMsgHandle& trigger, ETriggerMsgType type) override { got.emplace_back(&trigger, type); }
    // Accepts only boxes whose centre has a negative x. One call answering true and another
    // answering false proves that this override answered, not the base.
    bool NarrowCollideCheck(const OPC::OBB& b) override { return b.mCenter.x < 0; }
    std::vector<std::pair<TriggerMsgHandle*, ETriggerMsgType>> got;
};

// A receiver that overrides nothing, as a kart leaves the messages alone.
class Plain : public TypeInfoSupport<Plain, TriggerMsgHandle, Tag_Concrete_Class> {};

}  // namespace

TEST(TriggerMsgHandle, MessageTypes) {
    EXPECT_EQ(TRIGGER_MSG_ENTER, 0);
    EXPECT_EQ(TRIGGER_MSG_INSIDE, 1);
    EXPECT_EQ(TRIGGER_MSG_EXIT, 2);
}

TEST(TriggerMsgHandle, EveryBoxPassesTheDefaultTest) {
    // The three boxes are a zero-size box at the origin, a large axis-aligned box, and a turned
    // box whose coordinates lie near the limits of int. The default must accept each of them.
    const OPC::OBB boxes[] = {
        box(OPC::Point(0, 0, 0), OPC::Point(0, 0, 0), false),
        box(OPC::Point(-409600, 0, 409600), OPC::Point(4096, 4096, 4096), false),
        box(OPC::Point(1 << 30, -(1 << 30), 7), OPC::Point(1, 2, 3), true),
    };
    TriggerMsgHandle h;
    Plain p;
    for (const OPC::OBB& b : boxes) {
        EXPECT_TRUE(h.NarrowCollideCheck(b));
        // The cast makes the call go through the base interface. This shows that a subclass
        // overriding nothing inherits the accept-all answer.
        EXPECT_TRUE(static_cast<TriggerMsgHandle&>(p).NarrowCollideCheck(b));
    }
}

TEST(TriggerMsgHandle, DefaultHandlerLeavesTheEntityAsItWas) {
    TriggerMsgHandle trigger, h;
    // Every field the handler could touch gets a non-default value, so any write by the default
    // HandleMsg would show in the checks after each message.
    h.mFlags = 0x15;
    h.mIndex = 3;
    h.mBoundVolume = OPC::AABB(OPC::Point(1, 2, 3), OPC::Point(4, 5, 6));
    // The touched list holds one entry. The checks below require it to stay exactly one, and to be
    // the same sender, after each of the three messages.
    h.mTouched->Add(&trigger);
    for (ETriggerMsgType t : {TRIGGER_MSG_ENTER, TRIGGER_MSG_INSIDE, TRIGGER_MSG_EXIT}) {
        h.HandleMsg(trigger, t);
        EXPECT_EQ(h.mFlags, 0x15);
        EXPECT_EQ(h.mIndex, 3);
        EXPECT_EQ(h.mShape, OPC::COLLISION_SHAPE_AABB);
        EXPECT_EQ(h.mBoundVolume.mCenter, OPC::Point(1, 2, 3));
        EXPECT_EQ(h.mBoundVolume.mExtents, OPC::Point(4, 5, 6));
        ASSERT_EQ(h.mTouched->GetNbEntries(), 1u);
        EXPECT_EQ((*h.mTouched)[0], &trigger);
        // The sender is not touched either.
        EXPECT_EQ(trigger.mFlags, 0);
        EXPECT_EQ(trigger.mTouched->GetNbEntries(), 0u);
    }
}

TEST(TriggerMsgHandle, SubclassesAnswerThroughTheEntity) {
    Recorder r;
    TriggerMsgHandle trigger;
    // The calls go through a base reference, so they reach Recorder only by virtual dispatch.
    TriggerMsgHandle& asEntity = r;
    asEntity.HandleMsg(trigger, TRIGGER_MSG_ENTER);
    asEntity.HandleMsg(trigger, TRIGGER_MSG_INSIDE);
    asEntity.HandleMsg(trigger, TRIGGER_MSG_EXIT);
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(r.got[0], std::make_pair(&trigger, TRIGGER_MSG_ENTER));
    EXPECT_EQ(r.got[1], std::make_pair(&trigger, TRIGGER_MSG_INSIDE));
    EXPECT_EQ(r.got[2], std::make_pair(&trigger, TRIGGER_MSG_EXIT));
    EXPECT_TRUE(asEntity.NarrowCollideCheck(box(OPC::Point(-1, 0, 0), OPC::Point(1, 1, 1), false)));
    EXPECT_FALSE(asEntity.NarrowCollideCheck(box(OPC::Point(1, 0, 0), OPC::Point(1, 1, 1), false)));
}

TEST(TriggerMsgHandle, RegisteredUnderTheCollisionEntity) {
    // Builds the type registry before any base-type or live-count query.
    TypeInfoInit::instance();
    EXPECT_EQ(TriggerMsgHandle::mTypeInfo.getBaseTypeInfo(), &OPC::CollisionMeta::mTypeInfo);
    EXPECT_FALSE(TriggerMsgHandle::mTypeInfo.isAbstract());
    // Live counts are read before the scope and compared as differences, because other objects may
    // already be alive when the test starts.
    const int entities = OPC::CollisionMeta::mTypeInfo.getLiveCount();
    const int handles = TriggerMsgHandle::mTypeInfo.getLiveCount();
    {
        TriggerMsgHandle h;
        Plain p;
        OPC::CollisionMeta e;
        EXPECT_EQ(h.GetTypeInfo(), &TriggerMsgHandle::mTypeInfo);
        EXPECT_TRUE(h.isKindOf(&OPC::CollisionMeta::mTypeInfo));
        EXPECT_TRUE(p.isKindOf(&TriggerMsgHandle::mTypeInfo));
        EXPECT_FALSE(e.isKindOf(&TriggerMsgHandle::mTypeInfo));
        EXPECT_EQ(TriggerMsgHandle::mTypeInfo.getLiveCount(), handles + 2);
        // The three new collision entities are h, p and e. A handle counts under its collision
        // base as well as under its own type.
        EXPECT_EQ(OPC::CollisionMeta::mTypeInfo.getLiveCount(), entities + 3);
    }
    // Leaving the scope destroys h and p, so the handle count falls back to its earlier value.
    EXPECT_EQ(TriggerMsgHandle::mTypeInfo.getLiveCount(), handles);
    // The factory builds an object from the type id alone. The checks below expect it to have the
    // AABB shape, index -1 and a non-null touched list.
    std::unique_ptr<BaseObject> made(ObjectFactory::Create(TriggerMsgHandle::mTypeInfo.getTypeID()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeInfo(), &TriggerMsgHandle::mTypeInfo);
    auto* handle = static_cast<TriggerMsgHandle*>(made.get());
    EXPECT_EQ(handle->mShape, OPC::COLLISION_SHAPE_AABB);
    EXPECT_EQ(handle->mIndex, -1);
    EXPECT_NE(handle->mTouched, nullptr);
}
