// The tire rim: letters shown, drilled tight and carried round the rim
// centre by turns of a fixed number of updates.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"

#include <cstdint>

#include "General/Debug/Trace.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIStatic.h"

namespace {

// Letters start tilted this far; the drill adds TOTALDRILLANGLE, so 60 + (-60) leaves a tightened
// letter at 0.
const Fixed ORIGINALANGLE = Fixed(60);
const Fixed TOTALDRILLANGLE = Fixed(-60);
struct PixelPoint {
    int x, y;
};
// The top letter space; the others are reached by turning about the rim centre.
constexpr PixelPoint LUGNUT_LOCATION[] = {{160, 54}};
// The letter text's own rotation moves this far towards 0 at every turn.
constexpr int32_t TEXT_ANGLE_EASE_RAW = -123;

// Wraps any index into 0 to 4, negatives included: 7 gives 2 and -1 gives (-1 + 5) % 5 = 4.
int letterIndex(int index) { return ((index % TireRim::kLetterCount) + TireRim::kLetterCount) % TireRim::kLetterCount; }

}  // namespace

// Nothing is stored until all six controls are found, so one missing control leaves mRim and every
// letter null, and later calls skip the controls.
TireRim::TireRim(XGUI::UIContainer* lugNutSpaces) {
    if (lugNutSpaces == nullptr) {
        TRACE("TireRim: no \"LugNutSpaces\" container; the rim stays still");
        return;
    }
    XGUI::UIControl* rim = lugNutSpaces->GetControl(0);
    XGUI::UIStatic* letters[kLetterCount] = {};
    bool complete = rim != nullptr;
    for (int k = 0; k < kLetterCount; ++k) {
        letters[k] = dynamic_cast<XGUI::UIStatic*>(lugNutSpaces->GetControl(k + 1));
        complete = complete && letters[k] != nullptr;
    }
    if (!complete) {
        TRACE("TireRim: \"LugNutSpaces\" lacks the rim picture or one of its five letters; the rim stays still");
        return;
    }
    mUsable = true;
    mRim = rim;
    mRim->SetCurFrameAngle(Fixed(0));
    for (int k = 0; k < kLetterCount; ++k) {
        XGUI::UIStatic* letter = letters[k];
        mLetters[k] = letter;
        letter->setFontId(1);
        letter->SetTextFormat(XGUI::E_CENTER);
        letter->adjustPositionForText(XGUI::UIPoint{2, 0});
        letter->setState(XGUI::UIControl::STATE_HIDDEN);
        letter->SetCurFrameAngle(ORIGINALANGLE);
        letter->ApplyAnimation();
        mLetterAngles[k] = Fixed(0);
    }
}

TireRim::~TireRim() {
    for (int k = 0; k < kLetterCount; ++k) {
        // Each letter is turned back about the rim centre by the angle it has gathered before it
        // is reset.
        if (mLetters[k] == nullptr) continue;
        ApplyLugNutAnimation(k, -mLetterAngles[k]);
        mLetters[k]->reset();
        mLetters[k] = nullptr;
    }
    mRim = nullptr;
}

void TireRim::ReInit() {
    mCurrentAngle = Fixed(0);
    mTargetAngle = Fixed(0);
    mRimState = RIM_IDLE;
    if (!mUsable) return;
    mRim->SetCurFrameAngle(Fixed(0));
    mRim->ApplyAnimation();
    // All letters are centred on the one top space using letter 0's height: a height of 20 and a
    // width of 30 give (145, 44).
    const int top = LUGNUT_LOCATION[0].y - mLetters[0]->GetHeight() / 2;
    for (XGUI::UIStatic* letter : mLetters) {
        letter->reset();
        letter->SetPos(LUGNUT_LOCATION[0].x - letter->GetWidth() / 2, top);
        letter->UpdateRects();
    }
}

Math3D::vec2 TireRim::GetIndicatePosition() const {
    const int height = mLetters[0] != nullptr ? mLetters[0]->GetHeight() : 0;
    return Math3D::vec2(Fixed(LUGNUT_LOCATION[0].x), Fixed(LUGNUT_LOCATION[0].y - height / 2));
}

void TireRim::OnAnswerCorrect(int index, std::string text) {
    const int k = letterIndex(index);
    mLastLetterIndex = k;
    if (mLetters[k] == nullptr) return;
    mLetters[k]->setState(XGUI::UIControl::STATE_NORMAL);
    mLetters[k]->SetText(text);
}

void TireRim::StartDrill(Fixed time, int index) {
    const int k = letterIndex(index);
    mDrillElapsed = Fixed(0);
    // The state changes even without a letter, so the drill still times out to idle.
    mRimState = RIM_DRILLING;
    mDrillIndex = k;
    mDrillTime = time;
    if (mLetters[k] == nullptr) return;
    mLetters[k]->SetCurFrameAngle(ORIGINALANGLE);
    mLetters[k]->ApplyAnimation();
}

void TireRim::StartTurn(Fixed updates, Fixed angle) {
    // Turns add up; the step comes from the new angle alone, spread over the given number of
    // updates.
    mTargetAngle += angle;
    mStep = angle / updates;
    mRimState = RIM_TURNING;
}

void TireRim::Update(Fixed dt) {
    switch (mRimState) {
        case RIM_DRILLING: Drill(dt); break;
        // Lasts one update, so IsTurnJustFinish is true for only one frame.
        case RIM_TURN_JUST_FINISH: mRimState = RIM_IDLE; break;
        case RIM_TURNING: Turn(dt); break;
        default: break;
    }
}

void TireRim::Turn(Fixed) {
    // Steps count updates, not dt. With a target of -72 and a step of -9, seven updates reach -63,
    // and the eighth passes this test and ends through finishTurn. A positive angle passes at once
    // and is applied whole.
    if (mCurrentAngle <= mTargetAngle - mStep) {
        finishTurn();
        return;
    }
    mCurrentAngle += mStep;
    ApplyAnimation();
    turnLetters(mStep, false);
}

void TireRim::EndTurn() { finishTurn(); }

void TireRim::finishTurn() {
    // The remainder lands the rim exactly on the target; the letters take it from letter 4 down.
    const Fixed rest = mTargetAngle - mCurrentAngle;
    mCurrentAngle = mTargetAngle;
    ApplyAnimation();
    turnLetters(rest, true);
    mRimState = RIM_TURN_JUST_FINISH;
}

// Turns every shown letter by angle, from letter 4 down when downwards.
void TireRim::turnLetters(Fixed angle, bool downwards) {
    for (int i = 0; i < kLetterCount; ++i) {
        const int k = downwards ? kLetterCount - 1 - i : i;
        // Hidden letters neither turn nor gather angle, so a letter shown later starts at the top
        // space.
        if (mLetters[k] == nullptr || !mLetters[k]->isVisible()) continue;
        ApplyLugNutAnimation(k, angle);
        mLetterAngles[k] += angle;
    }
}

void TireRim::ApplyAnimation() {
    if (mRim == nullptr) return;
    mRim->SetCurFrameAngle(mCurrentAngle);
    mRim->ApplyAnimation();
}

void TireRim::Drill(Fixed dt) {
    mDrillElapsed += dt;
    Fixed angle = ORIGINALANGLE + TOTALDRILLANGLE;
    if (mDrillElapsed > mDrillTime) {
        mRimState = RIM_IDLE;
    } else {
        // Worked in 64 bits so that scaling by 4096 before dividing by the raw time cannot
        // overflow: a time of 0.5 with 0.25 elapsed gives -15 / 0.5 = -30, so an angle of 30.
        const int64_t turned = static_cast<int64_t>((TOTALDRILLANGLE * mDrillElapsed).raw()) * 4096;
        const int64_t part = mDrillTime.raw() != 0 ? turned / mDrillTime.raw() : 0;
        angle = ORIGINALANGLE + Fixed::fromRaw(static_cast<int32_t>(part));
    }
    XGUI::UIStatic* letter = mLetters[mDrillIndex];
    if (letter == nullptr) return;
    letter->SetCurFrameAngle(angle);
    letter->ApplyAnimation();
}

Math3D::vec2 TireRim::rimCentre() const {
    const XGUI::UIRect& box = mRim->getBoundingBox();
    // Doubling the left edge before adding the width keeps the half pixel: left 100 and width 61
    // give 261 × 2048 raw, an x of 130.5.
    const int32_t x2 = box.left * 2 + (box.right - box.left);
    const int32_t y2 = box.top * 2 + (box.bottom - box.top);
    return Math3D::vec2(Fixed::fromRaw(x2 * 2048), Fixed::fromRaw(y2 * 2048));
}

void TireRim::ApplyLugNutAnimation(int index, Fixed angle) {
    XGUI::UIStatic* letter = mLetters[letterIndex(index)];
    // rimCentre reads mRim, which is set whenever any letter is, so this check guards it too.
    if (letter == nullptr) return;
    letter->RotateAlong(rimCentre(), angle);
    letter->adjustRotateAngleForText(Fixed::fromRaw(TEXT_ANGLE_EASE_RAW));
}

void TireRim::ResetAngle() {
    for (int k = 0; k < kLetterCount; ++k) {
        if (mLetters[k] == nullptr) continue;
        // The gathered angle is undone before it is zeroed, and the start tilt is restored.
        ApplyLugNutAnimation(k, -mLetterAngles[k]);
        mLetterAngles[k] = Fixed(0);
        mLetters[k]->SetCurFrameAngle(ORIGINALANGLE);
        mLetters[k]->ApplyAnimation();
    }
}

void TireRim::HideLetter() {
    for (XGUI::UIStatic* letter : mLetters) {
        if (letter == nullptr) continue;
        letter->SetText("");
        letter->setState(XGUI::UIControl::STATE_HIDDEN);
    }
}
