// Track: configuration, loading of the images, visibility sets, textures,
// fade records and decorations, and tear-down.
#include "RacingEngine/Track/Track.h"

#include <GLES/gl.h>

#include <cstdio>

#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Trace.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {

// These file-level settings are shared by every track and are read again each time a Track is
// constructed.
fx32 FadeSpeed = 0;
bool bEnableFadeEffect = false;
bool bEnableImprovedPVS = false;

fx32 roundToFx(float v) { return static_cast<fx32>(v > 0 ? v * 4096.0f + 0.5f : v * 4096.0f - 0.5f); }

void readTrackConfiguration() {
    ConfigFile* config = GetGlobalConfig();
    // The current path is saved and restored at the end, so other readers of the config find it as
    // they left it.
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.Track");
    float speed = 0;
    // A missing FadeSpeed gives 0. Each flag is set only when its property is present and true.
    FadeSpeed = config->getProperty_Float("FadeSpeed", speed) ? roundToFx(speed) : 0;
    bool on = false;
    bEnableFadeEffect = config->getProperty_Bool("EnableFadeEffect", on) && on;
    on = false;
    bEnableImprovedPVS = config->getProperty_Bool("EnableImprovedPVS", on) && on;
    config->setCurrentPath(saved.c_str());
}

// The file's name in the engine data, for the traces.
const char* nameOf(FileId id) {
    const char* name = ArcFileManager::filename(id);
    return name != nullptr ? name : "(no name)";
}

// The whole file, or empty (traced) when the id is invalid or unreadable.
std::vector<uint8_t> readWhole(FileId id, const char* what) {
    if (!id.isValid()) {
        TRACE("Track: invalid %s file id.\n", what);
        return {};
    }
    const int32_t size = ArcFileManager::size(id);
    // A non-positive size gives an empty buffer, and such a file is then reported as unreadable
    // like a short read.
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    if (size <= 0 || ArcFileManager::read(id, bytes.data()) != size) {
        TRACE("Track: %s file %d \"%s\" cannot be read.\n", what, int(id), nameOf(id));
        return {};
    }
    // An empty result is the only failure signal, so the caller checks emptiness alone.
    return bytes;
}

}  // namespace

fx32 Track::fadeSpeed() { return FadeSpeed; }
bool Track::fadeEnabled() { return bEnableFadeEffect; }

Track::Track(Scene* scene, TextureManager* textures) : mTextureManager(textures), mScene(scene) {
    readTrackConfiguration();
}

Track::~Track() {
    mFadeList.clear();
    mOldFadeList.clear();
    mFadeParams.clear();
    mDynamicObjects.clear();
    mBillboards.clear();
    // The global pointer is cleared only when it still points at this track's info, so a global
    // set by another track stays. The collision processor is released only when a track was
    // loaded.
    if (mTrackInfo != nullptr) {
        mTrackInfo->release();
        if (gTrackInfo == mTrackInfo.get()) gTrackInfo = nullptr;
        CollisionProcessor::sRelease();
    }
}

bool Track::loadImages(const SResource* trackRes) {
    if (trackRes == nullptr || !trackRes->hasMember(MemberName("model"))) {
        TRACE("NO model file in track resource file!!\n");
        return false;
    }
    // Entry 1 of "model" is the graphics image and entry 0 the collision image.
    const FileId graphicsId = trackRes->getFileId(MemberName("model"), 1);
    const FileId collisionId = trackRes->getFileId(MemberName("model"), 0);
    std::vector<uint8_t> graphics = readWhole(graphicsId, "graphics");
    LoadingHook::LoadingUpdate();
    std::vector<uint8_t> collision = readWhole(collisionId, "collision");
    LoadingHook::LoadingUpdate();
    // Both files are read before either is checked, so each unreadable one gets its own trace.
    if (graphics.empty() || collision.empty()) return false;
    mTrackInfo = std::make_unique<TrackInfo>();
    if (!mTrackInfo->prepare(std::move(collision), std::move(graphics))) {
        TRACE("Track: the collision file %d \"%s\" and graphics file %d \"%s\" do not make a track.\n",
              int(collisionId), nameOf(collisionId), int(graphicsId), nameOf(graphicsId));
        // The file whose records failed, the check and why.
        const bool inCollision = mTrackInfo->loadErrorIsInCollisionImage();
        const FileId at = inCollision ? collisionId : graphicsId;
        const std::string& reason = mTrackInfo->getLoadReason();
        TRACE("Track: %s file %d \"%s\" fails the check \"%s\"%s%s.\n", inCollision ? "collision" : "graphics", int(at),
              nameOf(at), mTrackInfo->getLoadError().c_str(), reason.empty() ? "" : ": ", reason.c_str());
        // A refused track leaves mTrackInfo null, and gTrackInfo is set only after a successful
        // prepare.
        mTrackInfo.reset();
        return false;
    }
    gTrackInfo = mTrackInfo.get();
    mCollisionImage = mTrackInfo->getSectionTable();
    LoadingHook::LoadingUpdate();
    return true;
}

void Track::loadTextures(const SResource* texturesRes) {
    // The caller must have loaded the images first, because mTrackInfo is used without a check.
    // The per-list arrays are sized even when there is no texture resource.
    const int n = mTrackInfo->getNumDisplayLists();
    mVisibleLists.assign(size_t(n), nullptr);
    mSeenStamp.assign(size_t(n), 0);
    mVisibleCount = 0;
    if (texturesRes == nullptr) return;
    GLTextureManager* gl = gxGetTextureManager();
    for (int i = 0; i < n; ++i) {
        DisplayList* list = mTrackInfo->getDisplayList(i);
        if (list == nullptr) continue;
        const uint32_t flag = mTrackInfo->getRenderFlag(uint32_t(i));
        // The defaults are set before each list loads its textures: RF_Clamp selects clamp-to-edge
        // and otherwise repeat, while RF_Nearest selects nearest and otherwise linear filtering.
        const int wrap = (flag & RF_Clamp) ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        const int filter = (flag & RF_Nearest) ? GL_NEAREST : GL_LINEAR;
        gl->setDefaults(wrap, filter);
        list->loadAllTextures(texturesRes, mTextureManager, 0);
        LoadingHook::LoadingUpdate();
    }
    // After the loop the defaults go back to repeat with nearest filtering.
    gl->setDefaults(GL_REPEAT, GL_NEAREST);
}

void Track::loadDecorations(const SResource* trackRes) {
    // Both lists may be left out (nothing of that kind is loaded): probed
    // first, so that their absence is no missing name.
    const SResource* b = trackRes->hasMember(MemberName("billboardobject"))
                             ? trackRes->getResource(MemberName("billboardobject"))
                             : nullptr;
    if (b != nullptr) {
        const int count = b->getArraySize(MemberName("allbillboardobjects"));
        for (int k = 0; k < count; ++k) {
            const SResource* rec = b->getResource(MemberName("allbillboardobjects"), k);
            // Null records are skipped, so the count can be lower than the array size;
            // mBillboardCount is taken from the objects actually made.
            if (rec == nullptr) continue;
            mBillboards.push_back(std::make_unique<BillboardObject>());
            mBillboards.back()->init(rec, mTextureManager);
            LoadingHook::LoadingUpdate();
        }
    }
    mBillboardCount = int(mBillboards.size());
    // Every sprite belongs to the first group, in file order.
    mBillboardSplit = mBillboardCount;
    const SResource* d =
        trackRes->hasMember(MemberName("dynamicobject")) ? trackRes->getResource(MemberName("dynamicobject")) : nullptr;
    if (d != nullptr) {
        const int count = d->getArraySize(MemberName("alldynamicobjects"));
        for (int k = 0; k < count; ++k) {
            const SResource* rec = d->getResource(MemberName("alldynamicobjects"), k);
            if (rec == nullptr) continue;
            mDynamicObjects.push_back(std::make_unique<DynamicObject>());
            mDynamicObjects.back()->init(rec, mTextureManager);
            LoadingHook::LoadingUpdate();
        }
    }
    mDynamicObjectCount = int(mDynamicObjects.size());
}

bool Track::loadTrack(ETrackID id, const SResource* trackRes) {
    if (!loadImages(trackRes)) return false;
    char name[64];
    // The name is "TrackID_" followed by the id and PVS_EXTEND_NAME, and snprintf truncates it to
    // 63 characters.
    std::snprintf(name, sizeof name, "TrackID_%d%s", id, PVS::PVS_EXTEND_NAME);
    mPvs.reset(PVS::RunTimePVS::load(name));
    // A missing visibility set is not a failure; loading goes on.
    if (mPvs == nullptr) TRACE("Track: no visibility set \"%s\": every display list is a candidate.\n", name);
    else if (mPvs->size() < size_t(mTrackInfo->getNumSections()))
        TRACE("Track: visibility set \"%s\" has %zu cells for %d sections: the others see every list.\n", name,
              mPvs->size(), mTrackInfo->getNumSections());
    LoadingHook::LoadingUpdate();
    DisplayListForGL::ResetDrawCallID();
    LoadingHook::LoadingUpdate();
    loadTextures(trackRes->getResource(MemberName("textures")));
    const int n = mTrackInfo->getNumDisplayLists();
    // The sky is the first loaded list whose render flag, looked up by the list's own index rather
    // than by i, has RF_Sky. The loop stops once one is found.
    for (int i = 0; i < n && mSkyList == nullptr; ++i) {
        const DisplayList* list = mTrackInfo->getDisplayList(i);
        if (list != nullptr && list->isLoaded() && (mTrackInfo->getRenderFlag(uint32_t(ownIndex(list))) & RF_Sky))
            mSkyList = list;
    }
    for (int i = 0; i < n; ++i) {
        const DisplayList* list = mTrackInfo->getDisplayList(i);
        // Only lists with vertex colours can fade.
        if (list == nullptr || !list->isLoaded() ||
            !(list->mGraphicData->drawCall.vertexFormat & DisplayListForGL::VF_COLOR))
            continue;
        // Each record is keyed by its list pointer, which is how fadeOf finds it again.
        auto record = std::make_unique<FadeParameter>();
        record->list = list;
        mFadeParams[list] = std::move(record);
        LoadingHook::LoadingUpdate();
    }
    loadDecorations(trackRes);
    // The sub-spaces are set up last, once the images and decorations are in place.
    CollisionProcessor::sGetInstance()->initSubSpace();
    return true;
}

const FadeParameter* Track::fadeOf(const DisplayList* list) const {
    auto it = mFadeParams.find(list);
    // Null means the list has no fade record, for example a list without vertex colours.
    return it == mFadeParams.end() ? nullptr : it->second.get();
}

int Track::ownIndex(const DisplayList* list) const { return list->getIndex(); }

bool Track::drawable(const DisplayList* list) const { return list != nullptr && list->isLoaded(); }

void Track::renderDynamicObject() {
    // Dynamic objects are rendered in load order.
    for (auto& d : mDynamicObjects) d->render();
}
