// VOR_StaticAreaTrackObject: placement, geometry and the inside test.
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_StaticAreaTrackObject.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/TrackInfo.h"

const TrackSection* VOR_StaticAreaTrackObject::section() const {
    return gTrackInfo->getTrackSection(mTrackSectionIndex);
}

Boolean VOR_StaticAreaTrackObject::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mSideDistance = srFx32(entry, "sidedistance");
    mForwardDistance = srFx32(entry, "fowarddistance");
    mWidth = srFx32(entry, "width");
    mLength = srFx32(entry, "length");
    // The larger side bounds every corner, because half the diagonal, √(w² + l²)/2, never exceeds
    // max(w, l).
    mRadius = mWidth > mLength ? mWidth : mLength;

    Vector3Fx n, d;
    section()->computeCurrentShapeNormal(mSideDistance, mForwardDistance, n);
    section()->computeCurrentShapeDir(mSideDistance, mForwardDistance, d);
    d.normalize();
    Vector3Fx s = d.crossProduct(n);
    s.normalize();
    const GameLogicData* logic = GameLogicData::sm_instance;
    // In a reverse race the direction and the side axis flip together, so the frame keeps its
    // handedness and the rectangle turns with the driving direction.
    if (logic != nullptr && logic->getRaceSettings().mReverse != 0) {
        d = -d;
        s = -s;
    }
    mRoadFrame = Matrix33Fx(MtxFx33{{{d.x, d.y, d.z}, {n.x, n.y, n.z}, {s.x, s.y, s.z}}});

    const fx32 w = mWidth / 2, l = mLength / 2;
    const Vector3Fx local[4] = {{-w, 0, -l}, {w, 0, -l}, {w, 0, l}, {-w, 0, l}};
    Vector3Fx c[4];
    for (int i = 0; i < 4; ++i) {
        // A row vector times the frame gives x·row 0 + z·row 2, so the width spans the first row
        // and the length the third; the corners are then dropped to y = 0 and moved to the area's
        // position.
        const Vector3Fx turned = local[i] * mRoadFrame;
        c[i] = Vector3Fx(fxa::add32(turned.x, mPosition.x), 0, fxa::add32(turned.z, mPosition.z));
    }
    // The diagonal from c0 to c2 splits the rectangle into two triangles, which together cover it
    // exactly.
    mTriangles[0].mV0 = c[0], mTriangles[0].mV1 = c[1], mTriangles[0].mV2 = c[2];
    mTriangles[1].mV0 = c[0], mTriangles[1].mV1 = c[2], mTriangles[1].mV2 = c[3];
    mTriangles[0].mNormal = mTriangles[1].mNormal = Vector3Fx::ZERO;
    return True;
}

void VOR_StaticAreaTrackObject::reset() { TrackPlacement::fileInSection(*this); }

Boolean VOR_StaticAreaTrackObject::isKartInside(const CollideObject* other) const {
    if (other == nullptr || other->getClass() != ECO_Car) return False;
    const Car* kart = static_cast<const Car*>(other);
    // A kart without a track position counts with radius 0.
    const fx32 kartRadius = kart->getTrackPosition() != nullptr ? kart->getTrackPosition()->mCapsule.mRadius : 0;
    // The radius check rejects distant karts before the two triangle tests.
    if (kart->mPosition.distance(mPosition) >= fxa::add32(mRadius, kartRadius)) return False;
    return Boolean(mTriangles[0].isPointInsideFast(kart->mPosition) ||
                   mTriangles[1].isPointInsideFast(kart->mPosition));
}
