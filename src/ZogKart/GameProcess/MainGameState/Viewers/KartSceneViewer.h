// The main game's kart scene viewer (developer scene 3): the prepared race
// scene runs its racing stage while the screen shows only its track, seen
// from an eye that the direction keys move one unit per frame towards a
// fixed target.
#pragma once
#include <cstdint>
#include <vector>

#include "General/BaseFramework/IScene.h"
#include "General/Math/Math3DVector.h"
#include "General/StateMachine/XStateMachine.h"

class KartSceneViewerState;

class KartSceneViewer : public IScene,
                        public TypeInfoSupport<KartSceneViewer, XStateMachine, Tag_Concrete_Class,
                                               DefaultObjectCreater<KartSceneViewer>, 0> {
public:
    static constexpr int kKeyCount = 256;

    KartSceneViewer();
    ~KartSceneViewer() override;

    // Adds the flow states and switches to the main one.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    // The flow's frame, then the eye moved for the first held key of up,
    // down, left and right.
    bool Update(Fixed dt) override;
    void Render() override;
    // Key-down and key-up messages of the eight pad keys set and clear their
    // entries of the key table. Answers false.
    bool InputMsgHandler(const InputMessage& msg) override;

    const Math3D::vec3& GetEye() const { return mEye; }
    const Math3D::vec3& GetTarget() const { return mTarget; }
    const Math3D::vec3& GetUp() const { return mUp; }
    bool IsKeyHeld(int key) const { return key >= 0 && key < kKeyCount && mKeyTable[key] != 0; }

private:
    std::vector<KartSceneViewerState*> mStates;
    Math3D::vec3 mEye;
    Math3D::vec3 mTarget;
    Math3D::vec3 mUp;
    int32_t mKeyTable[kKeyCount] = {};
};
