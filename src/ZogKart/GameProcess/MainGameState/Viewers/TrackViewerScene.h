// The main game's free-fly viewer (developer scene 2): a camera with its
// own projection flown by the held keys at 30 units per second on all three
// axes at once, and turned by touch drags. It has no track of its own.
#pragma once
#include <vector>

#include "General/BaseFramework/IScene.h"
#include "General/RenderSystem/DisplayList/DisplayListForGL.h"

class ArcBall;
class FPSCamera;
class Frustum;

class TrackViewerScene : public IScene {
public:
    // Units per second of the keys' flying.
    static constexpr int kSpeed = 30;

    TrackViewerScene();
    ~TrackViewerScene() override;

    void EnterScene(RDataStreamShell&) override {}
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Releases and deletes the draw-call records.
    void ExitScene() override;
    // Flies, strafes and walks by 30 x dt for the held keys.
    bool Update(Fixed dt) override;
    void Render() override {}
    // Every message goes to the camera. Answers true.
    bool InputMsgHandler(const InputMessage& msg) override;

    FPSCamera* GetCamera() const { return mCamera; }

private:
    Frustum* mFrustum;
    FPSCamera* mCamera;
    ArcBall* mArcBall;
    std::vector<DisplayListForGL::GraphicData*> mDrawCalls;
};
