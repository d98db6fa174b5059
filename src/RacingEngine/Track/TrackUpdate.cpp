// Track::update: the lists seen from the camera's section, the fade lists
// and the decorations' updates.
#include <cstring>

#include "General/Debug/Assert.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// The far-plane class of a flag word: 0x10, 0x8, 0x20, 0x40 in this order;
// -1 without any.
int farPlaneOf(uint32_t flag) {
    // A flag with several far-plane bits takes the first match in this order. For example, a flag
    // with both RF_FarMedium and RF_FarFar gives FarPlane_Medium.
    if (flag & Track::RF_FarMedium) return FarPlane_Medium;
    if (flag & Track::RF_FarNear) return FarPlane_Near;
    if (flag & Track::RF_FarFar) return FarPlane_Far;
    if (flag & Track::RF_FarNone) return FarPlane_None;
    return -1;
}

}  // namespace

void Track::collectCandidates(int sectionId, std::vector<uint32_t>& out) const {
    out.clear();
    // The section's visibility set is used only when the id indexes into it. A negative id, or one
    // past the end, falls back to every list.
    if (mPvs != nullptr && sectionId >= 0 && size_t(sectionId) < mPvs->size()) {
        out = (*mPvs)[size_t(sectionId)];
        return;
    }
    // No visibility set for this section: every list is a candidate.
    for (int i = 0; i < mTrackInfo->getNumDisplayLists(); ++i) out.push_back(uint32_t(i));
}

void Track::visibilityPass(Camera* camera) {
    std::vector<uint32_t> candidates;
    collectCandidates(mCurrentSection->mId, candidates);
    const uint32_t n = uint32_t(mTrackInfo->getNumDisplayLists());
    // Raising the stamp marks every list unseen without clearing mSeenStamp. A stamp equal to the
    // current one means the list was already handled this frame.
    ++mFrameStamp;
    for (uint32_t index : candidates) {
        // Entries past the list table or on empty slots are skipped, and a
        // list counts once however often the set names it.
        if (index >= n || mSeenStamp[index] == mFrameStamp) continue;
        mSeenStamp[index] = mFrameStamp;
        const DisplayList* list = mTrackInfo->getDisplayList(int(index));
        if (!drawable(list)) continue;
        // The flag and the world position are read by ownIndex(list), not by the candidate index.
        const int own = ownIndex(list);
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(own));
        const int farPlane = farPlaneOf(flag);
        // A list with no far-plane bit is never culled in and so never drawn.
        if (farPlane < 0) continue;
        const Vector3Fx centre(*mTrackInfo->getWorldPosition(own));
        if (!camera->testSphereInFrustum(centre, list->getRadius(), EFarPlaneType(farPlane))) continue;
        // The sky list is culled like the others but kept out of mVisibleLists. RenderSkybox draws
        // it on its own.
        if (list != mSkyList) mVisibleLists[size_t(mVisibleCount++)] = list;
        if (fadeEnabled()) {
            auto it = mFadeParams.find(list);
            // Marks the record as seen this frame. composeFadeLists reads this bit and clears it.
            if (it != mFadeParams.end()) it->second->FadeFlag |= FadeParameter::Visible;
        }
    }
}

// Newly visible lists not yet in the fade list start fading in. Then last frame's records are
// kept, restarted or faded out, depending on whether the visibility pass marked them seen.
void Track::composeFadeLists() {
    mFadeList.clear();
    for (int k = 0; k < mVisibleCount; ++k) {
        auto it = mFadeParams.find(mVisibleLists[size_t(k)]);
        if (it == mFadeParams.end()) continue;  // no colours: drawn by its flag
        FadeParameter& r = *it->second;
        // A record already in the fade list is handled by the loop over mOldFadeList, so it is
        // never pushed twice.
        if (r.FadeFlag & FadeParameter::InFadeList) continue;
        r.StartFadeIn();
        mFadeList.push_back(&r);
        // Clearing Visible keeps the next loop from treating this record as seen again. InFadeList
        // keeps it out of this loop on later frames.
        r.FadeFlag = (r.FadeFlag & ~uint32_t(FadeParameter::Visible)) | FadeParameter::InFadeList;
    }
    for (FadeParameter* r : mOldFadeList) {
        if (r->FadeFlag & FadeParameter::Visible) {
            // A seen record whose state() is 0 starts fading in again. One that is fading or shown
            // keeps its state.
            if (r->state() == 0) r->StartFadeIn();
            mFadeList.push_back(r);
            r->FadeFlag = (r->FadeFlag & ~uint32_t(FadeParameter::Visible)) | FadeParameter::InFadeList;
            continue;
        }
        // Not seen this frame: fading-in and shown records start fading out and stay listed, and
        // fading-out records stay. Any other state leaves the list with both bits cleared, so a
        // later sighting brings it back through the first loop.
        switch (r->state()) {
            case FadeParameter::FadingIn:
            case FadeParameter::Shown:
                r->StartFadeOut();
                mFadeList.push_back(r);
                break;
            case FadeParameter::FadingOut: mFadeList.push_back(r); break;
            default: r->FadeFlag &= ~uint32_t(FadeParameter::InFadeList | FadeParameter::Visible); break;
        }
    }
    // This frame's list becomes the old list that the next frame's second loop walks.
    mOldFadeList = mFadeList;
}

void Track::update(fx32 dt, Camera* camera) {
    mFrameTime = dt;
    // The count is reset before the pass. Without track info it stays 0, so render has no visible
    // lists to draw.
    mVisibleCount = 0;
    QZK_ASSERT_MSG(camera != nullptr, "No camera for track.\n");
    mCurrentSection = camera->section;
    QZK_ASSERT_MSG(mCurrentSection != nullptr, "ERROR: Wrong Section!.\n");
    if (mTrackInfo != nullptr) visibilityPass(camera);
    for (auto& d : mDynamicObjects) d->update(dt, camera);
    // Runs after the visibility pass, because it depends on the Visible bits that pass set.
    if (fadeEnabled()) composeFadeLists();
    // Billboards update only when the counter reaches 1, once every ten frames, with the time of
    // all ten frames as one step. For example, ten frames of dt = 410 give a step of 4100.
    mBillboardFrame = (mBillboardFrame + 1) % 10;
    if (mBillboardFrame == 1) {
        const fx32 step = mBillboardTime + dt;
        mBillboardTime = 0;
        mBillboardStep = step;
        // Billboards from mBillboardSplit onward update before those below it.
        for (size_t k = size_t(mBillboardSplit); k < mBillboards.size(); ++k) mBillboards[k]->update(step, camera);
        for (size_t k = 0; k < size_t(mBillboardSplit); ++k) mBillboards[k]->update(step, camera);
    } else {
        mBillboardTime += dt;
    }
}
