// The visibility-set scene (developer scene 4): loads one track with its
// graphics, lists its draw calls in a private heap, prepares the
// visibility-set computation's first job and lets the developer fly a free
// camera with the keys. Its parameter is the track id (0 to 16); any other
// id leaves the scene inert.
#pragma once
#include <cstdint>
#include <vector>

#include "General/BaseFramework/IScene.h"
#include "General/RenderSystem/DisplayList/DrawCallNode.h"

class FPSCamera;
class Frustum;
class MemoryHeap;
class TextureAnimator;
class TextureManager;
class Track;
namespace PVS {
class PVSComputer;
}

// The visibility computation's argument: which set to compute, -1 for none.
// Start-up sets it to -1.
extern int _PVSCalcArgument;

class PVSComputerScene : public IScene {
public:
    static constexpr size_t kHeapSize = 1048576;
    static constexpr int kTrackCount = 17;
    // Units per second of the keys' flying.
    static constexpr int kSpeed = 15;

    // "Module.PVS" of the configuration, read at every entry.
    static bool sEnableChecker;
    static bool sEnableSpecifyTs;
    static unsigned int sSpecifyTsIndex;
    // The computation, one for the whole program (PVSComputer.h).
    static PVS::PVSComputer mPVSComputer;

    PVSComputerScene();
    ~PVSComputerScene() override;
    PVSComputerScene(const PVSComputerScene&) = delete;
    PVSComputerScene& operator=(const PVSComputerScene&) = delete;

    // Reads the configuration and the track id; loads the track behind the
    // loading screen, lists its draw calls, prepares the computation and
    // places the camera on the first section looking at the second.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Frees the draw-call nodes.
    void ExitScene() override;
    // Flies, strafes and walks by 15 x dt for the held keys.
    bool Update(Fixed dt) override;
    void Render() override {}
    // Every message goes to the camera. Answers true.
    bool InputMsgHandler(const InputMessage& msg) override;

    // One node per draw call of every display list of the track, from the
    // heap (or the system allocator without one); the number of nodes.
    static int generateDrawCallList(const Track& track, std::vector<DisplayListForGL::RenderAble*>& list,
                                    MemoryHeap* heap);
    // Destroys the nodes, returns their memory and empties the list.
    static void deleteDrawCallList(std::vector<DisplayListForGL::RenderAble*>& list, MemoryHeap* heap);

    bool IsInert() const { return mInert; }
    int GetTrackId() const { return mTrackId; }
    Track* GetTrack() const { return mTrack; }
    FPSCamera* GetCamera() const { return mCamera; }
    MemoryHeap* GetHeap() const { return mHeap; }
    const std::vector<DisplayListForGL::RenderAble*>& GetDrawCalls() const { return mDrawCalls; }

private:
    static void readConfiguration();
    void placeCamera();

    Track* mTrack;
    TextureManager* mTextureManager;
    TextureAnimator* mTextureAnimator;
    Frustum* mFrustum;
    FPSCamera* mCamera;
    int mTrackId = -1;
    std::vector<DisplayListForGL::RenderAble*> mDrawCalls;
    Fixed mMoveSpeedFactor = Fixed(1);
    MemoryHeap* mHeap;
    uint8_t* mHeapBuffer;
    bool mInert = true;  // no track prepared (none yet, or an invalid id)
};
