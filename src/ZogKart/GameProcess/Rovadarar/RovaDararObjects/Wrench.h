// Wrench: the wrench picture of the garage round. It flies with its tip onto
// the rim's top space, drills (turns to -60 degrees over 0.2 s) and flies
// back to where it came from.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace XGUI {
class UIControl;
}  // namespace XGUI

class Wrench {
public:
    enum WrenchState : int {
        WRENCH_IDLE = 0,
        WRENCH_MOVING_TO_SIDE = 1,
        WRENCH_AT_SIDE = 2,
        WRENCH_MOVING_TO_NUT = 3,
        WRENCH_DRILL_JUST_START = 4,
        WRENCH_DRILLING = 5,
        WRENCH_MOVING_BACK = 6,
        WRENCH_ARRIVED_BACK = 7,
    };

    // The page's "wrench" control, not owned. A null control leaves the
    // wrench idle for good.
    explicit Wrench(XGUI::UIControl* wrench);
    ~Wrench();
    Wrench(const Wrench&) = delete;
    Wrench& operator=(const Wrench&) = delete;

    void Start(Fixed speed, Math3D::vec2 point);
    void StartMove(Fixed speed, Math3D::vec2 destination);
    void Update(Fixed dt);
    bool IsJustMoveFinish() const { return mState == WRENCH_ARRIVED_BACK; }
    bool IsDrillJustStart() const { return mState == WRENCH_DRILL_JUST_START; }
    bool IsMoveToSideFinish() const { return mState != WRENCH_MOVING_TO_SIDE; }
    void StartMoveToSide();
    void StartDrill(Math3D::vec2 origin, Fixed time);
    void MoveToDestToDrill();
    void SetToCurPos();

    int GetState() const { return mState; }
    Math3D::vec2 GetDestination() const { return Math3D::vec2(mDestX, mDestY); }

    // Where the page first placed the wrench, kept for every later round.
    static Math3D::vec2 mOriginalPos;
    static bool mOriginalPosSet;

private:
    void Move(Fixed dt);
    void Drill(Fixed dt);
    void arrive();

    XGUI::UIControl* mWrench = nullptr;
    int mState = WRENCH_IDLE;
    Fixed mVelocityX;
    Fixed mVelocityY;
    Fixed mSpeed;
    Fixed mDestX;
    Fixed mDestY;
    Fixed mElapsed;
    Fixed mTotalTime;
    Fixed mDrillTime;
    Fixed mOriginX;
    Fixed mOriginY;
    Fixed mDrillElapsed;
};
