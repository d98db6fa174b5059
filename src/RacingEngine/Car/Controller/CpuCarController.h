// CpuCarController: drives a kart without a player along the track's AI
// paths: it keeps to a lateral target on the road (the target way point's
// side distance plus a wander, or the middle of the wider side beside a
// kart close ahead), hops at the track's hop markers, follows the current
// path's branch at forks, takes the way points' speed limits and steers
// toward an aim point 20.0 ahead. Lateral positions are "factors": percent
// of the road (side ratio x 100 for karts). Leaving a kart gives its
// behaviour back the plain steering factor 1.0.
#pragma once
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Track/Layout/AIPathInfo.h"

class TrackSection;

class CpuCarController : public CarController {
public:
    // Which fork branch the steering follows: none, the first, the second.
    enum ESteeringAdjust : int32_t { SA_NONE = 0, SA_FIRST = 1, SA_SECOND = 2 };

    // A hop marker of magnitude below this makes the kart hop.
    static constexpr int kHopMarkerLimit = 6;
    // How far ahead karts are looked for (50.0), the forced turn's length
    // (0.3164 s) and forward speed (40.0).
    static constexpr fx32 kSearchRange = 50 * 4096;
    static constexpr fx32 kForcedTurnTime = 1296;
    static constexpr fx32 kForcedTurnSpeed = 40 * 4096;

    // The kind 3, the path cursor on the track's way points from path 2,
    // and the AI configuration made ready.
    CpuCarController(VORCarBehavior* behavior, Car* car);
    ~CpuCarController() override;

    // Clears the lateral state (not the path cursor or the hop flag).
    void reset() override;
    // The hop-marker step, then (unless drifting or jumping) the lane tuning.
    void update(fx32 dt) override;
    void updateOnStartGrid(fx32) override {}

    // The hop-marker step of update on its own.
    void tuneSpeed();
    // The way points and lateral target, then the steering.
    void tuneLane(fx32 dt);
    // Path maintenance and the lateral target for reference section S.
    void tuneLaneByWayPoint(fx32 dt, const TrackSection* S, Boolean reversed);
    // Steering toward targetFactor (or the target way point on a
    // cross-road), with the fork branch adjust.
    void targetApproachSteering(fx32 dt, fx32 targetFactor, fx32 gain, ESteeringAdjust adjust);
    // The signed lateral distance from the kart to targetFactor.
    fx32 calculateSideDistanceBetweenTarget(fx32 targetFactor) const;

    // Helpers nothing in the game calls.
    // The first path above n (up to 4), else below n (down to 1), whose bit
    // S's mask holds; 0 when none. Only paths 1 to 4 are ever searched.
    static uint32_t findANearAIPath(const TrackSection* S, int n);
    // The gap rule for factor x from this kart's factor, halved by division.
    fx32 findEmptyLane(fx32 x) const;
    void calculateExpectedFactorInNormalRoad(const TrackSection* S, Boolean reversed);
    void calculateExpectedFactorInSplit(const TrackSection* S, Boolean reversed);
    void calculateExpectedFactorInCrossRoad(const TrackSection* S, Boolean reversed);
    void tuneDriftSteering() {}
    // Never reached: stops with "0".
    fx32 calculateCarAngleYaw() const;

    fx32 mNearRange = 10 * 4096;
    fx32 mSteeringGain = 10 * 4096;
    fx32 mExpectedFactor = 0;
    fx32 mLaneGap = 40 * 4096;
    int32_t mSideChoice = 0;
    AIPathInfo mAIPath;
    uint8_t mHopping = 0;
    fx32 mTurnTime = 0;
    int32_t mTurnSteering = 0;
    fx32 mWanderTime = 0;
    fx32 mWanderOffset = 0;

protected:
    // The kart's current section and the reference section of the lane
    // tuning (the first next link of the current section's previous one;
    // the current section itself where a link is missing).
    const TrackSection* currentSection() const;
    const TrackSection* referenceSection() const;
    // The nearest kart ahead in race direction within 50.0 and its distance.
    Car* nearestKartAhead(fx32& distance, Boolean reversed) const;

private:
    // Steps of the lane tuning and the lateral target.
    void advanceTarget(const TrackSection* S);
    void maintainPath(const TrackSection* S);
    void walkWordBuilderGates(const TrackSection* S);
    void aimAtWayPoint(fx32 dt, const TrackSection* S, Boolean reversed);
    fx32 roadWidth(const TrackSection* S) const;
    void steerAtFork(fx32 dt, const TrackSection* S);
    // Steering steps: a forced turn running or requested; the aim direction.
    Boolean forcedTurn(fx32 dt);
    Vector3Fx aimDirection(fx32 targetFactor, ESteeringAdjust adjust) const;
};
