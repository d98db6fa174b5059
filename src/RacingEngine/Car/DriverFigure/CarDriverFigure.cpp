// The driver figure's skeletal animation: loading it, the state actions
// that play its actions, the (possibly throttled) update with the return to
// the straight pose, and drawing it in the kart's frame.
#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Model/AnimatedModel/RenderContext.h"

namespace {

// The straight pose: the middle key frame of the turn action.
constexpr fx32 kStraightPosition = FX32_ONE;
// Both turns play this one action from the straight pose: left passes reverse 1 to changeTurn and
// right passes 0.
constexpr int kTurnActionInCarDriverFigure = 1;
// The figure's frame has y up; the kart's has z up.
const MtxFx44& figureToKart() {
    // The rotation is built once, on the first call, and every figure's render shares it.
    static const MtxFx44 m = [] {
        MtxFx44 r;
        MTX_RotX44_(&r, -FX32_ONE, 0);
        return r;
    }();
    return m;
}

// The action, play mode and speed multiplier of the states that simply play
// an action; action 0 marks the states with actions of their own.
struct StateAction {
    // 0 here means applyState's switch handles the state with its own change method, so the
    // table's action is not used.
    int mAction;
    int mMode;
    // Index into mSpeedMultiplier that processStateChange uses for the rate once the state is
    // applied.
    int mMultiplier;
};
// Indexed by DriverState. Go-straight (row 1) shares multiplier 3 with turn right; from row 2 on
// the multiplier column equals the state. For example, state 14 loops action 12 at
// mSpeedMultiplier[14].
constexpr StateAction kStateActions[CarDriver::kStateCount] = {
    {0, 0, 0},
    {0, 0, 3},
    {0, 0, 2},
    {0, 0, 3},
    {2, Animation::kModeNormal, 4},
    {0, 0, 5},
    {3, Animation::kModeNormal, 6},
    {4, Animation::kModeNormal, 7},
    {6, Animation::kModeNormal, 8},
    {0, 0, 9},
    {0, 0, 10},
    {0, 0, 11},
    {0, 0, 12},
    {5, Animation::kModeNormal, 13},
    {12, Animation::kModeLoop, 14},
    {13, Animation::kModeBounce, 15},
    {0, 0, 16},
    {8, Animation::kModeNormal, 17},
    {10, Animation::kModeNormal, 18},
    {14, Animation::kModeLoop, 19},
};

}  // namespace

// Every multiplier starts at FX32_ONE, so states beyond a short or missing "animation_multiplyer"
// array play at rate one.
CarDriver::CarDriver() : mRenderContext(new RenderContext()) {
    for (fx32& m : mSpeedMultiplier) m = FX32_ONE;
}

CarDriver::~CarDriver() {
    delete mAnimation;
    delete mRenderContext;
    for (Animation* a : mPropertyAnimations) delete a;
}

bool CarDriver::init(TextureManager* textures, CarDriverInfo::DriverType type, Boolean highDetail, Boolean everyFrame) {
    mDriverType = type;
    mHighDetail = highDetail;
    mEveryFrame = everyFrame;
    const int t = int(type);
    // A type outside the driver table gets no key and fails like a missing figure, before
    // mAnimation is touched.
    const char* key = t >= 0 && t < CarDriverInfo::kDriverCount ? CarDriverInfo::mDriverInfo[t].mKey : nullptr;
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* drivers = root != nullptr ? root->getResource(MemberName("driveranimations")) : nullptr;
    const SResource* figure = drivers != nullptr && key != nullptr ? drivers->getResource(MemberName(key)) : nullptr;
    if (figure == nullptr) {
        TRACE("Warning: the driver figure %d is missing from the engine resources\n", t);
        return false;
    }
    // A later init replaces the figure loaded by an earlier one.
    delete mAnimation;
    mAnimation = new Animation();
    // When the figure refuses init, the multipliers and property animations are left as they were.
    if (!mAnimation->init(textures, figure, everyFrame)) return false;
    const SArray<int32_t> multipliers = figure->getFx32Array(MemberName("animation_multiplyer"));
    // At most kStateCount entries are copied: extra entries are ignored, and missing ones keep
    // their earlier values.
    for (int k = 0; k < kStateCount && k < multipliers.getLength(); ++k) mSpeedMultiplier[k] = multipliers[k];
    // Property animations are optional; a figure without them still succeeds.
    if (!bool(figure->hasMember(MemberName("propertyanimation")))) return true;
    const SArray<SResource*> properties = figure->getResourceArray(MemberName("propertyanimation"));
    for (int k = 0; k < properties.getLength(); ++k) {
        mPropertyAnimations.push_back(new Animation());
        // These are always initialised with the every-frame flag True, whatever everyFrame was.
        mPropertyAnimations.back()->init(textures, properties[k], True);
    }
    return true;
}

// Slot 1 of the render context carries the ambient colour into each Animation::render call.
void CarDriver::setAmbientColor(unsigned short color) { mRenderContext->mValues[1] = color; }

// Null both before init and when the animation is not loaded, so one null check in each caller
// covers both cases.
Animation* CarDriver::figure() const { return mAnimation != nullptr && mAnimation->isLoaded() ? mAnimation : nullptr; }

// The state moves to mNextState even without a figure, which is how a figureless driver still
// changes state.
void CarDriver::changeNormal(int action, int mode) {
    if (Animation* a = figure()) a->changeAction(action, mode, 1);
    mCurrentState = mNextState;
}

// From a turn, only the go-back is set and the turn stays current; returnToStraight finishes the
// change once the playback has ended.
void CarDriver::changeGoStraight() {
    Animation* a = figure();
    // From a turn the figure leans back to straight first.
    if (mCurrentState == DS_TURNLEFT || mCurrentState == DS_TURNRIGHT) {
        if (a != nullptr) a->getAnimInfo().setGoBackState(1);
        return;
    }
    mCurrentState = DS_GOSTRAIGHT;
    if (a == nullptr) return;
    a->changeAction(kTurnActionInCarDriverFigure, Animation::kModeNormal, 1);
    anim::AnimInfo& info = a->getAnimInfo();
    // A turn action no longer than kStraightPosition cannot reach the middle pose, so it plays
    // from its start.
    if (info.mLength > kStraightPosition) info.setBeginPosition(kStraightPosition);
    info.mHold = 1;
}

// Repeating the current turn cancels its going back. The other turn first plays back toward
// straight. Any state other than straight or a turn ignores the request.
void CarDriver::changeTurn(DriverState s, uint8_t reverse) {
    Animation* a = figure();
    anim::AnimInfo* info = a != nullptr ? &a->getAnimInfo() : nullptr;
    if (mCurrentState == s) {
        if (info != nullptr && info->isGoingBack()) info->setGoBackState(0);
        return;
    }
    if (mCurrentState == DS_TURNLEFT || mCurrentState == DS_TURNRIGHT) {
        if (info != nullptr) info->setGoBackState(1);
        return;
    }
    // For example, while braking (state 9) a turn request leaves the state at 9.
    if (mCurrentState != DS_GOSTRAIGHT) return;
    mCurrentState = s;
    if (info == nullptr) return;
    // Playing again from the straight pose, also when a turn played back to
    // it has ended there.
    if (info->isGoingBack() || info->isEnded()) info->setGoBackState(0);
    // The hold is released so the action plays away from the straight pose in the turn's
    // direction.
    info->mHold = 0;
    info->mReverse = reverse;
}

void CarDriver::changeTurnLeft() { changeTurn(DS_TURNLEFT, 1); }
void CarDriver::changeTurnRight() { changeTurn(DS_TURNRIGHT, 0); }

void CarDriver::changeBackMoveEnd() {
    if (Animation* a = figure()) a->getAnimInfo().setGoBackState(1);
    mCurrentState = DS_BACKMOVEEND;
}

// Already braking: nothing happens. Releasing the brake: playback turns back. Otherwise the brake
// action 2 plays.
void CarDriver::changeBrakeBegin() {
    if (mCurrentState == DS_BRAKEBEGIN) return;
    if (mCurrentState == DS_BRAKEEND) {
        // Braking again while releasing: the release turns back to the brake.
        if (Animation* a = figure()) a->getAnimInfo().setGoBackState(0);
        return;
    }
    changeNormal(2, Animation::kModeNormal);
}

void CarDriver::changeBrakeEnd() {
    if (Animation* a = figure()) a->getAnimInfo().setGoBackState(1);
    mCurrentState = DS_BRAKEEND;
}

// From in-air-end the release turns back; otherwise the in-air action 1 plays from its start.
void CarDriver::changeInAirBegin() {
    if (mCurrentState == DS_INAIREND) {
        if (Animation* a = figure()) a->getAnimInfo().setGoBackState(0);
        mCurrentState = DS_INAIRBEGIN;
        return;
    }
    changeNormal(1, Animation::kModeNormal);
}

void CarDriver::changeInAirEnd() {
    if (Animation* a = figure()) a->getAnimInfo().setGoBackState(1);
    mCurrentState = DS_INAIREND;
}

// A false return tells processStateChange to leave the rate unchanged. Turns from any state other
// than straight or a turn return false, and so does a repeated brake begin.
bool CarDriver::applyState(DriverState s) {
    const bool fromTurnOrStraight =
        mCurrentState == DS_GOSTRAIGHT || mCurrentState == DS_TURNLEFT || mCurrentState == DS_TURNRIGHT;
    switch (s) {
        case DS_GOSTRAIGHT:
            // Requested, go-straight is current at once, also while a turn
            // still plays back to the straight pose.
            changeGoStraight();
            // Needed because changeGoStraight returns early from a turn without changing
            // mCurrentState.
            mCurrentState = DS_GOSTRAIGHT;
            return true;
        case DS_TURNLEFT: changeTurnLeft(); return fromTurnOrStraight;
        case DS_TURNRIGHT: changeTurnRight(); return fromTurnOrStraight;
        case DS_BACKMOVEEND: changeBackMoveEnd(); return true;
        case DS_BRAKEBEGIN: {
            const bool braking = mCurrentState == DS_BRAKEBEGIN;
            changeBrakeBegin();
            return !braking;
        }
        case DS_BRAKEEND: changeBrakeEnd(); return true;
        case DS_INAIRBEGIN: changeInAirBegin(); return true;
        case DS_INAIREND: changeInAirEnd(); return true;
        case DS_COUNTDOWN:
            // The count-down loops action 9 with reverse and hold cleared. Its property animations
            // loop action 1 and are updated and drawn only while this state is current.
            changeNormal(9, Animation::kModeLoop);
            if (Animation* a = figure()) {
                a->getAnimInfo().mReverse = 0;
                a->getAnimInfo().mHold = 0;
            }
            for (Animation* p : mPropertyAnimations) p->changeAction(1, Animation::kModeLoop, 1);
            return true;
        default: break;
    }
    // A reaction of state 8 shows only from the straight pose.
    if (s == 8 && mCurrentState != DS_GOSTRAIGHT) return false;
    // For example, state 17 plays action 8 once in normal mode, and processStateChange then sets
    // its rate to mSpeedMultiplier[17].
    changeNormal(kStateActions[s].mAction, kStateActions[s].mMode);
    return true;
}

void CarDriver::processStateChange() {
    const DriverState s = mNextState;
    QZK_ASSERT_MSG(s > DS_NONE && s < kStateCount, "0 && \"Don't support other Animation.\"");
    QZK_ASSERT_MSG(s != DS_FORWARDATTACK, "!!! \"Forward attack animation obsoleted.\"");
    // The state's speed, unless the request was turned away.
    if (!applyState(s)) return;
    // The rate comes from the multiplier column, not the state index: state 1 runs at
    // mSpeedMultiplier[3].
    if (Animation* a = figure()) a->getAnimInfo().mRate = mSpeedMultiplier[kStateActions[s].mMultiplier];
}

void CarDriver::returnToStraight() {
    const Animation* a = figure();
    if (a == nullptr) return;
    const anim::AnimInfo& info = a->getAnimInfo();
    // The state is cleared to DS_NONE first, because changeGoStraight from a turn would only set
    // the go-back again instead of taking the straight pose.
    if ((mCurrentState == DS_TURNLEFT || mCurrentState == DS_TURNRIGHT) && info.isGoingBack()) {
        if (!info.isEnded()) return;
        mCurrentState = DS_NONE;
        changeGoStraight();
        return;
    }
    // The straight pose is held, never ended, unless its action is missing.
    if (info.isEnded() && mCurrentState != DS_GOSTRAIGHT) changeGoStraight();
}

void CarDriver::update(fx32 dt) {
    // Throttled: the counter runs 1, 2, 3, 4, 0, so the first call and every fifth after it do the
    // work. With dt 10 per call, call 1 steps 10 and call 6 steps 10 + 40 = 50. Requests made in
    // skipped calls stay pending with their priority.
    if (!bool(mEveryFrame)) {
        mThrottleCounter = (mThrottleCounter + 1) % 5;
        if (mThrottleCounter != 1) {
            mAccumulatedTime += dt;
            return;
        }
        dt += mAccumulatedTime;
        mAccumulatedTime = 0;
        mLastThrottledStep = dt;
    }
    if (mNextState != DS_NONE) processStateChange();
    // The request is cleared even when it was turned away, so the next frame's requests compete
    // again from priority 0.
    mNextState = DS_NONE;
    mPriority = 0;
    Animation* a = figure();
    // Without a figure, returnToStraight never runs, and the state stays until another request
    // arrives.
    if (a == nullptr) return;
    a->update(dt, mHighDetail);
    if (mCurrentState == DS_COUNTDOWN)
        for (Animation* p : mPropertyAnimations) p->update(dt, mHighDetail);
    returnToStraight();
}

void CarDriver::render() const {
    glPushMatrix();
    // Shifting by 4 scales the engine's fixed-point values up to the 16.16 GLfixed form that
    // glTranslatex and glMultMatrixx take.
    glTranslatex(mShakeTranslation.x << 4, mShakeTranslation.y << 4, mShakeTranslation.z << 4);
    GLfixed m[16];
    for (int e = 0; e < 16; ++e) m[e] = figureToKart().m[e / 4][e % 4] << 4;
    glMultMatrixx(m);
    // Only the figure gets the darkened flag; property animations are always drawn undarkened.
    if (const Animation* a = figure()) a->render(mRenderContext, mRenderParam, mAlpha, mDarkened != 0);
    if (mCurrentState == DS_COUNTDOWN)
        for (const Animation* p : mPropertyAnimations) p->render(mRenderContext, mRenderParam, mAlpha, false);
    // The pop pairs with the push above, leaving the caller's matrix as it was.
    glPopMatrix();
}
