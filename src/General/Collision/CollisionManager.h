// The race scene's collision world: entities register and get a slot, report
// each move, and the incremental sweep and prune keeps every touched list
// current. No narrow-phase work is done here.
#pragma once
#include <cstdint>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceContainer.h"
#include "General/Collision/Opcode/SweepAndPrune/OPC_SweepAndPrune.h"

class CollisionManager {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    CollisionManager();
    ~CollisionManager();
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;

    // Appends e to the slots, sets its index and answers the slot; kNoSlot
    // (nothing registered) for a null entity or when memory ran out.
    uint32_t RegisterCEntity(OPC::CollisionMeta* e);
    // Rebuilds the lists and every touched list from the current boxes of
    // the registered entities (empty slots take no part).
    bool InitSweepAndPrune();
    // Brings e's endpoints to its current box and updates the touched lists.
    // False, changing nothing, for an entity that is not the one in its slot
    // or was registered after the last InitSweepAndPrune.
    bool UpdateCollisionMeta(OPC::CollisionMeta* e);
    // Empties the slot; the sweep and prune skips its endpoints from then on.
    // Touched lists that hold the entity keep it until the next start-up.
    void UnRegisterCEntity(uint32_t index);
    // Rebuilds every touched list by a complete box pruning.
    bool PerformBruteCollisionTest();

    const OPC::Container<OPC::CollisionMeta*>& GetEntities() const { return mEntitys; }
    const OPC::SweepAndPrune& GetSweepAndPrune() const { return mSweepAndPrune; }

private:
    const OPC::CollisionMeta** slots() const;

    OPC::Container<OPC::CollisionMeta*> mEntitys;
    OPC::SweepAndPrune mSweepAndPrune;
};
