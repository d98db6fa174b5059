// The wrench: flights in straight lines at a given speed, the drill turn and
// the flight back.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Wrench.h"

#include <cmath>
#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UICue.h"

// Shared by every Wrench: the first one built records its control's page position, and each later
// one moves its control back there.
Math3D::vec2 Wrench::mOriginalPos;
bool Wrench::mOriginalPosSet = false;

namespace {

// The wrench tip inside the control, pixels from its top left.
struct PixelOffset {
    int x, y;
};
// Start subtracts this so that the tip, not the corner, lands on the point.
constexpr PixelOffset WRENCHPOS{28, 6};
// The drill turns about this point, fractions of the control's size.
const Math3D::vec2 ORIGINPOS(Fixed::fromRaw(1843), Fixed::fromRaw(942));  // (0.45, 0.23)
const Fixed TOTALDRILLANGLEInWrench = Fixed(-60);
const Fixed TOTALDRILLTIME = Fixed::fromRaw(819);  // 0.2 s
const Fixed MOVESPEED = Fixed(600);

// A floating-point value in 20.12, rounded half away from zero.
Fixed roundToFixedInWrench(double v) { return Fixed::fromRaw(static_cast<int32_t>(std::llround(v * 4096.0))); }

// The length of (dx, dy) in floating point, rounded to 20.12.
double lengthOf(Fixed dx, Fixed dy) {
    // Raw values are scaled back to pixels first: a raw (12288, 16384) is (3, 4), with a length of
    // 5.
    const double x = dx.raw() / 4096.0, y = dy.raw() / 4096.0;
    return std::sqrt(x * x + y * y);
}

}  // namespace

Wrench::Wrench(XGUI::UIControl* wrench) : mWrench(wrench) {
    if (mWrench == nullptr) {
        TRACE("Wrench: no \"wrench\" control; the wrench stays idle");
        return;
    }
    mWrench->setState(XGUI::UIControl::STATE_NORMAL);
    mWrench->SetCurFrameOffsetX(0);
    mWrench->SetCurFrameOffsetY(0);
    if (!mOriginalPosSet) {
        mOriginalPos = Math3D::vec2(Fixed(mWrench->GetPosX()), Fixed(mWrench->GetPosY()));
        mOriginalPosSet = true;
    } else {
        mWrench->SetPos(mOriginalPos.x.toInt(), mOriginalPos.y.toInt());
    }
    mWrench->UpdateRects();
    mWrench->ResetCurFrame();
}

Wrench::~Wrench() {
    if (mWrench != nullptr) mWrench->setState(XGUI::UIControl::STATE_HIDDEN);
    mWrench = nullptr;
}

void Wrench::Start(Fixed speed, Math3D::vec2 point) {
    if (mWrench == nullptr) return;
    // The state is set before StartMove so that arrive later knows to start the drill.
    mState = WRENCH_MOVING_TO_NUT;
    StartMove(speed, Math3D::vec2(point.x - Fixed(WRENCHPOS.x), point.y - Fixed(WRENCHPOS.y)));
}

void Wrench::StartMove(Fixed speed, Math3D::vec2 destination) {
    if (mWrench == nullptr) return;
    const XGUI::UIRect box = mWrench->GetRealBox();
    Fixed dx = destination.x - Fixed(box.left);
    Fixed dy = destination.y - Fixed(box.top);
    const double length = lengthOf(dx, dy);
    // The time is length over speed, and the direction is made a unit vector: (300, 400) at 600
    // gives a length of 500, about 0.833 s and a velocity of about (360, 480). Below 1e-6 the tiny
    // difference itself is kept as the direction.
    mTotalTime = roundToFixedInWrench(length) / speed;
    if (length >= 1e-6) {
        dx = roundToFixedInWrench(dx.raw() / 4096.0 / length);
        dy = roundToFixedInWrench(dy.raw() / 4096.0 / length);
    }
    mVelocityX = dx * speed;
    mVelocityY = dy * speed;
    mElapsed = Fixed(0);
    mDestX = destination.x;
    mDestY = destination.y;
    mSpeed = speed;
}

void Wrench::Update(Fixed dt) {
    switch (mState) {
        case WRENCH_MOVING_TO_SIDE:
        case WRENCH_MOVING_TO_NUT:
        case WRENCH_MOVING_BACK: Move(dt); break;
        case WRENCH_AT_SIDE:
        // These states last one update, so IsJustMoveFinish is true for a single frame before
        // idle.
        case WRENCH_ARRIVED_BACK: mState = WRENCH_IDLE; break;
        case WRENCH_DRILL_JUST_START:
        // The drill-just-started state holds until the next update, where Drill moves it to
        // drilling.
        case WRENCH_DRILLING: Drill(dt); break;
        default: break;
    }
}

void Wrench::Move(Fixed dt) {
    mElapsed += dt;
    // Offsets grow from the stored position, which stays put during the flight; only the frame
    // offset moves the picture.
    const Fixed offsetX = mVelocityX * mElapsed;
    const Fixed offsetY = mVelocityY * mElapsed;
    const Fixed x = Fixed(mWrench->GetPosX()) + offsetX;
    const Fixed y = Fixed(mWrench->GetPosY()) + offsetY;
    const Fixed remaining = roundToFixedInWrench(lengthOf(mDestX - x, mDestY - y));
    // Arrival comes when the next step would overshoot or the time runs out: 5 pixels left at 600
    // with dt 1/60 is a step of 10, so arrive runs.
    if (mSpeed * dt <= remaining && mElapsed <= mTotalTime) {
        mWrench->SetCurFrameOffsetX(offsetX.toInt());
        mWrench->SetCurFrameOffsetY(offsetY.toInt());
        return;
    }
    arrive();
}

// The control stands on the destination; the destination becomes where it
// came from.
void Wrench::arrive() {
    const int fromX = mWrench->GetPosX();
    const int fromY = mWrench->GetPosY();
    mWrench->SetPos(mDestX.toInt(), mDestY.toInt());
    // Swapping the destination with the old position is what lets the drill's end send the wrench
    // back where it came from.
    mDestX = Fixed(fromX);
    mDestY = Fixed(fromY);
    mWrench->UpdateRects();
    mWrench->ResetCurFrame();
    if (mState == WRENCH_MOVING_TO_NUT) StartDrill(ORIGINPOS, TOTALDRILLTIME);
    else if (mState == WRENCH_MOVING_TO_SIDE) mState = WRENCH_AT_SIDE;
    else if (mState == WRENCH_MOVING_BACK) mState = WRENCH_ARRIVED_BACK;
}

void Wrench::StartMoveToSide() {
    if (mWrench == nullptr) return;
    mState = WRENCH_MOVING_TO_SIDE;
    StartMove(Fixed(250), Math3D::vec2(Fixed(255), Fixed(0)));
}

void Wrench::StartDrill(Math3D::vec2 origin, Fixed time) {
    if (mWrench == nullptr) return;
    mState = WRENCH_DRILL_JUST_START;
    mOriginX = origin.x;
    mOriginY = origin.y;
    mDrillTime = time;
    mDrillElapsed = Fixed(0);
    XGUI::UIPlayCue("sfx_wrench");
}

void Wrench::Drill(Fixed dt) {
    mState = WRENCH_DRILLING;
    mDrillElapsed += dt;
    Fixed angle = TOTALDRILLANGLEInWrench;
    if (mDrillElapsed <= mDrillTime) {
        // The angle grows linearly: 0.1 s of 0.2 gives -30.
        angle = TOTALDRILLANGLEInWrench * mDrillElapsed / mDrillTime;
    } else {
        // Past the time, the wrench flies back at MOVESPEED to the point arrive saved, and is
        // still drawn at -60 this frame.
        StartMove(MOVESPEED, Math3D::vec2(mDestX, mDestY));
        mState = WRENCH_MOVING_BACK;
    }
    mWrench->SetCurFrameOrigin(mOriginX, mOriginY);
    mWrench->SetCurFrameAngle(angle);
    mWrench->ApplyAnimation();
}

void Wrench::MoveToDestToDrill() {
    if (mWrench == nullptr) return;
    // The offsets put the control's centre on the current destination; state and position are left
    // as they are.
    mWrench->SetCurFrameOffsetX(mDestX.toInt() - mWrench->GetPosX() - mWrench->GetWidth() / 2);
    mWrench->SetCurFrameOffsetY(mDestY.toInt() - mWrench->GetPosY() - mWrench->GetHeight() / 2);
}

void Wrench::SetToCurPos() {
    if (mWrench == nullptr) return;
    const XGUI::UIRect box = mWrench->GetRealBox();
    // Bakes the drawn box's corner into the position, so an in-flight offset becomes the resting
    // place.
    mWrench->SetPos(box.left, box.top);
    mWrench->UpdateRects();
    mWrench->ResetCurFrame();
}
