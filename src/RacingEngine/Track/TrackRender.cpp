// Track::render: fade steps, the solid and transparent lists sorted by their
// distance to the near plane, and the draw with the sky between them.
#include <GLES/gl.h>

#include <algorithm>

#include "General/RenderSystem/GLPort.h"
#include "General/RenderSystem/RenderStateStack.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {
constexpr fx32 kFullAlpha = 255 * 4096;
}

bool Track::stepFade(FadeParameter& r) {
    const DisplayListForGL::DrawCallGData& dc = r.list->mGraphicData->drawCall;
    const fx32 s = gMulFx32(fadeSpeed(), mFrameTime);
    if (r.state() == FadeParameter::FadingIn) {
        r.FadeAlphaValue += s;
        if (r.FadeAlphaValue > kFullAlpha) {
            r.FadeAlphaValue = kFullAlpha;
            r.setState(FadeParameter::Shown);
            GLPort::GGLState.vertexBuffer = dc.vertexBuffer;
            glBindBuffer(GL_ARRAY_BUFFER, dc.vertexBuffer);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(dc.vertexCount * dc.stride), dc.vertices);
        }
    } else if (r.state() == FadeParameter::FadingOut) {
        r.FadeAlphaValue -= s;
        if (r.FadeAlphaValue < 0) {
            r.FadeAlphaValue = 0;
            r.setState(0);
        }
    }
    return r.state() == FadeParameter::FadingIn || r.state() == FadeParameter::FadingOut;
}

void Track::separate(std::vector<const DisplayList*>& solids, std::vector<const DisplayList*>& transparents) {
    auto byFlag = [&](const DisplayList* list) {
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(ownIndex(list)));
        if (flag & RF_Solid) solids.push_back(list);
        else if (flag & RF_Transparent) transparents.push_back(list);
    };
    if (!fadeEnabled()) {
        for (int k = 0; k < mVisibleCount; ++k) byFlag(mVisibleLists[size_t(k)]);
        return;
    }
    for (FadeParameter* r : mFadeList) {
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(ownIndex(r->list)));
        const bool fading = r->state() == FadeParameter::FadingIn || r->state() == FadeParameter::FadingOut;
        if (fading || (flag & RF_Transparent)) transparents.push_back(r->list);
        else if (flag & RF_Solid) solids.push_back(r->list);
        if (!stepFade(*r)) continue;
        const DisplayListForGL::DrawCallGData& dc = r->list->mGraphicData->drawCall;
        const uint8_t alpha = uint8_t(r->FadeAlphaValue >> 12);
        for (uint32_t v = 0; v < dc.vertexCount; ++v)
            r->VertexBuffer[size_t(v) * dc.stride + dc.colorOffset + 3] = alpha;
        GLPort::GGLState.vertexBuffer = dc.vertexBuffer;
        glBindBuffer(GL_ARRAY_BUFFER, dc.vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(r->VertexBuffer.size()), r->VertexBuffer.data());
    }
    // Lists without colours have no fade record: drawn by their flag.
    for (int k = 0; k < mVisibleCount; ++k)
        if (mFadeParams.find(mVisibleLists[size_t(k)]) == mFadeParams.end()) byFlag(mVisibleLists[size_t(k)]);
}

void Track::appendCalls(const DisplayList* list, std::vector<DisplayListForGL::DrawCallNode>& calls) const {
    DisplayListForGL::AppendDrawCalls(list->mGraphicData, calls);
}

void Track::render(Camera* camera) {
    RenderStateStack states;
    mSolidCalls.clear();
    mTransparentCalls.clear();
    if (mTrackInfo == nullptr || camera == nullptr) return;
    std::vector<const DisplayList*> solids, transparents;
    separate(solids, transparents);
    const Vector3Fx nearPlane = camera->planeVector(Camera::PlaneNear);
    auto distance = [&](const DisplayList* list) {
        return Camera::distanceToPlane(Vector3Fx(*mTrackInfo->getWorldPosition(ownIndex(list))), nearPlane);
    };
    std::sort(solids.begin(), solids.end(),
              [&](const DisplayList* a, const DisplayList* b) { return distance(a) > distance(b); });
    std::sort(transparents.begin(), transparents.end(),
              [&](const DisplayList* a, const DisplayList* b) { return distance(a) < distance(b); });
    for (const DisplayList* l : solids) appendCalls(l, mSolidCalls);
    for (const DisplayList* l : transparents) appendCalls(l, mTransparentCalls);

    DisplayListForGL::GraphicData::draw_begin();
    glDisable(GL_BLEND);
    for (const auto& node : mSolidCalls) node.render();
    if (mSkyList != nullptr) {
        std::vector<DisplayListForGL::DrawCallNode> sky;
        appendCalls(mSkyList, sky);
        for (const auto& node : sky) node.render();
    }
    glEnable(GL_BLEND);
    for (const auto& node : mTransparentCalls) node.render();
    glDisable(GL_BLEND);
    DisplayListForGL::GraphicData::draw_end();
    for (auto& b : mBillboards)
        if (b->visible) b->render(False);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLPort::GGLState.vertexBuffer = 0;
}
