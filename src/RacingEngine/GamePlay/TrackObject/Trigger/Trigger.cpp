// Trigger: reading the box, joining the collision world and the message pass.
#include "RacingEngine/GamePlay/TrackObject/Trigger/Trigger.h"

#include <algorithm>

#include "General/Collision/CollisionManager.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Race/Scene/Scene.h"

Trigger::Trigger() : TrackObject(False, 0) {
    mEnabled = True;
    mIsVisible = True;
}

Trigger::~Trigger() {
    // A trigger refused before registration still has a null world, so it never unregisters.
    if (mCollisionWorld != nullptr && mIndex >= 0) mCollisionWorld->UnRegisterCEntity(static_cast<uint32_t>(mIndex));
    mCollisionWorld = nullptr;
    mInside.clear();
}

Boolean Trigger::init(const SResource* entry, TextureManager*) {
    // The box is checked before the trigger joins the world, so a refused
    // entry leaves nothing registered.
    if (!TrackPlacement::placeBox(*this, entry)) return False;
    CollisionManager* world = gScene != nullptr ? gScene->GetCollideWorld() : nullptr;
    if (world == nullptr) {
        TRACE("Trigger refused: no race scene or collision world to join");
        return False;
    }
    // The three sizes are full lengths, while the box stores half extents. A width of 4.0 gives an
    // extent of 2.0 on each side.
    const fx32 width = entry->getFx32(MemberName("volumewidth"));
    const fx32 height = entry->getFx32(MemberName("volumeheight"));
    const fx32 length = entry->getFx32(MemberName("volumelength"));
    const SArray<int32_t> transform = entry->getFx32Array(MemberName("transform"));
    // The transform is read as four rows of four. Each row gives its first three values to the
    // rotation, so row 1 takes elements 4, 5 and 6. The fourth value of each row and the whole
    // last row are not read, and the centre comes from mPosition instead.
    for (int row = 0; row < 3; ++row)
        mBox.mRot.SetRow(row, OPC::Point(transform[row * 4], transform[row * 4 + 1], transform[row * 4 + 2]));
    mBox.mCenter = OPC::Point(mPosition.x, mPosition.y, mPosition.z);
    mBox.mExtents = OPC::Point(width / 2, height / 2, length / 2);
    // The axis-aligned volume enclosing the box is what GetBoundVolume hands to the world.
    mBoundVolume.CreateFrom(mBox);
    // A second init keeps the earlier registration instead of registering twice.
    if (mCollisionWorld == nullptr) {
        if (world->RegisterCEntity(this) == CollisionManager::kNoSlot) {
            TRACE("Trigger refused: the collision world took no more entities");
            return False;
        }
        mCollisionWorld = world;
    }
    return True;
}

void Trigger::GetBoundVolume(OPC::AABB* box) {
    if (box != nullptr) *box = mBoundVolume;
}

const OPC::AABB* Trigger::GetBoundVolume() const { return &mBoundVolume; }

void Trigger::update(fx32) {
    if (mCollisionWorld == nullptr) return;
    mCollisionWorld->UpdateCollisionMeta(this);
    // Exit runs first, so a kart added by the enter check is not re-examined in the same update. A
    // kart that has just left gets no inside message.
    exitCheck();
    enterCheck();
}

namespace {

// A null entry is not a kart.
bool isKart(const OPC::CollisionMeta* meta) { return meta != nullptr && meta->isKindOf(&Car::mTypeInfo); }

}  // namespace

void Trigger::exitCheck() {
    for (auto it = mInside.begin(); it != mInside.end();) {
        TriggerMsgHandle* kart = *it;
        // Entities that are not karts (another trigger overlapping this one)
        // are passed over, as in the enter check.
        bool seen = false;
        // A kart stays only if it is still among the touched karts and passes its exact test.
        // Failing either sends exit, and with no touched list every kart inside exits.
        if (mTouched != nullptr)
            for (uint32_t i = 0; i < mTouched->GetNbEntries() && !seen; ++i)
                seen = isKart((*mTouched)[i]) && (*mTouched)[i] == kart;
        if (seen && kart->NarrowCollideCheck(mBox)) {
            ++it;
            continue;
        }
        kart->HandleMsg(*this, TRIGGER_MSG_EXIT);
        // erase returns the next element, so the loop goes on without skipping one.
        it = mInside.erase(it);
    }
}

void Trigger::enterCheck() {
    if (mTouched == nullptr) return;
    for (uint32_t i = 0; i < mTouched->GetNbEntries(); ++i) {
        OPC::CollisionMeta* meta = (*mTouched)[i];
        if (!isKart(meta)) continue;
        // The cast goes through Car so the pointer lands on its TriggerMsgHandle base, the same
        // value that mInside holds.
        auto* kart = static_cast<TriggerMsgHandle*>(static_cast<Car*>(meta));
        // A kart already inside gets inside without a new exact test, because the exit check has
        // just confirmed it.
        if (std::find(mInside.begin(), mInside.end(), kart) != mInside.end()) {
            kart->HandleMsg(*this, TRIGGER_MSG_INSIDE);
        } else if (kart->NarrowCollideCheck(mBox)) {
            kart->HandleMsg(*this, TRIGGER_MSG_ENTER);
            mInside.push_back(kart);
        }
    }
}
