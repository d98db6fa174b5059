// The scripted driver of the kart race tests: the player's buttons for the
// next frame from where the kart's body points against its lane. A is
// always held; an arrow turns the body back when it is more than 2 degrees
// off the lane, aiming 4 degrees further in for each unit off the middle
// (at most 30). In a reversed race the kart drives against its lane. A
// driver may aim at another line than the middle: aim is the side distance
// (in the lane's own sense) it steers towards. The scripted pad records
// that driver's presses as an input script, or plays a script.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "General/InputSystem/InputManager.h"
#include "Platform/Control/Events.h"
#include "Platform/Host/InputScript.h"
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

// The player's pad of a scripted race. With an empty script it records: each
// frame posts the lane driver's buttons and writes them to the script
// ("<frame> button 0x<mask>") when they change. Otherwise it plays the
// script's presses at their frames (a script that does not parse fails the
// test and plays nothing).
class ScriptedPad {
public:
    explicit ScriptedPad(std::string& script) : mScript(script), mRecord(script.empty()) {
        if (mRecord) return;
        std::string error;
        EXPECT_TRUE(parseInputScript(script, mPresses, error)) << error;
    }

    // Posts frame's buttons to the device (before its events are dispatched).
    void press(long frame, const Car& kart) {
        if (!mRecord) {
            for (; mNext < mPresses.size() && mPresses[mNext].frame <= frame; ++mNext)
                Platform::Events::postButton(mPresses[mNext].mask);
            return;
        }
        const uint32_t mask = laneDriverMask(kart);
        if (mask == mHeld) return;
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", mask);
        mScript += std::to_string(frame) + " button 0x" + hex + "\n";
        Platform::Events::postButton(mask);
        mHeld = mask;
    }

private:
    std::string& mScript;
    const bool mRecord;
    std::vector<ScriptEvent> mPresses;
    size_t mNext = 0;
    uint32_t mHeld = 0;
};

}  // namespace kartfix
