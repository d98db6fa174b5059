// JellyFishSwimPath: the bonus round jellyfish's three curved paths across
// the screen, each forwards and backwards, and the one it swims now; a new
// path is drawn at random whenever the present one is finished.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class RealTimeCurveMovement;

class JellyFishSwimPath {
public:
    static constexpr int kCurveCount = 6;

    JellyFishSwimPath();
    ~JellyFishSwimPath();
    JellyFishSwimPath(const JellyFishSwimPath&) = delete;
    JellyFishSwimPath& operator=(const JellyFishSwimPath&) = delete;

    // Builds the paths again; the appear count restarts at 1.
    void Init();
    void InitPath1();
    void InitPath2();
    void InitPath3();
    // Sets up the current curve with the stored speed and start delay.
    void Start(Fixed unused);
    // A random one of the six curves (possibly the one just finished), started.
    void ChangeToNextPath();
    void ChangeToShieldPath() { mAppearCount = 0; }
    // Position at swim time t (the curve subtracts its start delay).
    Math3D::vec2 GetPos(Fixed t) const;
    // Start delay plus the curve's duration.
    Fixed GetTotalFinishTime() const;
    int GetAppearTime() const { return mAppearCount; }
    // Taken by the next start.
    void SetSpeed(Fixed speed) { mSpeed = speed; }
    void SetDelayTime(Fixed time) { mDelay = time; }

    // State views for tests.
    int GetCurrentIndex() const { return mCurrent; }
    const RealTimeCurveMovement* GetCurve(int index) const { return mCurves[index]; }

private:
    // Path n from its table: forwards into entry n - 1, backwards into n + 2.
    void initPath(int n, const int (*points)[2], int count);

    RealTimeCurveMovement* mCurves[kCurveCount] = {};
    int mCurrent = 0;
    int mAppearCount = 0;
    Fixed mDelay;
    Fixed mSpeed;
};
