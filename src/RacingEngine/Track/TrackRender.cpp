// Track::render: fade steps, the solid and transparent lists sorted by their
// distance to the near plane, and the draw with the sky between them.
#include <GLES/gl.h>

#include <algorithm>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// Distance of a list's world position to the camera's near plane.
fx32 nearDistance(TrackInfo* info, const Vector3Fx& nearPlane, const DisplayList* list) {
    // Reads the list's world position from TrackInfo by the list's own index and returns its
    // signed distance to the near plane. Both sort functors call this on every comparison, so each
    // sort recomputes distances instead of caching them.
    return Camera::distanceToPlane(Vector3Fx(*info->getWorldPosition(list->getIndex())), nearPlane);
}

// Solids farthest first.
struct SolidSortFunctor {
    TrackInfo* info;
    Vector3Fx nearPlane;
    bool operator()(const DisplayList* a, const DisplayList* b) const {
        // Greater-than gives descending order. A solid 50 from the near plane sorts before one 10
        // away, so farther solids are drawn first.
        return nearDistance(info, nearPlane, a) > nearDistance(info, nearPlane, b);
    }
};

// Transparents nearest first.
struct TransparentSortFunctor {
    TrackInfo* info;
    Vector3Fx nearPlane;
    bool operator()(const DisplayList* a, const DisplayList* b) const {
        // Less-than gives ascending order, so nearer transparent lists come first in the draw.
        return nearDistance(info, nearPlane, a) < nearDistance(info, nearPlane, b);
    }
};

}  // namespace

// Each list goes to at most one vector. A list whose flag has neither RF_Solid nor RF_Transparent
// is not drawn at all.
void Track::separate(std::vector<const DisplayList*>& solids, std::vector<const DisplayList*>& transparents) {
    auto byFlag = [&](const DisplayList* list) {
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(ownIndex(list)));
        if (flag & RF_Solid) solids.push_back(list);
        else if (flag & RF_Transparent) transparents.push_back(list);
    };
    // Without fading, the lists that update found visible are split by their render flags alone.
    if (!fadeEnabled()) {
        for (int k = 0; k < mVisibleCount; ++k) byFlag(mVisibleLists[size_t(k)]);
        return;
    }
    for (FadeParameter* r : mFadeList) {
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(ownIndex(r->list)));
        // A record that is still fading goes with the transparents whatever its flag says.
        // Otherwise transparent wins over solid.
        if (r->fading() || (flag & RF_Transparent)) transparents.push_back(r->list);
        else if (flag & RF_Solid) solids.push_back(r->list);
        // The fade advances only after the list has been classified, so this frame's split uses
        // the state from before the step. A list with neither flag is still advanced here.
        r->UpdateFade(mFrameTime);
        r->PrepareForRender();
    }
    // Lists without colours have no fade record: drawn by their flag.
    for (int k = 0; k < mVisibleCount; ++k)
        if (mFadeParams.find(mVisibleLists[size_t(k)]) == mFadeParams.end()) byFlag(mVisibleLists[size_t(k)]);
}

void Track::appendCalls(const DisplayList* list, std::vector<DisplayListForGL::DrawCallNode>& calls) const {
    DisplayListForGL::AppendDrawCalls(list->mGraphicData, calls);
}

std::vector<DisplayListForGL::DrawCallNode> Track::ExtractDrawCallNode(
    const std::vector<const DisplayList*>& lists) const {
    std::vector<DisplayListForGL::DrawCallNode> calls;
    // Draw calls keep the order of the lists, so the sorts in render set the draw order.
    for (const DisplayList* l : lists) appendCalls(l, calls);
    return calls;
}

void Track::RenderSkybox() const {
    if (mSkyList == nullptr) return;
    // The sky's calls are built anew on each draw, unlike the solid and transparent calls, which
    // render caches in members.
    for (const auto& node : ExtractDrawCallNode({mSkyList})) node.render();
}

void Track::RenderScene() const {
    DisplayListForGL::GraphicData::draw_begin();
    glDisable(GL_BLEND);
    // Solids are drawn with blending off, then the sky, then transparents with blending on.
    // Blending is off again before draw_end.
    for (const auto& node : mSolidCalls) node.render();
    RenderSkybox();
    glEnable(GL_BLEND);
    for (const auto& node : mTransparentCalls) node.render();
    glDisable(GL_BLEND);
    DisplayListForGL::GraphicData::draw_end();
}

void Track::render(Camera* camera) {
    RenderStateStack states;
    // The cached calls are cleared before the null checks. A frame without track info or a camera
    // therefore draws nothing left over from the previous frame.
    mSolidCalls.clear();
    mTransparentCalls.clear();
    if (mTrackInfo == nullptr || camera == nullptr) return;
    std::vector<const DisplayList*> solids, transparents;
    separate(solids, transparents);
    // One near plane is taken before both sorts, so every comparison in a frame measures against
    // the same plane.
    const Vector3Fx nearPlane = camera->planeVector(Camera::PlaneNear);
    std::sort(solids.begin(), solids.end(), SolidSortFunctor{mTrackInfo.get(), nearPlane});
    std::sort(transparents.begin(), transparents.end(), TransparentSortFunctor{mTrackInfo.get(), nearPlane});
    for (const DisplayList* l : solids) appendCalls(l, mSolidCalls);
    for (const DisplayList* l : transparents) appendCalls(l, mTransparentCalls);

    RenderScene();
    // Billboards are drawn after the whole scene, and only those marked visible.
    for (auto& b : mBillboards)
        if (b->visible) b->render(False);
    // The buffer binding is reset both in GL and in GLPort's cached state, so the cache matches GL
    // for the binds that follow.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLPort::GGLState.vertexBuffer = 0;
}
