// The loading screen: a splash picture, one tip with its spoken line and a
// looping animation, drawn at most once every 0.1 s while a long load runs
// inside one frame.
#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Base/ScreenSize.h"
#include "General/Base/Sys.h"
#include "General/Base/SysApplication.h"
#include "General/Debug/Assert.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/WafMember.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "Platform/KernelMPI.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/AnimPlayer.h"
#include "ZogKart/GameProcess/AppGameManager.h"

namespace {
// The shortest gap, in loadingClock seconds, between two drawings of the loading screen.
// LoadingUpdate returns without drawing below it.
const float kLeastRedrawInterval = 0.1f;
// The sleep between polls of the tip's voice in LoadingFinish.
const uint32_t kVoiceWaitSleepMs = 50;

// An integer in the 16.16 fixed point that GLfixed takes: toX(1) is 65536 and toX(320) is
// 20971520.
GLfixed toX(int v) { return static_cast<GLfixed>(v) << 16; }

// Rounded half away from zero into fx32.
Fixed secondsToFixed(float seconds) { return Fixed(seconds); }
}  // namespace

// Only the stop event is handled. It restarts the same animation from its start, so the loading
// animation loops. The zero-time update applies its first frame.
void AnimPlayer::HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack&) {
    if (event != ANIM_EVENT_STOPPED) return;
    model->stop();
    model->startAnimation(animation, 0, 0);
    model->update(Fixed());
}

// Registering the player as the model's event handler is what makes the animation loop. The model
// is drawn under the 320-by-240 projection that RenderLoadingScreen sets.
void AppGameManager::startLoadingAnimation() {
    mLoadingAnim = new AnimatedModel2D;
    mLoadingAnim->load(uiArchive, "LoadingAnim", 1, 0);
    mLoadingAnim->mPosition.x = Fixed(254);
    mLoadingAnim->mPosition.y = Fixed(216);
    mLoadingAnimPlayer = new AnimPlayer(mLoadingAnim, 0);
    mLoadingAnim->setAnimationPlaybackEventHandler(mLoadingAnimPlayer);
    mLoadingAnim->startAnimation(0, 0, 0);
    mLoadingAnim->update(Fixed());
}

// With no misc archive, the need is reported and the result is false. The text is read whole, and
// the result is true only when exactly nine blocks parse.
bool AppGameManager::LoadingLoadConfig() {
    if (miscArchive == nullptr)
        ReportNeededFromUnopenedArchive(kMiscArchivePath, "the loading settings \"LoadingConfig\"");
    waf_file* file = miscArchive != nullptr ? waf_open_asked(miscArchive, "LoadingConfig", "archive member") : nullptr;
    if (file == nullptr) return false;
    int32_t size = waf_size(file);
    // One byte more than the member, all zero, so the parser sees a terminated string. A negative
    // size leaves a one-byte buffer, which the next line refuses.
    std::vector<char> text(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
    // An empty member skips the read and parses to zero blocks, so the result is false.
    bool ok = size >= 0 && (size == 0 || waf_read(file, text.data(), size) == size);
    waf_close(file);
    if (!ok) return false;
    // The blocks are reset first because tips are appended. Without the reset, a second read would
    // add its tips to the first read's lists.
    for (LoadingResource& block : _LoadingResources) block = LoadingResource();
    return ParseLoadingConfig(text.data(), _LoadingResources, kLoadingBlockCount) == kLoadingBlockCount;
}

// The application's absolute time when there is an application, else the global time.
float AppGameManager::loadingClock() const {
    return sys::application() != nullptr ? sys::application()->getAbsoluteTime() : sys::getGlobalTime();
}

// The first LoadingUpdate after a start draws at once. The voice starts only after
// LoadingScreenLoadImageRes has chosen the tip.
void AppGameManager::LoadingStart(LoadingType type) {
    mLoadingFirstUpdate = true;
    mLoadingLastTime = loadingClock();
    LoadingScreenLoadImageRes(type);
    if (mTip != nullptr && !mTip->voice.empty())
        mVoiceSequence = AudioDevice::sInstance()->playAsSequence(mTip->voice);
}

void AppGameManager::LoadingScreenLoadImageRes(LoadingType type) {
    // type must index one of the nine blocks, and the block's splash must load.
    QZK_ASSERT(type >= 0 && type < kLoadingBlockCount);
    LoadingResource& block = _LoadingResources[type];
    GLTextureManager* textures = GLTextureManager::instance();
    mSplashScreen = textures->LoadTextureNoExpand(splashArchive, block.splash.c_str(), nullptr);
    QZK_ASSERT(mSplashScreen != 0);
    if (block.tips.empty()) {
        mTipTexture = nullptr;
        return;
    }
    auto it = block.tips.begin();
    // A list has no random access, so the iterator is walked. With three tips and rand() giving 7,
    // the tip is index 1. mTip points into _LoadingResources and stays valid until the blocks are
    // reset.
    std::advance(it, std::rand() % static_cast<int>(block.tips.size()));
    mTip = &*it;
    mTipTexture = textures->LoadTextureNoExpand(splashArchive, mTip->image.c_str(), nullptr);
}

// Both pointers are nulled, so a second release does nothing.
void AppGameManager::LoadingScreenReleaseImageRes() {
    GLTextureManager* textures = GLTextureManager::instance();
    if (mSplashScreen != nullptr) textures->ReleaseTexture(mSplashScreen);
    if (mTipTexture != nullptr) textures->ReleaseTexture(mTipTexture);
    mSplashScreen = nullptr;
    mTipTexture = nullptr;
}

// The first call after LoadingStart draws with elapsed 0 and moves nothing. A later call draws
// only after at least 0.1 s. It advances the animation by half the elapsed time and the audio by
// all of it: after 0.25 s, the animation moves 0.125 s. The last time changes only when it draws,
// so skipped calls add up.
void AppGameManager::LoadingUpdate() {
    float elapsed = 0.0f;
    if (mLoadingFirstUpdate) {
        mLoadingFirstUpdate = false;
    } else {
        float now = loadingClock();
        elapsed = now - mLoadingLastTime;
        if (elapsed < kLeastRedrawInterval) return;
        if (mLoadingAnim != nullptr) mLoadingAnim->update(secondsToFixed(elapsed * 0.5f));
        if (mAudioDevice != nullptr) mAudioDevice->update(secondsToFixed(elapsed));
        mLoadingLastTime = now;
    }
    std::printf("[LOADING] Render accepted (%f)\n", static_cast<double>(elapsed));
    // Both matrices are pushed and set so that the origin is the screen's centre and y grows
    // downward, because bottom is +h/2 and top is -h/2.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(toX(-kScreenWidth / 2), toX(kScreenWidth / 2), toX(kScreenHeight / 2), toX(-kScreenHeight / 2), toX(-1),
             toX(1));
    RenderLoadingScreen();
    // The picture is presented here, inside the load, and the matrices are popped after the swap.
    if (sys::application() != nullptr) sys::application()->swapBuffers();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

void AppGameManager::RenderLoadingScreen() {
    RenderStateStack saved;
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);

    // The splash fills the screen. Its corners are at plus or minus half the screen in the centred
    // projection, with texture coordinates 0 to 1 (toX(1) is 1.0).
    if (mSplashScreen != nullptr) {
        AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
        batch->begin();
        batch->swapTexture(mSplashScreen->glName(), 1, Fixed());
        const int w = kScreenWidth / 2, h = kScreenHeight / 2;
        const GLfixed xy[8] = {toX(-w), toX(-h), toX(w), toX(-h), toX(w), toX(h), toX(-w), toX(h)};
        const GLfixed uv[8] = {0, 0, toX(1), 0, toX(1), toX(1), 0, toX(1)};
        batch->writeQuad(xy, uv);
        batch->end(0);
    }

    // A second projection is pushed, with the origin at the top left and 320 by 240 units, for the
    // tip and the animation. It is popped at the end, so LoadingUpdate's own pops still match.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, toX(320), toX(240), 0, toX(-1), toX(1));
    glMatrixMode(GL_MODELVIEW);

    // The tip is drawn at its configured position at its texture's pixel size. A 64-by-32 tip at
    // (40,180) covers 40 to 104 across and 180 to 212 down. The buffers are unbound so that the
    // pointers refer to client memory.
    if (mTipTexture != nullptr && mTip != nullptr) {
        float x = static_cast<float>(mTip->x), y = static_cast<float>(mTip->y);
        float w = static_cast<float>(mTipTexture->width()), h = static_cast<float>(mTipTexture->height());
        const GLfloat vertices[8] = {x, y, x, y + h, x + w, y + h, x + w, y};
        const GLfloat coords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glBindTexture(GL_TEXTURE_2D, mTipTexture->glName());
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, coords);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }

    if (mLoadingAnim != nullptr) {
        // The filters of the texture bound at this point are set to nearest for the animation's
        // render, then put back to the values read here.
        GLint minFilter = 0, magFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        mLoadingAnim->render(IMAGE_LAYER_0, -1, -1, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Waits while the tip's spoken line plays, but no longer than
// kLongestVoiceWait of the device's clock, so a looping or broken cue
// cannot hold the loading screen for ever.
void AppGameManager::LoadingFinish() {
    // Each poll sleeps 50 ms and then calls LoadingUpdate, which draws only when 0.1 s has passed.
    // The textures are released and mTip is cleared whether the voice ended or the wait gave up.
    Ossivant::Vesk::CKernelMPI kernel;
    float start = loadingClock();
    while (mAudioDevice != nullptr && mAudioDevice->isSequencePlaying(mVoiceSequence)) {
        if (loadingClock() - start >= kLongestVoiceWait) {
            std::printf("[LOADING] Gave up waiting for the tip's voice\n");
            break;
        }
        kernel.TaskSleep(kVoiceWaitSleepMs);
        LoadingUpdate();
    }
    LoadingScreenReleaseImageRes();
    mTip = nullptr;
}
