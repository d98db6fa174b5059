// The art viewer state: a viewer in which artists look at the game's
// models outside a race. Entering it sets up the camera set with the free
// camera current and opens the viewer _ArtViewerArgument names: the track
// viewer (scene 0) or the kart viewer (scene 1).
#pragma once
#include "General/BaseFramework/GameState.h"

class KartViewScene;
class TrackViewScene;

// Which viewer the art viewer state opens: 0 the track viewer, 1 the kart viewer.
extern int _ArtViewerArgument;

class ArtViewState : public GameState {
public:
    enum Scene : int { SCENE_TRACK_VIEWER = 0, SCENE_KART_VIEWER = 1 };

    ArtViewState();
    ~ArtViewState() override;

    void OnEnterState() override;
    // Deletes the scenes and ends the camera set.
    void OnExitState() override;
    // Scene 0 pushes the track viewer, 1 the kart viewer; any other index
    // pushes nothing and answers false.
    bool PushScene(int scene, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override;
    using GameState::PushScene;

    TrackViewScene* GetTrackViewer() const { return mTrackViewScene; }
    KartViewScene* GetKartViewer() const { return mKartViewScene; }

private:
    TrackViewScene* mTrackViewScene = nullptr;
    KartViewScene* mKartViewScene = nullptr;
    bool mCamerasMade = false;  // the camera set is this state's until its exit
};
