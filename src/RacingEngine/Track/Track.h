// Track: one track turned into a drawable world: its images, visibility
// sets, display-list textures, fade records and decorations; every frame the
// lists seen from the camera's section, their fades, and the draw of solids
// far to near, the sky, then transparents near to far.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "General/Math/FxTypes.h"
#include "General/RenderSystem/DisplayList/DrawCallNode.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "RacingEngine/Track/TrackID.h"

class BillboardObject;
class Camera;
class DisplayList;
class DynamicObject;
class SResource;
class Scene;
class TextureManager;
class TrackInfo;
class TrackSection;

// The fade of one display list with vertex colours.
struct FadeParameter {
    enum : uint32_t {
        FadingIn = 0x1,
        FadingOut = 0x2,
        Shown = 0x4,
        StateMask = 0xF,
        InFadeList = 0x10,
        Visible = 0x20
    };
    uint32_t state() const { return FadeFlag & StateMask; }
    void setState(uint32_t s) { FadeFlag = (FadeFlag & ~uint32_t(StateMask)) | s; }
    bool fading() const { return state() == FadingIn || state() == FadingOut; }

    // State fading in; the vertex copy is made when missing.
    void StartFadeIn();
    // State fading out; the copy must exist.
    void StartFadeOut();
    // One step of dt x FadeSpeed; a completed fade-in uploads the list's own
    // vertices back.
    void UpdateFade(fx32 dt);
    // While fading: the alpha byte of every copied vertex and the upload of
    // the copy.
    void PrepareForRender();

    fx32 FadeAlphaValue = 0;
    int32_t length = 0;
    std::vector<uint8_t> VertexBuffer;  // private copy of the list's vertices
    uint32_t FadeFlag = 0;
    const DisplayList* list = nullptr;
};

class Track {
public:
    // Render-flag bits.
    enum : uint32_t {
        RF_Sky = 0x1,
        RF_Solid = 0x2,
        RF_Transparent = 0x4,
        RF_FarNear = 0x8,
        RF_FarMedium = 0x10,
        RF_FarFar = 0x20,
        RF_FarNone = 0x40,
        RF_Clamp = 0x80,
        RF_Repeat = 0x100,
        RF_Nearest = 0x200,
        RF_Linear = 0x400,
    };

    // Reads "Module.Track": "FadeSpeed", "EnableFadeEffect", "EnableImprovedPVS".
    Track(Scene* scene, TextureManager* textures);
    ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Images, visibility sets, textures, fades and decorations of the track
    // record; false (with a trace) when the images are missing or refused.
    bool loadTrack(ETrackID id, const SResource* trackRes);
    void update(fx32 dt, Camera* camera);
    void render(Camera* camera);
    void renderDynamicObject();

    // Developer viewer: every loaded list without the skip mark whose sphere
    // is inside the frustum with no far plane, drawn one by one.
    void updateForArtTool(Camera* camera);
    void renderForArt(Camera* camera);
    // Draws the lists of one visibility set, blended; nothing for an entry
    // past the sets.
    void renderSpecificPvs(uint32_t index);
    // Render flags are read and checked at load; these do nothing.
    void ParseRenderFlags() {}
    void CountForRenderFlags() {}

    int visibleCount() const { return mVisibleCount; }
    const DisplayList* visibleList(int k) const { return mVisibleLists[size_t(k)]; }
    const DisplayList* skyList() const { return mSkyList; }
    TrackInfo* trackInfo() const { return mTrackInfo.get(); }
    // The section the race starts from; the scene sets it at every start.
    void setCurrentSection(const TrackSection* section) { mCurrentSection = section; }
    const TrackSection* getCurrentSection() const { return mCurrentSection; }
    const FadeParameter* fadeOf(const DisplayList* list) const;
    const std::list<FadeParameter*>& fadeList() const { return mFadeList; }
    const std::vector<DisplayListForGL::DrawCallNode>& solidCalls() const { return mSolidCalls; }
    const std::vector<DisplayListForGL::DrawCallNode>& transparentCalls() const { return mTransparentCalls; }
    int billboardCount() const { return mBillboardCount; }
    BillboardObject& billboard(int k) { return *mBillboards[size_t(k)]; }
    int dynamicObjectCount() const { return mDynamicObjectCount; }
    // The section table of the loaded collision image, ended by null; null
    // without a track.
    const TrackSection* const* collisionImage() const { return mCollisionImage; }
    fx32 billboardStep() const { return mBillboardStep; }
    bool hasPvs() const { return mPvs != nullptr; }

    static fx32 fadeSpeed();
    static bool fadeEnabled();

private:
    bool loadImages(const SResource* trackRes);
    void loadTextures(const SResource* texturesRes);
    void loadDecorations(const SResource* trackRes);
    // The lists of the section's visibility set (every list without one).
    void collectCandidates(int sectionId, std::vector<uint32_t>& out) const;
    void visibilityPass(Camera* camera);
    void composeFadeLists();
    std::vector<DisplayListForGL::DrawCallNode> ExtractDrawCallNode(const std::vector<const DisplayList*>& lists) const;
    void RenderScene() const;
    void RenderSkybox() const;
    void separate(std::vector<const DisplayList*>& solids, std::vector<const DisplayList*>& transparents);
    void appendCalls(const DisplayList* list, std::vector<DisplayListForGL::DrawCallNode>& calls) const;
    bool drawable(const DisplayList* list) const;
    int ownIndex(const DisplayList* list) const;

    const TrackSection* mCurrentSection = nullptr;
    TextureManager* mTextureManager;
    Scene* mScene;
    int mVisibleCount = 0;
    std::vector<const DisplayList*> mVisibleLists;
    std::vector<uint32_t> mSeenStamp;  // frame stamp per list: at most once per frame
    uint32_t mFrameStamp = 0;
    std::unique_ptr<TrackInfo> mTrackInfo;
    const TrackSection* const* mCollisionImage = nullptr;
    std::vector<std::unique_ptr<BillboardObject>> mBillboards;
    int mBillboardCount = 0;
    int mBillboardSplit = 0;
    std::vector<std::unique_ptr<DynamicObject>> mDynamicObjects;
    int mDynamicObjectCount = 0;
    int mBillboardFrame = 0;
    fx32 mBillboardTime = 0;
    fx32 mBillboardStep = 0;
    std::unique_ptr<PVS::Table> mPvs;
    fx32 mFrameTime = 0;
    std::map<const DisplayList*, std::unique_ptr<FadeParameter>> mFadeParams;
    std::list<FadeParameter*> mFadeList;
    std::list<FadeParameter*> mOldFadeList;
    std::vector<DisplayListForGL::DrawCallNode> mSolidCalls;
    std::vector<DisplayListForGL::DrawCallNode> mTransparentCalls;
    const DisplayList* mSkyList = nullptr;
    Camera* mSortCamera = nullptr;
};
