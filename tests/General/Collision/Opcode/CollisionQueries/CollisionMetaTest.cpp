// The collision entity: its defaults, touched-list ownership and its place
// in the type registry.
#include <gtest/gtest.h>

#include <memory>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"

using OPC::CollisionMeta;

namespace {

// An entity subclass registered the way the game's handlers are.
class Handle : public TypeInfoSupport<Handle, CollisionMeta, Tag_Concrete_Class> {};

}  // namespace

// A default entity has the box shape, index -1 (no slot yet), no flags and its own empty touched
// list with growth factor 8192.
TEST(CollisionMeta, NewEntityDefaults) {
    CollisionMeta e;
    EXPECT_EQ(e.mShape, OPC::COLLISION_SHAPE_AABB);
    EXPECT_EQ(e.mIndex, -1);
    EXPECT_EQ(e.mFlags, 0);
    ASSERT_NE(e.mTouched, nullptr);
    EXPECT_EQ(e.mTouched->GetNbEntries(), 0u);
    EXPECT_EQ(e.mTouched->GetGrowthFactor(), 8192);
    EXPECT_EQ(e.ValidateSettings(), nullptr);
    // The box starts zeroed, not left to chance.
    EXPECT_EQ(e.mBoundVolume.mCenter, OPC::Point(0, 0, 0));
    EXPECT_EQ(e.mBoundVolume.mExtents, OPC::Point(0, 0, 0));
    // Without an argument GetBoundVolume returns the entity's own box, so later writes show
    // through; the overload with an argument copies it out, as the 77 shows.
    EXPECT_EQ(e.GetBoundVolume(), &e.mBoundVolume);
    e.mBoundVolume.mCenter.x = 77;
    OPC::AABB copy;
    e.GetBoundVolume(&copy);
    EXPECT_EQ(copy.mCenter.x, 77);

    // 0x1F becomes 0x13: InitQuery clears bits 0x04 and 0x08 and keeps the first-contact and
    // temporal-coherence bits, so contact status reads false.
    e.mFlags = 0x1F;
    e.InitQuery();
    EXPECT_EQ(e.mFlags, 0x13);
    EXPECT_TRUE(e.FirstContactEnabled());
    EXPECT_TRUE(e.TemporalCoherenceEnabled());
    EXPECT_FALSE(e.GetContactStatus());

    // The shape constructor still leaves the entity unregistered and gives it a touched list.
    const CollisionMeta tree(OPC::COLLISION_SHAPE_OBB_TREE);
    EXPECT_EQ(tree.mShape, 7);
    EXPECT_EQ(tree.mIndex, -1);
    EXPECT_NE(tree.mTouched, nullptr);
}

// true keeps an existing list; false drops it, and repeating false is harmless; true after that
// makes a new empty list.
TEST(CollisionMeta, TouchPrimitivesSwitch) {
    CollisionMeta e;
    OPC::TouchedList* list = e.mTouched;
    e.SetTouchPrimitives(true);
    EXPECT_EQ(e.mTouched, list);
    e.SetTouchPrimitives(false);
    EXPECT_EQ(e.mTouched, nullptr);
    e.SetTouchPrimitives(false);
    EXPECT_EQ(e.mTouched, nullptr);
    e.SetTouchPrimitives(true);
    ASSERT_NE(e.mTouched, nullptr);
    EXPECT_EQ(e.mTouched->GetNbEntries(), 0u);
}

// The registry is initialised first, and live counts are read against a baseline because other
// entities may already exist.
TEST(CollisionMeta, RegisteredConcreteType) {
    TypeInfoInit::instance();
    const int live = CollisionMeta::mTypeInfo.getLiveCount();
    {
        CollisionMeta e;
        Handle h;
        EXPECT_EQ(e.GetTypeInfo(), &CollisionMeta::mTypeInfo);
        EXPECT_EQ(CollisionMeta::mTypeInfo.getLiveCount(), live + 2);  // h counts at every level
        EXPECT_EQ(Handle::mTypeInfo.getLiveCount(), 1);
        EXPECT_TRUE(h.isKindOf(&CollisionMeta::mTypeInfo));
        EXPECT_FALSE(e.isKindOf(&Handle::mTypeInfo));
        EXPECT_EQ(h.mShape, OPC::COLLISION_SHAPE_AABB);
    }
    // Leaving the scope brings the count back to the baseline.
    EXPECT_EQ(CollisionMeta::mTypeInfo.getLiveCount(), live);
    EXPECT_FALSE(CollisionMeta::mTypeInfo.isAbstract());
    // The factory builds a default entity from its type id, which owns it through the base
    // pointer.
    std::unique_ptr<BaseObject> made(ObjectFactory::Create(CollisionMeta::mTypeInfo.getTypeID()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeInfo(), &CollisionMeta::mTypeInfo);
    EXPECT_EQ(static_cast<CollisionMeta*>(made.get())->mIndex, -1);
}
