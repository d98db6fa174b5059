// The art viewer's track viewer.
#include "ZogKart/GameProcess/ArtViewerState/TrackViewScene.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewCamera.h"

namespace {
// These are single-key masks, matched exactly against msg.keys.
constexpr uint32_t kShoulderL = 64, kShoulderR = 128, kHomeInTrackViewScene = 256;
constexpr int kQuestionFontInTrackViewScene = 0;
}  // namespace

TrackViewScene::TrackViewScene() = default;

TrackViewScene::~TrackViewScene() { UnInit(); }

void TrackViewScene::EnterScene(RDataStreamShell&) {
    mCamera = dynamic_cast<FreeCamera*>(CameraManager::mCurrentCamera);
    Init();
}

void TrackViewScene::Init() {
    // The loading screen covers everything up to LoadingFinish: the camera reset, the new textures
    // and the track load.
    LoadingHook::LoadingStart(0);
    if (mCamera != nullptr) {
        mCamera->reset();
        mCamera->calculate();
    }
    // Unlike the kart viewer, each Init makes a new animator and texture manager, and UnInit
    // deletes them.
    mTextureAnimator = new TextureAnimator;
    mTextureManager = new TextureManager(mTextureAnimator);
    mTrack = new Track(nullptr, mTextureManager);
    const SResource* resource =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getTrackRes(mTrackId) : nullptr;
    mTrack->loadTrack(mTrackId, resource);
    const TrackInfo* info = mTrack->trackInfo();
    if (mCamera != nullptr && info != nullptr)
        mCamera->section = const_cast<TrackSection*>(info->getTrackSection(info->getStartSectionIndex()));
    mQuestionShown = 0;
    LoadingHook::LoadingFinish();
}

void TrackViewScene::UnInit() {
    // The camera's section points into the track, so it is cleared before the track is deleted.
    if (mCamera != nullptr) mCamera->section = nullptr;
    delete mTrack;
    mTrack = nullptr;
    // Textures are released before their manager and animator are deleted; the track that used
    // them is already gone.
    if (mTextureManager != nullptr) mTextureManager->releaseAll();
    delete mTextureManager;
    mTextureManager = nullptr;
    delete mTextureAnimator;
    mTextureAnimator = nullptr;
}

// UnInit nulls every pointer it frees, so the destructor's later UnInit deletes nothing twice.
void TrackViewScene::ExitScene() { UnInit(); }

void TrackViewScene::ChangeToNextTrack() {
    UnInit();
    // Track 16 plus 1 is 17, and 17 % 17 wraps to track 0.
    mTrackId = (mTrackId + 1) % kTrackCount;
    Init();
}

bool TrackViewScene::Update(Fixed) {
    if (mTrack != nullptr) mTrack->updateForArtTool(mCamera);
    // The track's pass runs every frame, but the camera flies only while the question is hidden.
    if (mQuestionShown == 0 && mCamera != nullptr) mCamera->processInput();
    return true;
}

bool TrackViewScene::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_UP && msg.keys == kHomeInTrackViewScene) mQuestionShown = mQuestionShown == 0 ? 1 : 0;
    if (mQuestionShown == 0 || msg.type != IMT_KEY_DOWN) return true;
    // The left shoulder's Init sets mQuestionShown back to 0, so the question also closes.
    if (msg.keys == kShoulderL) ChangeToNextTrack();
    else if (msg.keys == kShoulderR) mQuestionShown = 0;
    return true;
}

void TrackViewScene::Render() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // In 16.16 fixed point, 1 << 16 is 1.0, so depth is cleared to the far plane.
    glClearDepthx(1 << 16);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Client arrays, culling and texturing are switched off before the track draws itself.
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    GLPort::tglDisableClientState_TextureCoordArray();
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    if (mCamera != nullptr) {
        ArtViewCamera::applyCamera(*mCamera);
        if (mTrack != nullptr) mTrack->renderForArt(mCamera);
    }
    if (mQuestionShown != 0) {
        XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
        glDisable(GL_DEPTH_TEST);
        glColor4ub(255, 255, 255, 255);
        XFontManager::instance()->drawStringInBox(kQuestionFontInTrackViewScene, 0, 25, kQuestion, 320);
        XFontManager::end();
    }
    // After drawing, texturing is left on, and depth testing and writing are left off.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}
