// A right answer: a copy of the nut flies to the rim's top space, the rim
// takes the letter, and the wrench flies in, drills and returns.
#include <cmath>

#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Wrench.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
// Index of the fifth nut, the last question of a normal round.
const int kLastQuestion = 4;

// The index of the round's last question: the fifth nut, or a custom word's
// last letter.
int lastQuestion(RovaDararObjectsContainer& objs) {
    // A custom word of length 3 gives 2; an empty word gives -1, which no question index matches.
    if (!objs.IsCyoMode() || objs.GetCurriculum() == nullptr) return kLastQuestion;
    std::string word;
    objs.GetCurriculum()->getCAWord(word);
    return static_cast<int>(word.size()) - 1;
}

// Empty when the control is not a UIStatic.
std::string textOf(XGUI::UIControl* nut) {
    auto* label = dynamic_cast<XGUI::UIStatic*>(nut);
    return label != nullptr ? label->GetText() : std::string();
}
}  // namespace

// Takes the nut the conveyor hands over before starting its flight; the conveyor moves out only
// when more questions follow. mElapsed is zeroed here because Fly measures the whole flight from
// it.
void RovaDararCAResponceFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    mFlyingNut = objs->GetConveyor()->GetFlyControl();
    StartFly();
    if (objs->GetQuestionIndex() != lastQuestion(*objs)) objs->GetConveyor()->StartMoveOut();
    mElapsed = Fixed();
}

// Velocity is zeroed first so a failed start leaves none; the flight runs only with a container
// and a nut that is a UIImageButton. The flying copy is laid over the nut with its text, images
// and font rect, and the flight starts from the nut's centre.
void RovaDararCAResponceFlow::StartFly() {
    RovaDararObjectsContainer* objs = objects();
    XGUI::UIImageButton* fly = objs != nullptr ? objs->GetFlyNut() : nullptr;
    auto* nut = dynamic_cast<XGUI::UIImageButton*>(mFlyingNut);
    mFlyVelocityX = Fixed();
    mFlyVelocityY = Fixed();
    mFlying = objs != nullptr && nut != nullptr;
    if (!mFlying) return;
    objs->GetConveyor()->HideFlyControl();
    const XGUI::UIRect box = nut->GetRealBox();
    const int width = nut->GetWidth();
    const int height = nut->GetHeight();
    mStartX = Fixed(box.left + width / 2);
    mStartY = Fixed(box.top + height / 2);
    if (fly != nullptr) {
        fly->setState(XGUI::UIControl::STATE_NORMAL);
        fly->SetPos(box.left, box.top);
        fly->SetSize(width, height);
        fly->SetCurFrameOffsetX(0);
        fly->SetCurFrameOffsetY(0);
        fly->UpdateRects();
        fly->SetText(nut->GetText());
        const std::string image = nut->GetNormalImageName();
        fly->SetNormalImage(image.c_str(), nullptr, 0xFFFFFFFF);
        fly->SetFocusImage(image.c_str(), nullptr, 0xFFFFFFFF);
        fly->SetPressedImage(image.c_str(), nullptr, 0xFFFFFFFF);
        fly->SetFontRenderRect(nut->GetFontRenderRect());
    }
    // Heads at the rim's indicate position at FLYSPEED; e.g. dx 30 and dy 40 give length 50 and
    // direction (0.6, 0.8). Under a length of 1e-6 the raw near-zero offsets are used in place of
    // a unit vector.
    const Math3D::vec2 target = objs->GetTireRim()->GetIndicatePosition();
    const double dx = (target.x - mStartX).toFloat();
    const double dy = (target.y - mStartY).toFloat();
    const double length = std::sqrt(dx * dx + dy * dy);
    const double speed = Fixed::fromRaw(FLYSPEED).toFloat();
    const double ux = length >= 1e-6 ? dx / length : dx;
    const double uy = length >= 1e-6 ? dy / length : dy;
    mFlyVelocityX = Fixed(ux * speed);
    mFlyVelocityY = Fixed(uy * speed);
}

// The container updates before the flight; when the wrench starts drilling the rim drills the
// current question, and when the wrench finishes its move the next-question flow takes over.
void RovaDararCAResponceFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    mElapsed += dt;
    Fly(dt);
    if (objs->GetWrench()->IsDrillJustStart())
        objs->GetTireRim()->StartDrill(Fixed::fromRaw(TOTALDRILLTIME), objs->GetQuestionIndex());
    if (objs->GetWrench()->IsJustMoveFinish()) mPage->TransTo(&RovaDararChangeToNextQuestionFlow::mTypeInfo);
}

// The flight ends in the step that would reach the target; a page without
// the flying copy lands the nut at once.
void RovaDararCAResponceFlow::Fly(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || !mFlying) return;
    XGUI::UIImageButton* fly = objs->GetFlyNut();
    if (fly == nullptr) {
        land(textOf(mFlyingNut));
        return;
    }
    const Math3D::vec2 target = objs->GetTireRim()->GetIndicatePosition();
    // The offset is velocity times the time since EnterState, not a per-frame sum, so it is always
    // measured from the start point.
    const double offsetX = (mFlyVelocityX * mElapsed).toFloat();
    const double offsetY = (mFlyVelocityY * mElapsed).toFloat();
    const double toX = (target.x - mStartX).toFloat() - offsetX;
    const double toY = (target.y - mStartY).toFloat() - offsetY;
    const double left = std::sqrt(toX * toX + toY * toY);
    // Lands when less than one frame's travel remains; e.g. a speed of 200 per second and dt 0.05
    // lands within 10 of the target.
    if (left < (Fixed::fromRaw(FLYSPEED) * dt).toFloat()) {
        fly->setState(XGUI::UIControl::STATE_HIDDEN);
        land(fly->GetText());
        return;
    }
    // Offsets are truncated to whole pixels.
    fly->SetCurFrameOffsetX(static_cast<int>(offsetX));
    fly->SetCurFrameOffsetY(static_cast<int>(offsetY));
}

// mFlying is cleared first so Fly stops; the rim takes the letter for the current question, the
// wrench starts, and the conveyor lets go of the flying control. Needs the container, which Fly
// has already checked.
void RovaDararCAResponceFlow::land(const std::string& text) {
    RovaDararObjectsContainer* objs = objects();
    mFlying = false;
    objs->GetTireRim()->OnAnswerCorrect(objs->GetQuestionIndex(), text);
    StartWrenchAction();
    objs->GetConveyor()->SetFlyControl(nullptr);
}

// The wrench aims at the same rim position the nut flew to.
void RovaDararCAResponceFlow::StartWrenchAction() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->GetWrench()->Start(Fixed::fromRaw(WRENCHSPEED), objs->GetTireRim()->GetIndicatePosition());
}
