// The scepter's resource and its charge icon in screen pixels.
#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/Math/Fixed.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "ZogKart/GameObjects/PowerUp/ScreenArrays.h"

namespace {

const SResource* scepterNode() {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    return srChild(srChild(root, "weapons"), "scepter");
}

NTTexture* loadTexture(TextureManager* tm, const SResource* node, const char* member, const char* check) {
    // An absent member gives null without an assertion; only a listed texture that fails to load
    // asserts with check. node must be non-null.
    if (!node->hasMember(MemberName(member))) return nullptr;
    NTTexture* tex = tm->createTexture(static_cast<int32_t>(node->getFileId(MemberName(member))), nullptr, 0);
    QZK_ASSERT_MSG(tex != nullptr, check);
    return tex;
}

// One quad's corners, texture coordinates and colour, in drawing order.
struct Quad {
    // The four corners as x, y pairs.
    GLfloat xy[8];
    GLfloat st[8];
    // One RGBA byte quadruple per corner.
    GLubyte rgba[16];
};

// All four corners get the same colour with full alpha.
Quad makeQuad(const GLfloat (&xy)[8], const GLfloat (&st)[8], GLubyte r, GLubyte g, GLubyte b) {
    Quad q{};
    for (int i = 0; i < 8; ++i) {
        q.xy[i] = xy[i];
        q.st[i] = st[i];
    }
    for (int i = 0; i < 4; ++i) {
        q.rgba[i * 4 + 0] = r;
        q.rgba[i * 4 + 1] = g;
        q.rgba[i * 4 + 2] = b;
        q.rgba[i * 4 + 3] = 255;
    }
    return q;
}

void drawQuad(const NTTexture* tex, const Quad& q) {
    if (tex == nullptr) return;
    // The port's record is updated along with the direct bind, so the two agree.
    glBindTexture(GL_TEXTURE_2D, tex->glName());
    GLPort::GGLState.texture = tex->glName();
    glVertexPointer(2, GL_FLOAT, 0, q.xy);
    glTexCoordPointer(2, GL_FLOAT, 0, q.st);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, q.rgba);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// Sets cap and gives whether it was on.
bool setCap(GLenum cap, bool on) {
    // Returns the previous state, for restoreCap() at the end of drawing.
    const bool was = glIsEnabled(cap) == GL_TRUE;
    if (on) glEnable(cap);
    else glDisable(cap);
    return was;
}

void restoreCap(GLenum cap, bool on) {
    if (on) glEnable(cap);
    else glDisable(cap);
}

}  // namespace

void ScepterResource::init(TextureManager* textureManager) {
    // The base init runs first. readScepter() sets the class-wide cast time, effect time and spin
    // count even when there is no node.
    WeaponCommonRes::init(textureManager);
    PowerUpSettings::readScepter();
    const SResource* node = scepterNode();
    if (node == nullptr || textureManager == nullptr) return;
    mTexTrident = loadTexture(textureManager, node, "trident", "texTrident != 0");
    mTexProgress = loadTexture(textureManager, node, "progress", "texProgress != 0");
    // Clearing first means a second init does not append duplicate frames. A texture that fails is
    // not pushed.
    mSfx.clear();
    if (node->hasMember(MemberName("sfx"))) {
        const SArray<FileId> files = node->getFileIdArray(MemberName("sfx"));
        for (int i = 0; i < files.getLength(); ++i) {
            NTTexture* tex = textureManager->createTexture(static_cast<int32_t>(files[i]), nullptr, 0);
            QZK_ASSERT_MSG(tex != nullptr, "sfx != 0");
            if (tex != nullptr) mSfx.push_back(tex);
        }
    }
    mIconWidth = srFx32(node, "iconwidth");
    mIconHeight = srFx32(node, "iconheight");
    mLocationVert = srFx32(node, "locationvert");
}

void Scepter::drawIcon(bool user) {
    RenderStateStack saved;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top 0 and bottom kScreenHeight give pixel coordinates with y pointing down.
    glOrthof(0, GLfloat(kScreenWidth), GLfloat(kScreenHeight), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Drawn inside the race's 3D pass: the camera's view is on the stack.
    glLoadIdentity();
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    // Each cap's previous state is kept and restored after drawing.
    const bool depth = setCap(GL_DEPTH_TEST, false);
    const bool blend = setCap(GL_BLEND, true);
    const bool texture = setCap(GL_TEXTURE_2D, true);
    const bool alpha = setCap(GL_ALPHA_TEST, true);
    // Vertex, texture coordinate and colour arrays are on; normals are off.
    ScreenArrays::set(true, true, true, false);

    // fx32 values are 20.12, so dividing by 4096 gives floats.
    const float w = float(mRes.mIconWidth) / 4096.0f;
    const float h = float(mRes.mIconHeight) / 4096.0f;
    const float v = float(mRes.mLocationVert) / 4096.0f;
    const float p = float(progress()) / 4096.0f;
    // The quad spans h in x and w in y, so h centres it across and w down, and v shifts it down.
    const fx32 tx = PowerUpSettings::toFx32(float(kScreenWidth / 2) - h / 2.0f);
    const fx32 ty = PowerUpSettings::toFx32(float(kScreenHeight / 2) - w / 2.0f + v);
    // Multiplying 20.12 by 16 gives 16.16 for glTranslatex; for example 4096 (1.0) becomes 65536.
    glTranslatex(tx * 16, ty * 16, 0);

    // wp is the bar's filled length. Example: w = 64 and p = 0.25 give 16. The user's bar covers y
    // 48–64 and grows upward; the struck bar covers 0–16 and grows downward.
    const float wp = w * p;
    const Quad icon = user ? makeQuad({0, 0, 0, w, h, w, h, 0}, {1, 0, 0, 0, 0, 1, 1, 1}, 255, 255, 255)
                           : makeQuad({0, 0, 0, w, h, w, h, 0}, {0, 1, 1, 1, 1, 0, 0, 0}, 255, 255, 255);
    const Quad bar = user ? makeQuad({0, w - wp, 0, w, h, w, h, w - wp}, {p, 0, 0, 0, 0, 1, p, 1}, 243, 223, 91)
                          : makeQuad({0, 0, 0, wp, h, wp, h, 0}, {0, 1, p, 1, p, 0, 0, 0}, 221, 15, 15);
    drawQuad(mRes.mTexTrident, icon);
    drawQuad(mRes.mTexProgress, bar);
    // No flip-book frames: no frame is drawn.
    if (!mRes.mSfx.empty()) drawQuad(mRes.mSfx[size_t((mTimer / kSfxFrameTime) % fx32(mRes.mSfx.size()))], icon);

    restoreCap(GL_DEPTH_TEST, depth);
    restoreCap(GL_BLEND, blend);
    restoreCap(GL_TEXTURE_2D, texture);
    restoreCap(GL_ALPHA_TEST, alpha);
    // The colour array is switched off and the port records it, so later drawing does not read
    // this quad's colours.
    glDisableClientState(GL_COLOR_ARRAY);
    GLPort::GGLState.colorArray = 0;
    // Both matrices are popped, leaving the model-view mode current.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
