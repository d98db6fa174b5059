// Timing and drawing of the opening sequence's items.
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashItems.h"

#include <GLES/gl.h>

#include <algorithm>

#include "General/Audio/AudioDevice.h"
#include "General/Base/ScreenSize.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/GL/RenderStateStack.h"

// The handle PlaySoundCue returns is dropped, so nothing here stops the cue.
bool SplashAudio::Update(Fixed) {
    AudioDevice::sInstance()->PlaySoundCue(mCue);
    return false;
}

SplashImage::SplashImage(waf_archive* archive, const char* picture) {
    // A null archive leaves mTexture null, which Render treats as nothing to draw.
    if (archive != nullptr) mTexture = GLTextureManager::instance()->LoadTextureNoExpand(archive, picture, nullptr);
}

SplashImage::~SplashImage() {
    if (mTexture != nullptr && GLTextureManager::exists()) GLTextureManager::instance()->ReleaseTexture(mTexture);
}

bool SplashImage::Update(Fixed dt) {
    // Read before the step: the frame reaching kShowTime still reports running and the next ends
    // the item; the clamp makes CalcBlend end at exactly 0.
    const bool running = mTime < kShowTime;
    mTime = std::min(mTime + dt.toFloat(), kShowTime);
    return running;
}

float SplashImage::CalcBlend() {
    // Example: mTime 0.5 gives 0.5, 2.0 gives 1, 3.25 gives 0.75 and 4.0 gives 0.
    if (mTime < 1.0f) return mTime;
    if (mTime > 3.0f) return 1.0f - (mTime - 3.0f);
    return 1.0f;
}

// The splash screen has cleared the frame to black and set the screen's
// projection before drawing its current item.
void SplashImage::Render() {
    if (mTexture == nullptr) return;
    RenderStateStack saved;
    // Screen pixels, y down, ordered as a fan from top-left; texture row 0 lands at the top.
    static const float kCorners[8] = {0, 0, 0, kScreenHeight, kScreenWidth, kScreenHeight, kScreenWidth, 0};
    static const float kTexCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglEnableClientState_VertexArray();
    GLPort::tglEnableClientState_TextureCoordArray();
    glVertexPointer(2, GL_FLOAT, 0, kCorners);
    glTexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Fixed alpha(CalcBlend());
    // Fixed is 20.12 and glColor4x takes 16.16: opacity 0.5 is raw 2048, sent as 32768.
    glColor4x(0x10000, 0x10000, 0x10000, alpha.raw() * 16);
    glEnable(GL_TEXTURE_2D);
    GLPort::tglBindTexture(GL_TEXTURE_2D, mTexture->glName());
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Reset to opaque so later drawing is not faded.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
}

void SplashTitle::advance(Fixed dt) { mProgress = (Fixed(mProgress) + dt).toFloat(); }

bool SplashTitle::Update(Fixed dt) {
    AudioDevice* audio = AudioDevice::sInstance();
    if (mPhase == FADE_IN) {
        advance(dt);
        if (mProgress >= 1.0f) {
            mPhase = SPEAKING;
            // Reached only once, on the step that takes mProgress to 1 or past it; the sequence id
            // is kept to poll and stop the voice.
            mVoiceSequence = audio->playAsSequence(kTitleVoice);
        }
        return true;
    }
    if (mPhase == SPEAKING) {
        mVoiceWait += dt.toFloat();
        if (mVoiceWait >= kLongestVoiceWait) audio->stopPlaySequence(mVoiceSequence);
        if (!audio->isSequencePlaying(mVoiceSequence)) {
            mProgress = 0.0f;
            mPhase = FADE_OUT;
        }
        return true;
    }
    // As in SplashImage, the frame that reaches 1 still reports running.
    const bool running = mProgress < 1.0f;
    advance(dt);
    mProgress = std::min(mProgress, 1.0f);
    return running;
}

float SplashTitle::CalcBlend() {
    if (mPhase == FADE_IN) return std::min(mProgress, 1.0f);
    if (mPhase == FADE_OUT) return 1.0f - std::min(mProgress, 1.0f);
    return 1.0f;
}
