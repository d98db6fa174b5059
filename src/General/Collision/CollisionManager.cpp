// Slot bookkeeping of the collision world and its calls into the sweep and prune.
#include "General/Collision/CollisionManager.h"

#include "General/Collision/Opcode/SweepAndPrune/OPC_BoxPruning.h"
#include "General/Debug/Assert.h"

CollisionManager::CollisionManager() : mEntitys(2 * FX32_ONE) {}

CollisionManager::~CollisionManager() { OPC::ReleasePruningSorters(); }

const OPC::CollisionMeta** CollisionManager::slots() const {
    return const_cast<const OPC::CollisionMeta**>(mEntitys.GetEntries());
}

uint32_t CollisionManager::RegisterCEntity(OPC::CollisionMeta* e) {
    if (!e || !mEntitys.Add(e)) return kNoSlot;
    const uint32_t slot = mEntitys.GetNbEntries() - 1;
    e->mIndex = static_cast<int32_t>(slot);
    return slot;
}

bool CollisionManager::InitSweepAndPrune() {
    if (mEntitys.GetEntries()) mSweepAndPrune.Init(mEntitys.GetNbEntries(), slots());
    return true;
}

bool CollisionManager::UpdateCollisionMeta(OPC::CollisionMeta* e) {
    QZK_ASSERT_MSG(e && e->mIndex >= 0, "index >= 0");
    const uint32_t index = static_cast<uint32_t>(e->mIndex);
    if (index >= mEntitys.GetNbEntries() || mEntitys[index] != e) return false;
    return mSweepAndPrune.UpdateObject(index, e, slots());
}

void CollisionManager::UnRegisterCEntity(uint32_t index) {
    QZK_ASSERT_MSG(index < mEntitys.GetNbEntries(), "cIndex >= 0 && cIndex < mEntitys.GetNbEntries()");
    // The partners are not visited: at tear-down some of them may already be
    // gone (entities that never unregister), so their lists are left alone.
    mEntitys[index] = nullptr;
}

bool CollisionManager::PerformBruteCollisionTest() {
    if (mEntitys.GetEntries()) OPC::CompleteBoxPruning(mEntitys.GetNbEntries(), slots(), OPC::Axes(0, 2, 1));
    return true;
}
