// The kart scene viewer's flow, keys, eye and drawing.
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewer.h"

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/SceneFrame.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewerState.h"

namespace {
// These values are both the pad-key bits carried in InputMessage::keys and indexes into the key
// table.
constexpr uint32_t kUp = 1, kDown = 2, kRight = 4, kLeft = 8;
}  // namespace

// The eye starts at (50,50,50) looking at the origin with y up. The one flow state is owned here
// and deleted in the destructor.
KartSceneViewer::KartSceneViewer() : mEye(50, 50, 50), mTarget(0, 0, 0), mUp(0, 1, 0) {
    mStates.push_back(new KartSceneViewerMain(this));
}

KartSceneViewer::~KartSceneViewer() {
    // The machine is cleared before its states are deleted.
    Clear();
    for (KartSceneViewerState* state : mStates) KartSceneViewerState::Cleanup(state);
}

void KartSceneViewer::EnterScene(RDataStreamShell&) {
    for (KartSceneViewerState* state : mStates) AddNewState(*state);
    TransTo(&KartSceneViewerMain::mTypeInfo);
}

void KartSceneViewer::ExitScene() { ExitState(); }

bool KartSceneViewer::Update(Fixed dt) {
    UpdateState(dt);
    const Fixed one(1);
    // Only one axis moves per frame, with up, down, left, right as the priority. The step is one
    // unit regardless of dt. Holding up and right together moves only z, by -1 each frame.
    if (mKeyTable[kUp] != 0) mEye.z = mEye.z - one;
    else if (mKeyTable[kDown] != 0) mEye.z = mEye.z + one;
    else if (mKeyTable[kLeft] != 0) mEye.x = mEye.x - one;
    else if (mKeyTable[kRight] != 0) mEye.x = mEye.x + one;
    return true;
}

bool KartSceneViewer::InputMsgHandler(const InputMessage& msg) {
    if (msg.type != IMT_KEY_DOWN && msg.type != IMT_KEY_UP) return false;
    // Only single-bit key values are recorded. A combined mask such as 3 falls to default and is
    // ignored.
    switch (msg.keys) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
        case 64:
        case 128: mKeyTable[msg.keys] = msg.type == IMT_KEY_DOWN ? 1 : 0; break;
        default: break;
    }
    // The message is never consumed, so other handlers still see it.
    return false;
}

void KartSceneViewer::Render() {
    BeginSceneFrame();
    glMatrixMode(GL_MODELVIEW);
    // The modelview matrix is reset before the scene applies its viewer eye.
    glLoadIdentity();
    if (gScene != nullptr) gScene->renderForViewer(mEye, mTarget, mUp);
    // After the scene is drawn, texturing is on and depth testing and depth writes are off for
    // whatever is drawn next.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}
