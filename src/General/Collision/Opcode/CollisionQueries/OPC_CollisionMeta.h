// The collision entity: a registered type carrying its world box, query
// flags, shape code, manager slot and the touched list of the entities whose
// boxes currently overlap its own.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/Ice/IceAABB.h"
#include "General/Collision/Opcode/Ice/IceContainer.h"
#include "General/TypeInfo/TypeFactory.h"

namespace OPC {

enum CollisionShape : int16_t {
    COLLISION_SHAPE_AABB = 2,
    COLLISION_SHAPE_OBB = 3,
    COLLISION_SHAPE_AABB_TREE = 6,
    COLLISION_SHAPE_OBB_TREE = 7,
};

// Query flag bits.
enum CollisionFlag : uint16_t {
    OPC_FIRST_CONTACT = 0x01,
    OPC_TEMPORAL_COHERENCE = 0x02,
    OPC_CONTACT = 0x04,
    OPC_CONTACT_FOUND_2 = 0x08,
    OPC_NO_PRIMITIVE_TESTS = 0x10,
};

class CollisionMeta;
typedef Container<CollisionMeta*> TouchedList;

class CollisionMeta
    : public TypeInfoSupport<CollisionMeta, BaseObject, Tag_Concrete_Class, DefaultObjectCreater<CollisionMeta>, 0> {
public:
    CollisionMeta();
    explicit CollisionMeta(CollisionShape shape);
    ~CollisionMeta() override;
    CollisionMeta(const CollisionMeta&) = delete;
    CollisionMeta& operator=(const CollisionMeta&) = delete;

    // Copies the world box into the caller's record.
    virtual void GetBoundVolume(AABB* box);
    // The world box the broad phase reads.
    virtual const AABB* GetBoundVolume() const;
    // Null: nothing to complain about.
    virtual const char* ValidateSettings();
    // Clears the contact bits (2 and 3).
    virtual void InitQuery();

    // On: makes an empty touched list when there is none; off: frees it.
    void SetTouchPrimitives(bool on);

    bool FirstContactEnabled() const { return (mFlags & OPC_FIRST_CONTACT) != 0; }
    bool TemporalCoherenceEnabled() const { return (mFlags & OPC_TEMPORAL_COHERENCE) != 0; }
    bool GetContactStatus() const { return (mFlags & OPC_CONTACT) != 0; }

    TouchedList* mTouched;
    // Zeroed at construction so that an entity whose owner has not written
    // its box yet sits at the origin instead of at random coordinates.
    AABB mBoundVolume;
    uint16_t mFlags;
    int16_t mShape;
    int32_t mIndex;
};

}  // namespace OPC
