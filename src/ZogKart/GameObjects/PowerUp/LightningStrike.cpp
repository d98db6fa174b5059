// The full-screen lightning: its shared frames, its flip-book and its quad.
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "ZogKart/GameObjects/PowerUp/ScreenArrays.h"
#include "ZogKart/GameObjects/PowerUp/SfxFrames.h"

std::vector<NTTexture*> LightningStrike::sTexture;
int LightningStrike::sTexRef = 0;

LightningStrike::LightningStrike(TextureManager* tm) {
    if (sTexture.empty()) SfxFrames::load(tm, "lightning", sTexture);
    ++sTexRef;
}

// Every strike counts off, loaded frames or not, so that the last one
// always drops the list (the textures stay with their manager).
LightningStrike::~LightningStrike() {
    if (sTexRef > 0) --sTexRef;
    if (sTexRef == 0) sTexture.clear();
}

void LightningStrike::Update(fx32 dt) {
    mTimer += dt;
    if (mTimer < kFrameTime) return;
    mTimer = 0;
    mFrame = SfxFrames::next(mFrame, static_cast<int>(sTexture.size()));
}

void LightningStrike::Render() {
    if (sTexture.empty()) return;
    const int frame = mFrame < static_cast<int>(sTexture.size()) ? mFrame : 0;
    const float w = static_cast<float>(kScreenWidth), h = static_cast<float>(kScreenHeight);
    const GLfloat corners[8] = {0, 0, 0, h, w, h, w, 0};
    const GLfloat uvs[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    ScreenArrays::set(true, true, false, false);
    glEnable(GL_TEXTURE_2D);
    const unsigned name = SfxFrames::glName(sTexture, frame);
    glBindTexture(GL_TEXTURE_2D, name);
    GLPort::GGLState.texture = name;
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, uvs);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}
