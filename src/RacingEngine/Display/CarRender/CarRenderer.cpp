// CarRenderer: set-up and the per-frame bookkeeping.
#include "RacingEngine/Display/CarRender/CarRenderer.h"

fx32 CarRenderer::sParamBlinkingDuration = 0;
Boolean CarRenderer::sDrawLight = False;

void CarRenderer::init(Car* car, CarRenderInfo* info, Boolean isAI) {
    mCar = car;
    mInfo = info;
    mIsAI = isAI;
}

void CarRenderer::reset() {
    mBlinkTime = 0;
    mStartLineRender = false;
    mRollOn = False;
}

void CarRenderer::update(fx32 dt) {
    if (mBlinkTime > 0) mBlinkTime = mBlinkTime > dt ? mBlinkTime - dt : 0;
}
