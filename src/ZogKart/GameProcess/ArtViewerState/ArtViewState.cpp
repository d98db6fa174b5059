// The art viewer state's life cycle.
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "ZogKart/GameProcess/ArtViewerState/KartViewScene.h"
#include "ZogKart/GameProcess/ArtViewerState/TrackViewScene.h"

// OnEnterState reads this when it pushes the first scene, so it must be set before the state is
// launched.
int _ArtViewerArgument = 0;

ArtViewState::ArtViewState() = default;

// A state whose viewer was refused has no scene and is never exited: its
// camera set goes with it.
ArtViewState::~ArtViewState() {
    delete mTrackViewScene;
    delete mKartViewScene;
    if (mCamerasMade) CameraManager::exit();
}

void ArtViewState::OnEnterState() {
    // A second entry without an exit ends the earlier camera set before a new one is made.
    if (mCamerasMade) CameraManager::exit();
    CameraManager::init();
    mCamerasMade = true;
    CameraManager::setCamera(CameraType_Free);
    // The scenes are deleted before being rebuilt, so entering again leaves no old scene behind.
    delete mTrackViewScene;
    mTrackViewScene = new TrackViewScene;
    delete mKartViewScene;
    mKartViewScene = new KartViewScene;
    // Any value other than 0 or 1 traces and pushes nothing, which leaves the state with no scene
    // on show.
    PushScene(_ArtViewerArgument, RA_NONE, nullptr, nullptr);
}

void ArtViewState::OnExitState() {
    delete mTrackViewScene;
    mTrackViewScene = nullptr;
    delete mKartViewScene;
    mKartViewScene = nullptr;
    // Only an exit clears mCamerasMade, so the destructor does not end the camera set a second
    // time.
    CameraManager::exit();
    mCamerasMade = false;
}

bool ArtViewState::PushScene(int scene, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) {
    if (scene == SCENE_TRACK_VIEWER && mTrackViewScene != nullptr)
        return GameState::PushScene(mTrackViewScene, action, 0, shell, event);
    if (scene == SCENE_KART_VIEWER && mKartViewScene != nullptr)
        return GameState::PushScene(mKartViewScene, action, 0, shell, event);
    TRACE("ArtViewState: no viewer %d to open", scene);
    return false;
}
