// VOR_HippoBelly: building the chain of hop points, the swept start test
// at its first point and the jump start.
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_HippoBelly.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

VOR_HippoBelly::~VOR_HippoBelly() { deleteChain(); }

void VOR_HippoBelly::deleteChain() {
    for (HippoBellyUnitAdvanced* unit = mFirstUnit; unit != nullptr;) {
        HippoBellyUnitAdvanced* next = unit->mNextUnit;
        delete unit;
        unit = next;
    }
    mFirstUnit = mLastUnit = nullptr;
}

const HippoBellyUnitAdvanced* VOR_HippoBelly::GetValidFirstUnit() const {
    return gIsRaceReversed() ? mLastUnit : mFirstUnit;
}

Boolean VOR_HippoBelly::init(const SResource* entry, TextureManager*) {
    // The arrays are checked before any point is made: at least two points,
    // every array as long as "sectionid", every section in the track.
    if (!TrackPlacement::checkPointChain(entry, 2, INT32_MAX)) return False;
    const SArray<int32_t> sections = entry->getInt32Array(MemberName("sectionid"));
    const SArray<int32_t> side = entry->getFx32Array(MemberName("sidedistance"));
    const SArray<int32_t> forward = entry->getFx32Array(MemberName("forwarddistance"));
    const SArray<int32_t> heights = entry->getFx32Array(MemberName("worldpos_y"));
    const int num = sections.getLength();
    if (heights.getLength() != 0 && heights.getLength() < num) {
        TRACE("Track object placement refused: \"worldpos_y\" holds %d values for %d points", heights.getLength(), num);
        return False;
    }
    deleteChain();
    for (int i = 0; i < num; ++i) {
        auto* unit = new HippoBellyUnitAdvanced();
        unit->mSectionIndex = sections[i];
        gTrackInfo->getTrackSection(sections[i])->computeGroundPosition(side[i], forward[i], unit->mHopPoint);
        if (heights.getLength() != 0) unit->mHopPoint.y = heights[i];
        unit->mPrevUnit = mLastUnit;
        if (mLastUnit != nullptr) mLastUnit->mNextUnit = unit;
        else mFirstUnit = unit;
        mLastUnit = unit;
    }
    // The belly sits in the sub-space of the section where a kart meets it first.
    mTrackSectionIndex = GetValidFirstUnit()->mSectionIndex;
    mPosition = GetValidFirstUnit()->mHopPoint;
    return True;
}

CollideResult VOR_HippoBelly::collide(CollideObject* other) {
    CollideResult result;
    if (mResource == nullptr || mFirstUnit == nullptr || !sIsClass(other, ECO_Car)) return result;
    const Car* car = static_cast<const Car*>(other);
    if ((car->mBehavior.mStatus & VORCarBehavior::CBS_HIPPOJUMP) != 0) return result;
    const Vector3Fx& c = GetValidFirstUnit()->mHopPoint;
    const fx32 r = mResource->mCollideRadius;
    const Vector3Fx& p = car->mBehavior.getPrevPosition();
    const Vector3Fx& q = car->mBehavior.getPosition();
    // The step from p to q passes within r of c: the nearest point of the
    // step is p (c behind), q (c beyond) or the foot of c on the step.
    const Vector3Fx v = c - p;
    Vector3Fx d = q - p;
    d.normalize();
    const fx32 t = v.dotProduct(d);
    bool hit;
    if (t < 0) {
        hit = c.distance(p) < r;
    } else if (q.distance(p) < t) {
        hit = c.distance(q) < r;
    } else {
        const fx32 m = v.getNorm();
        hit = static_cast<int64_t>(gMulFx32(r, r)) + gMulFx32(t, t) - gMulFx32(m, m) >= 0;
    }
    if (!hit) return result;
    result.mReceiver = this;
    result.mOther = other;
    result.mHit = True;
    return result;
}

void VOR_HippoBelly::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) return;
    Car* car = static_cast<Car*>(info.mCollideObject);
    if ((car->mBehavior.mStatus & VORCarBehavior::CBS_HIPPOJUMP) != 0) return;
    KartRace& race = KartRace::get();
    if (!race.hasScene()) {
        TRACE("VOR_HippoBelly: no race scene to post the hippo jump to");
        return;
    }
    MsgKartHippoJump message;
    message.mReceiver = car;
    message.mSender = this;
    race.PostSceneMessage(message);
    const bool over = race.hasRace() && race.isRaceOver();
    if (over || !AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    const SoundCueID cue = audio->Play3DSoundCue("fs_jump_02");
    const Vector3Fx& at = car->mPosition;
    audio->UpdateSoundCue3DAttributes(
        cue, Math3D::vec3(Fixed::fromRaw(at.x), Fixed::fromRaw(at.y), Fixed::fromRaw(at.z)), Math3D::vec3());
}
