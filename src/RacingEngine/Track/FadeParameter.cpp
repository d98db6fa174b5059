// FadeParameter: the steps of one display list's fade: starting in or out,
// advancing the alpha, and writing it into the uploaded vertex colours.
#include <GLES/gl.h>

#include "General/Debug/Assert.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Track/Track.h"

namespace {

constexpr fx32 kFullAlpha = 255 * 4096;

// Records the buffer in GLPort's cached state before binding it, so the port's idea of the bound
// buffer matches GL; the data then overwrites the buffer from offset 0.
void upload(const DisplayListForGL::DrawCallGData& dc, const uint8_t* bytes, size_t size) {
    GLPort::GGLState.vertexBuffer = dc.vertexBuffer;
    glBindBuffer(GL_ARRAY_BUFFER, dc.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size), bytes);
}

}  // namespace

// The list's vertex bytes are copied only on the first fade-in; a later fade-in keeps the existing
// copy, whose alpha bytes PrepareForRender rewrites anyway. Size is vertexCount × stride, e.g. 100
// vertices of stride 24 give 2400 bytes.
void FadeParameter::StartFadeIn() {
    setState(FadingIn);
    if (!VertexBuffer.empty()) return;
    const DisplayListForGL::DrawCallGData& dc = list->mGraphicData->drawCall;
    length = int32_t(dc.vertexCount * dc.stride);
    VertexBuffer.assign(dc.vertices, dc.vertices + length);
}

// Needs the copy made by an earlier StartFadeIn, since PrepareForRender patches and uploads that
// copy.
void FadeParameter::StartFadeOut() {
    QZK_ASSERT_MSG(!VertexBuffer.empty(), "VertexBuffer");
    setState(FadingOut);
}

// The step is fadeSpeed × dt. Because the tests are strict, an alpha that lands exactly on full or
// zero stays fading for one more update. On finishing a fade-in, the list's own vertices are
// uploaded again, so the shown list draws with its unmodified colours.
void FadeParameter::UpdateFade(fx32 dt) {
    const fx32 s = gMulFx32(Track::fadeSpeed(), dt);
    if (state() == FadingIn) {
        FadeAlphaValue += s;
        if (FadeAlphaValue > kFullAlpha) {
            FadeAlphaValue = kFullAlpha;
            setState(Shown);
            const DisplayListForGL::DrawCallGData& dc = list->mGraphicData->drawCall;
            upload(dc, dc.vertices, size_t(dc.vertexCount) * dc.stride);
        }
    } else if (state() == FadingOut) {
        FadeAlphaValue -= s;
        if (FadeAlphaValue < 0) {
            FadeAlphaValue = 0;
            setState(0);
        }
    }
}

void FadeParameter::PrepareForRender() {
    if (!fading()) return;
    const DisplayListForGL::DrawCallGData& dc = list->mGraphicData->drawCall;
    // Drops the 12 fraction bits: 128 × 4096 gives 128.
    const uint8_t alpha = uint8_t(FadeAlphaValue >> 12);
    // Byte 3 of each vertex colour is its alpha; only those bytes change.
    for (uint32_t v = 0; v < dc.vertexCount; ++v) VertexBuffer[size_t(v) * dc.stride + dc.colorOffset + 3] = alpha;
    upload(dc, VertexBuffer.data(), VertexBuffer.size());
}
