// The start-boost gauge's turns, cursor moves, shake and drawing order.
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurer.h"

#include "General/XGUI/UIContainer.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurerAnimation.h"

SpeedMeasurer::SpeedMeasurer(XGUI::UIContainer* gauge, int questionCount)
    : mGaugeContainer(gauge), mQuestionCount(questionCount) {
    // Child 1 is the cursor; child 0 is the scale that Render draws beneath the cover.
    if (mGaugeContainer != nullptr) mCursor = mGaugeContainer->GetControl(1);
    mCover = new SpeedMeasurerAnimation(questionCount);
}

SpeedMeasurer::~SpeedMeasurer() { delete mCover; }

void SpeedMeasurer::OnAnswerRight(int step) {
    mStep = step;
    // The turn is only flagged here; the next Update starts it from this step.
    mTurnPending = true;
}

void SpeedMeasurer::OnAnserWrong(int) {
    if (mGaugeContainer != nullptr) mGaugeContainer->ActivateAnimation("shake", 0);
}

// A step beyond the table (more right answers than questions) turns no more.
void SpeedMeasurer::startTurn() {
    // Three questions use ANGLE, any other count ANGLE4: step 1 of three turns raw 266240, 65
    // degrees, over kTurnTime and plays cursorTo2.
    const int steps = mQuestionCount == 3 ? 3 : 4;
    if (mStep < 0 || mStep >= steps) return;
    const int turn = mQuestionCount == 3 ? ANGLE[mStep] : ANGLE4[mStep];
    mCover->Start(Fixed::fromRaw(kTurnTime), Fixed::fromRaw(turn));
    if (mCursor != nullptr) mCursor->ActivateAnimation(CORRECTANIMATIONNAME[mStep], 0);
}

void SpeedMeasurer::Update(Fixed dt) {
    if (mTurnPending) {
        startTurn();
        mTurnPending = false;
    }
    mCover->Update(dt);
}

void SpeedMeasurer::StartAnimation() { startTurn(); }

bool SpeedMeasurer::IsRotatingJustFinish() const { return mCover->IsRotateJustFinish(); }

void SpeedMeasurer::Render() {
    // A missing container or a refused BeginRender draws nothing, the cover included.
    if (mGaugeContainer == nullptr || mGaugeContainer->BeginRender() == 0) return;
    if (XGUI::UIControl* scale = mGaugeContainer->GetControl(0)) scale->Render();
    // The cover is drawn between the scale and the later children, so it hides part of the scale
    // while the cursor stays on top.
    mCover->Render();
    for (int i = 1; i < mGaugeContainer->GetControlNum(); ++i) mGaugeContainer->GetControl(i)->Render();
    mGaugeContainer->EndRender();
}
