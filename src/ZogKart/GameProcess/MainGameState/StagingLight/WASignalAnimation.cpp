// The wrong-answer sign's blinking and its drawing.
#include "ZogKart/GameProcess/MainGameState/StagingLight/WASignalAnimation.h"

#include <GLES/gl.h>

#include <cstdint>

#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTexture.h"

WASignalAnimation::WASignalAnimation() { mTexture = StagingLight::LoadWidgetTexture(WATEXTURENAME); }

WASignalAnimation::~WASignalAnimation() { StagingLight::ReleaseWidgetTexture(mTexture); }

// Restarting from any state resets the elapsed time, so a sign that is already blinking starts its
// blinking over.
void WASignalAnimation::StartSpark(Fixed duration, Fixed period) {
    mDuration = duration;
    mPeriod = period;
    mElapsed = Fixed();
    mState = STATE_SPARKING;
}

void WASignalAnimation::Update(Fixed dt) {
    // The just-finished state lasts for exactly one Update call, so IsSparkJustFinish is true only
    // until the next frame's update; then the sign stays shown.
    if (mState == STATE_SPARK_JUST_FINISHED) {
        mState = STATE_SHOWN;
    } else if (mState == STATE_SPARKING) {
        mElapsed += dt;
        // Blinking ends only once elapsed is strictly greater than the duration.
        if (mElapsed > mDuration) mState = STATE_SPARK_JUST_FINISHED;
    }
}

// While blinking, the phase number elapsed / period (in fx32, so bit 12 is
// its lowest whole bit) is even in the shown phases.
bool WASignalAnimation::IsDrawn() const {
    if (mState == STATE_SHOWN) return true;
    // A zero period would divide by zero here, so it draws nothing. The hidden and just-finished
    // states also draw nothing.
    if (mState != STATE_SPARKING || mPeriod == Fixed()) return false;
    // Example: period 0.5 (raw 2048) and elapsed 0.75 (raw 3072) give 3072*4096/2048 = 0x1800, so
    // bit 0x1000 is set and the sign is hidden. Elapsed 0.25 gives 0x800, so it is shown. The
    // 64-bit product keeps raw*4096 from overflowing.
    const int64_t phase = (static_cast<int64_t>(mElapsed.raw()) * 4096) / mPeriod.raw();
    return (phase & 0x1000) == 0;
}

void WASignalAnimation::Render() const {
    if (IsDrawn()) RenderTexture();
}

void WASignalAnimation::RenderTexture() const {
    if (mTexture == nullptr) return;
    // The half extents are halved in integers, so a texture 33 pixels wide draws a quad 32 pixels
    // wide.
    const int w = static_cast<int>(mTexture->width()) / 2;
    const int h = static_cast<int>(mTexture->height()) / 2;
    const GLfixed one = 65536;
    // GLfixed is 16.16, so whole pixels are scaled by 65536. The corners go (-w,-h), (+w,-h),
    // (+w,+h), (-w,+h) around the centre, and the uv values map the whole texture onto them.
    const GLfixed xy[AnimatedModel2DRender::kQuadValues] = {(mX - w) * one, (mY - h) * one, (mX + w) * one,
                                                            (mY - h) * one, (mX + w) * one, (mY + h) * one,
                                                            (mX - w) * one, (mY + h) * one};
    const GLfixed uv[AnimatedModel2DRender::kQuadValues] = {0, 0, one, 0, one, one, 0, one};
    AnimatedModel2DRender* render = AnimatedModel2DRender::instance();
    render->begin();
    render->swapTexture(StagingLight::WidgetTextureName(mTexture), 1, Fixed());
    render->writeQuad(xy, uv);
    render->end(0);
}
