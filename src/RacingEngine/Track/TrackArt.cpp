// Track operations of the developer viewer: every list inside the frustum
// drawn one by one, and the lists of one visibility set drawn on demand.
#include <GLES/gl.h>

#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"

void Track::updateForArtTool(Camera* camera) {
    mVisibleCount = 0;
    if (mTrackInfo == nullptr || camera == nullptr) return;
    for (int i = 0; i < mTrackInfo->getNumDisplayLists(); ++i) {
        const DisplayList* list = mTrackInfo->getDisplayList(i);
        if (!drawable(list) || list->mGraphicData->skip != 0) continue;
        const Vector3Fx centre(*mTrackInfo->getWorldPosition(ownIndex(list)));
        if (!camera->testSphereInFrustum(centre, list->getRadius(), FarPlane_None)) continue;
        mVisibleLists[size_t(mVisibleCount++)] = list;
    }
}

void Track::renderForArt(Camera*) {
    for (int k = 0; k < mVisibleCount; ++k) const_cast<DisplayList*>(mVisibleLists[size_t(k)])->execute();
}

void Track::renderSpecificPvs(uint32_t index) {
    if (mTrackInfo == nullptr || mPvs == nullptr || index >= mPvs->size()) return;
    const uint32_t n = uint32_t(mTrackInfo->getNumDisplayLists());
    std::vector<const DisplayList*> lists;
    for (uint32_t dl : (*mPvs)[index]) {
        // Entries past the list table come from a damaged file: skipped,
        // as in the per-frame pass.
        if (dl >= n) continue;
        const DisplayList* list = mTrackInfo->getDisplayList(int(dl));
        if (drawable(list)) lists.push_back(list);
    }
    const std::vector<DisplayListForGL::DrawCallNode> calls = ExtractDrawCallNode(lists);
    DisplayListForGL::GraphicData::draw_begin();
    glEnable(GL_BLEND);
    for (const auto& node : calls) node.render();
    glDisable(GL_BLEND);
    DisplayListForGL::GraphicData::draw_end();
}
