// Collision entity construction, touched-list ownership and the default
// virtual operations.
#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"

namespace OPC {

CollisionMeta::CollisionMeta() : CollisionMeta(COLLISION_SHAPE_AABB) {}

// The touched list is created at once with growth factor 2. The box is zeroed, the flags are clear
// and mIndex starts at -1.
CollisionMeta::CollisionMeta(CollisionShape shape)
    : mTouched(new TouchedList(2 * FX32_ONE)),
      mBoundVolume(Point(0, 0, 0), Point(0, 0, 0)),
      mFlags(0),
      mShape(shape),
      mIndex(-1) {}

// mTouched may already be null after SetTouchPrimitives(false).
CollisionMeta::~CollisionMeta() { delete mTouched; }

void CollisionMeta::GetBoundVolume(AABB* box) { *box = mBoundVolume; }

const AABB* CollisionMeta::GetBoundVolume() const { return &mBoundVolume; }

const char* CollisionMeta::ValidateSettings() { return nullptr; }

// The mask keeps the first-contact, coherence and no-primitive-test bits.
void CollisionMeta::InitQuery() { mFlags &= 0xFFF3; }

void CollisionMeta::SetTouchPrimitives(bool on) {
    if (on) {
        // A second call with on keeps the existing list and its entries.
        if (!mTouched) mTouched = new TouchedList(2 * FX32_ONE);
        return;
    }
    // Off frees the list with its entries; mTouched stays null until touch collection is turned on
    // again.
    delete mTouched;
    mTouched = nullptr;
}

}  // namespace OPC
