// VOR_Transport: the inside test and sending a kart to the partner.
#include "RacingEngine/GamePlay/TrackObject/VOR_Transport.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"

Boolean VOR_Transport::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_StaticAreaTrackObject::init(entry, textures)) return False;
    // The index by which the manager pairs this transport with its partner.
    mTransportIndex = srInt32(entry, "transportIndex");
    return True;
}

CollideResult VOR_Transport::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || other->getClass() != ECO_Car) return r;
    const Car* kart = static_cast<const Car*>(other);
    // A kart without a track position counts with radius 0, so only the area's own radius applies.
    const fx32 kartRadius = kart->getTrackPosition() != nullptr ? kart->getTrackPosition()->mCapsule.mRadius : 0;
    // The distance check comes first; the triangle tests run only for karts near enough.
    if (kart->mPosition.distance(mPosition) >= fxa::add32(mRadius, kartRadius)) return r;
    if (!mTriangles[0].isPointInside(kart->mPosition) && !mTriangles[1].isPointInside(kart->mPosition)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void VOR_Transport::onCollide(CollideInfo& info) {
    CollideObject* other = info.mCollideObject;
    // Without a partner collide() still reports the hit, but the kart stays where it is.
    if (mPartner == nullptr || other == nullptr || other->getClass() != ECO_Car) return;
    mPartner->receive(static_cast<Car*>(other));
}

void VOR_Transport::receive(Car* kart) const {
    CarOnTrack* position = kart != nullptr ? kart->getTrackPosition() : nullptr;
    if (position == nullptr || gTrackInfo == nullptr) return;
    const TrackSection* section = gTrackInfo->getTrackSection(mTrackSectionIndex);
    if (section == nullptr) return;
    // The kart is put on the partner's section at the partner's forward and side distance.
    position->setPosition(section, mForwardDistance, mSideDistance, True, False);
}
