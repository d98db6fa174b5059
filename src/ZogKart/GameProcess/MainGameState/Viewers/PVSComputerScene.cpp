// The visibility-set scene: configuration, track loading, draw-call list,
// camera placement and flying.
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"

#include <cstdio>
#include <new>

#include "General/Base/ScreenSize.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Constants.h"
#include "General/Memory/MemoryHeap.h"
#include "General/RenderSystem/Camera/FPSCamera.h"
#include "General/RenderSystem/Camera/Frustum.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/ViewerCameraPad.h"

int _PVSCalcArgument = -1;

// These are defaults only; readConfiguration reads the three values again at each EnterScene, and
// every scene object shares them.
bool PVSComputerScene::sEnableChecker = false;
bool PVSComputerScene::sEnableSpecifyTs = false;
unsigned int PVSComputerScene::sSpecifyTsIndex = 0;
// One computation is shared by every PVSComputerScene. EnterScene initialises it again for the
// loaded track, and placeCamera reads its job list.
PVS::PVSComputer PVSComputerScene::mPVSComputer;

namespace {

// The loading screen of tracks 1 to 3 is their own; the others share 0.
int loadingTypeOf(int track) { return track >= 1 && track <= 3 ? track : 0; }

}  // namespace

PVSComputerScene::PVSComputerScene()
    : mTrack(nullptr),
      mTextureManager(nullptr),
      mTextureAnimator(new TextureAnimator),
      mFrustum(new Frustum),
      mCamera(new FPSCamera(FPSCamera::AIRCRAFT)),
      mHeap(new MemoryHeap),
      mHeapBuffer(new uint8_t[kHeapSize]) {
    // Members start in declaration order, and mTextureManager comes before mTextureAnimator there.
    // So the manager is made here, once the animator exists, and the track in turn takes the
    // manager.
    mTextureManager = new TextureManager(mTextureAnimator);
    mTrack = new Track(nullptr, mTextureManager);
    // The whole buffer becomes the heap for the draw-call nodes. The destructor therefore frees
    // the list before it deletes the heap and the buffer.
    mHeap->Initialize(mHeapBuffer, mHeapBuffer + kHeapSize);
}

PVSComputerScene::~PVSComputerScene() {
    deleteDrawCallList(mDrawCalls, mHeap);
    delete mHeap;
    delete mFrustum;
    delete mCamera;
    delete mTrack;
    delete[] mHeapBuffer;
    delete mTextureManager;
    delete mTextureAnimator;
}

void PVSComputerScene::readConfiguration() {
    ConfigFile* config = GetGlobalConfig();
    // The configuration's current path is shared state. It is saved, switched to the PVS section
    // for the three reads, and then put back so other readers see it as before.
    const std::string saved = config->getCurrentPath();
    config->setCurrentPath("Module.PVS");
    config->getProperty_Bool("PvsCfgEnableChecker", sEnableChecker);
    config->getProperty_Bool("PvsCfgEnableSpecifyTs", sEnableSpecifyTs);
    config->getProperty_UInt("PvsCfgSpecifyTsIndex", sSpecifyTsIndex);
    config->setCurrentPath(saved.c_str());
}

void PVSComputerScene::EnterScene(RDataStreamShell& params) {
    readConfiguration();
    int32_t id = -1;
    // Negative ids need no test of their own: the check below casts to unsigned, so -1 becomes
    // 4294967295 and is rejected like 17 or more.
    params >> id;
    // An unknown track has nothing to compute: the scene stays inert
    // rather than ending the program.
    if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(kTrackCount)) {
        std::puts("Invalid track id specified. Abort.");
        TRACE("PVSComputerScene: track id %d is not 0..%d; the scene stays inert.", id, kTrackCount - 1);
        // An inert scene makes Update and InputMsgHandler do nothing. The earlier track and draw
        // calls are left as they were.
        mInert = true;
        return;
    }
    mTrackId = id;
    mInert = false;
    // Without a GameLogicData instance, the track is loaded with a null resource.
    const SResource* resource =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getTrackRes(id) : nullptr;
    // loadingTypeOf picks the loading screen: track 2 gives 2, and track 7 gives 0.
    LoadingHook::LoadingStart(loadingTypeOf(id));
    mTrack->loadTrack(id, resource);
    LoadingHook::LoadingFinish();
    // The old list is freed before the new one is built, so entering again leaves no earlier nodes
    // in the heap.
    deleteDrawCallList(mDrawCalls, mHeap);
    generateDrawCallList(*mTrack, mDrawCalls, mHeap);
    // init must run before placeCamera, which reads the jobs that init prepares.
    mPVSComputer.init(*mTrack);
    placeCamera();
    mPVSComputer.mMode = PVS::PVSComputer::kModePrepared;
}

// Eye over the first test point of the first job, looking at the second
// test point of the second job; without two such jobs the reset view stays.
void PVSComputerScene::placeCamera() {
    mCamera->Reset();
    // The projection has a 45-degree vertical field of view, the screen's aspect ratio, and near
    // and far planes at 1 and 1000.
    mCamera->SetProjMatrixRH(PI / Fixed(4), Fixed(kScreenWidth) / Fixed(kScreenHeight), Fixed(1), Fixed(1000));
    const std::vector<PVS::TrackSectionInforPkg*>& jobs = mPVSComputer.mJobs;
    // The code below reads the first test point of jobs[0] and the second test point of jobs[1],
    // so both must exist before any indexing.
    if (jobs.size() < 2 || jobs[0]->mTestPoints.empty() || jobs[1]->mTestPoints.size() < 2) {
        TRACE(
            "PVSComputerScene: track %d has %zu sections with test points too few to place the camera; it keeps "
            "its reset view.",
            mTrackId, jobs.size());
        return;
    }
    Math3D::vec3 eye = jobs[0]->mTestPoints[0].mPosition;
    // The eye is raised 10 units above the test point.
    eye.y = eye.y + Fixed(10);
    const Math3D::vec3 target = jobs[1]->mTestPoints[1].mPosition;
    // World y is the up direction.
    mCamera->SetViewMatrixRH(eye, target, Math3D::vec3(Fixed(), Fixed(1), Fixed()));
}

// Only the nodes are freed; the track, heap and camera stay for the next EnterScene.
void PVSComputerScene::ExitScene() { deleteDrawCallList(mDrawCalls, mHeap); }

bool PVSComputerScene::Update(Fixed dt) {
    // An inert scene never moves the camera, yet it still reports true.
    if (mInert) return true;
    // With dt 0.5 and the factor 1, the step is 0.5 × 1 × 15 = 7.5 units for each held direction.
    const Fixed step = dt * mMoveSpeedFactor * Fixed(kSpeed);
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    moveCameraByPad(*mCamera, held, step);
    return true;
}

bool PVSComputerScene::InputMsgHandler(const InputMessage& msg) {
    if (!mInert) mCamera->FpsCameraProc(msg);
    return true;
}

int PVSComputerScene::generateDrawCallList(const Track& track, std::vector<DisplayListForGL::RenderAble*>& list,
                                           MemoryHeap* heap) {
    // Callers free any earlier nodes with deleteDrawCallList before this clears the list.
    list.clear();
    TrackInfo* info = track.trackInfo();
    // A track without info gives an empty list and 0.
    if (info == nullptr) return 0;
    // The draw calls are first gathered by value, and then each one is copied into memory of its
    // own.
    std::vector<DisplayListForGL::DrawCallNode> calls;
    for (int i = 0; i < info->getNumDisplayLists(); ++i) {
        const DisplayList* dl = info->getDisplayList(i);
        if (dl != nullptr && dl->mGraphicData != nullptr) DisplayListForGL::AppendDrawCalls(dl->mGraphicData, calls);
    }
    using Node = DisplayListForGL::DrawCallNode;
    for (const Node& call : calls) {
        // MemAlign keeps the node's alignment inside the heap. Without a heap, the global operator
        // new is used, and it throws on failure rather than returning null.
        void* memory = heap != nullptr ? heap->MemAlign(sizeof(Node), alignof(Node)) : ::operator new(sizeof(Node));
        // An exhausted heap stops the copying. The list keeps the nodes made so far, and the
        // return value counts only those.
        if (memory == nullptr) break;
        list.push_back(new (memory) Node(call));
    }
    return static_cast<int>(list.size());
}

void PVSComputerScene::deleteDrawCallList(std::vector<DisplayListForGL::RenderAble*>& list, MemoryHeap* heap) {
    for (DisplayListForGL::RenderAble* node : list) {
        // The nodes were built with placement new, so each one is destroyed by hand and its memory
        // goes back to the allocator it came from. The heap passed here must be the one given to
        // generateDrawCallList.
        node->~RenderAble();
        if (heap != nullptr) heap->MemFree(node);
        else ::operator delete(node);
    }
    list.clear();
}
