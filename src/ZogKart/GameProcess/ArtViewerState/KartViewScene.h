// The art viewer's kart viewer: one driver's kart built outside a race with
// the scene's own textures, turned by touch drags (the arc-ball) and shown
// playing the driver's animations. Left and right step through the action
// table, A held plays the action and its release leaves it, B stops it; the
// home key's release asks "next kart?", answered with A or B; after driver 6
// comes driver 0. Without the "driveranimations" resource the kart is shown
// with a driver that only moves its states.
#pragma once
#include <cstdint>

#include "General/BaseFramework/IScene.h"

class ArcBall;
class Car;
class CarDriver;
class CarRenderInfoMgr;
class FreeCamera;
class TextureAnimator;
class TextureManager;

// The viewer's actions, one per row of the action table.
enum KartAction : int32_t {
    KA_GO_STRAIGHT = 0,
    KA_TURN_LEFT = 1,
    KA_TURN_RIGHT = 2,
    KA_BACK_MOVE = 3,
    KA_HAPPY = 4,
    KA_JUMP = 5,
    KA_BRAKE = 6,
    KA_BOOST = 7,
    KA_IN_AIR = 8,
    KA_BE_HITTED = 9,
    KA_VICTORY = 10,
    KA_LOSS = 11,
    KA_COUNT = 12,
};

class KartViewScene : public IScene {
public:
    static constexpr int kDriverCount = 7;
    static constexpr const char* kQuestion = "Do you want to see the next kart?\\Yes:A button. \\No: B button.";

    KartViewScene();
    ~KartViewScene() override;

    // Takes the camera manager's current camera, gives it the viewer's
    // projection, makes the scene's textures and builds the kart.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    // Advances the driver and requests the playing action's state.
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;

    void Init();
    void UnInit();
    void ChangeToNextKart();
    // previous = next: the action's state while playing; otherwise the
    // previous action's state on leaving, applied at once.
    void UpdateAction(KartAction previous, KartAction next);

    // The action table's display name of action (null outside 0..11).
    static const char* ActionName(int action);

    int GetDriver() const { return mDriver; }
    int GetActionIndex() const { return mActionIndex; }
    bool IsPlaying() const { return mPlaying; }
    bool IsQuestionShown() const { return mQuestionShown != 0; }
    Car* GetCar() const { return mCar; }
    CarDriver* GetCarDriver() const { return mCarDriver; }
    FreeCamera* GetCamera() const { return mCamera; }
    ArcBall* GetArcBall() const { return mArcBall; }
    TextureManager* GetTextureManager() const { return mTextureManager; }

private:
    void CreateTextureManager();
    void LoadAnimation();
    void LoadCar();
    // The action keys read from the pad of the frame.
    void processInput();
    // Steps the action row by delta (wrapping) and changes the action.
    void stepAction(int delta);

    Car* mCar = nullptr;
    FreeCamera* mCamera = nullptr;
    int32_t mQuestionShown = 0;
    int mDriver = 0;
    ArcBall* mArcBall = nullptr;
    TextureManager* mTextureManager = nullptr;
    TextureAnimator* mTextureAnimator = nullptr;
    CarDriver* mCarDriver = nullptr;
    int mActionIndex = 0;
    bool mLeftLatch = false, mRightLatch = false, mPlaying = false;
    CarRenderInfoMgr* mCarRenderInfoMgr = nullptr;
    bool mBanksMade = false;  // the animation banks are this scene's until UnInit
};
