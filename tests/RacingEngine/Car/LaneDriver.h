// The scripted driver of the kart race tests: the player's buttons for the
// next frame from where the kart's body points against its lane. A is
// always held; an arrow turns the body back when it is more than 2 degrees
// off the lane, aiming 4 degrees further in for each unit off the middle
// (at most 30). In a reversed race the kart drives against its lane. A
// driver may aim at another line than the middle: aim is the side distance
// (in the lane's own sense) it steers towards.
#pragma once
#include <cstdint>

#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/Param/FlatAngle.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace kartfix {

inline uint32_t laneDriverMask(const Car& k, int perUnit = 4, int most = 30, bool reversed = false, fx32 aim = 0) {
    const LaneOnTrack& lane = k.getTrackPosition()->mLane;
    Vector3Fx body(k.mBehavior.mCarDir.x, 0, k.mBehavior.mCarDir.z);
    body.normalize();
    Vector3Fx along(lane.mLaneDirection.x, 0, lane.mLaneDirection.z);
    along.normalize();
    if (reversed) along = Vector3Fx(-along.x, 0, -along.z);
    fx32 in = (lane.mSideDistance - aim) * perUnit * (reversed ? -1 : 1);
    if (in > most * 4096) in = most * 4096;
    if (in < -most * 4096) in = -most * 4096;
    const fx32 off = gSignedAngle(body, along) + in;
    uint32_t mask = BUTTON_A;
    if (off > 2 * 4096) mask |= BUTTON_LEFT;
    if (off < -2 * 4096) mask |= BUTTON_RIGHT;
    return mask;
}

}  // namespace kartfix
