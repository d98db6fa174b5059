// The art viewer's track viewer: one track (0 to 16) loaded with its own
// textures behind the loading screen and a free camera flown by the pad.
// The home key's release asks "next track?", answered with the shoulder
// keys; after track 16 comes track 0.
#pragma once
#include <cstdint>

#include "General/BaseFramework/IScene.h"
#include "General/StateMachine/XStateMachine.h"

class FreeCamera;
class TextureAnimator;
class TextureManager;
class Track;

class TrackViewScene : public IScene,
                       public TypeInfoSupport<TrackViewScene, XStateMachine, Tag_Concrete_Class,
                                              DefaultObjectCreater<TrackViewScene>, 0> {
public:
    static constexpr int kTrackCount = 17;
    static constexpr const char* kQuestion =
        "Do you want to go to the next track?\\Yes:left shoulder button. \\No: right shoulder button.";

    TrackViewScene();
    ~TrackViewScene() override;

    // Takes the camera manager's current camera and loads the track.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    // The track's viewer pass for the camera; the camera flies unless the
    // question is shown.
    bool Update(Fixed dt) override;
    void Render() override;
    // The home key's release toggles the question; while it is shown the
    // left shoulder shows the next track and the right shoulder closes it.
    bool InputMsgHandler(const InputMessage& msg) override;

    void Init();
    void UnInit();
    void ChangeToNextTrack();

    int GetTrackId() const { return mTrackId; }
    bool IsQuestionShown() const { return mQuestionShown != 0; }
    Track* GetTrack() const { return mTrack; }
    FreeCamera* GetCamera() const { return mCamera; }

private:
    Track* mTrack = nullptr;
    TextureManager* mTextureManager = nullptr;
    TextureAnimator* mTextureAnimator = nullptr;
    FreeCamera* mCamera = nullptr;
    int32_t mQuestionShown = 0;
    int mTrackId = 0;
};
