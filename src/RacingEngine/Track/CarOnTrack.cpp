// CarOnTrack: placing and moving an object and its capsules on the track.
#include "RacingEngine/Track/CarOnTrack.h"

CarOnTrack::CarOnTrack() {
    mCapsule.init(20480, 20480, 20480, False);
    mLastCapsule.init(20480, 20480, 20480, False);
}

void CarOnTrack::recentreCapsule() {
    mLane.compute2dPosition(mCapsule.mCenter);
    mCapsule.calculate();
}

void CarOnTrack::init(const TrackSection* section, fx32 f, fx32 s) {
    mLane.setPosition(section, f, s);
    recentreCapsule();
    mLastCapsule = mCapsule;
}

void CarOnTrack::setCapsuleParameters(fx32 front, fx32 back, fx32 radius, Boolean reversed) {
    mCapsule.init(front, back, radius, reversed);
}

int CarOnTrack::updateCarOnTrack(const Vector3Fx& delta, Boolean newFrame) {
    if (newFrame) mLastCapsule = mCapsule;
    mLane.updateLaneOnTrack(delta.y, delta.x, newFrame, True, True);
    recentreCapsule();
    return mBorderHit;
}
