// The full-screen lightning: its shared frames, its flip-book and its quad.
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/GLPort.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"

std::vector<NTTexture*> LightningStrike::sTexture;
int LightningStrike::sTexRef = 0;

namespace {

const SResource* lightningNode() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* sfx = root != nullptr ? root->getResource(MemberName("sfx")) : nullptr;
    return sfx != nullptr && sfx->hasMember(MemberName("lightning")) ? sfx : nullptr;
}

}  // namespace

LightningStrike::LightningStrike(TextureManager* tm) {
    const SResource* sfx = lightningNode();
    if (sTexture.empty() && tm != nullptr && sfx != nullptr) {
        const SArray<FileId> files = sfx->getFileIdArray(MemberName("lightning"));
        for (int i = 0; i < files.getLength(); ++i) {
            NTTexture* tex = tm->createTexture(static_cast<int32_t>(files[i]), nullptr, 0);
            QZK_ASSERT_MSG(tex != nullptr, "tex != __null");
            if (tex != nullptr) sTexture.push_back(tex);
        }
    }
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
    ++mFrame;
    if (mFrame >= static_cast<int>(sTexture.size())) mFrame = 0;
}

void LightningStrike::Render() {
    if (sTexture.empty()) return;
    const int frame = mFrame < static_cast<int>(sTexture.size()) ? mFrame : 0;
    const float w = static_cast<float>(kScreenWidth), h = static_cast<float>(kScreenHeight);
    const GLfloat corners[8] = {0, 0, 0, h, w, h, w, 0};
    const GLfloat uvs[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    glDisableClientState(GL_NORMAL_ARRAY);
    GLPort::GGLState.normalArray = 0;
    glDisableClientState(GL_COLOR_ARRAY);
    GLPort::GGLState.colorArray = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    GLPort::GGLState.vertexArray = 1;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    GLPort::GGLState.texCoordArray = 1;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLPort::GGLState.vertexBuffer = 0;
    glEnable(GL_TEXTURE_2D);
    const unsigned name = sTexture[static_cast<size_t>(frame)]->glName();
    glBindTexture(GL_TEXTURE_2D, name);
    GLPort::GGLState.texture = name;
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, uvs);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}
