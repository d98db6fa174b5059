// A game state with its stack of scenes. The top scene receives the input;
// every stacked scene is updated and/or drawn as its cue's action says.
// Pushes and pops requested during a frame take effect at the start of the
// state's next update: pops first, then pushes in the order requested.
#pragma once
#include <list>

#include "General/BaseFramework/DataStreamShell.h"
#include "General/BaseFramework/IScene.h"
#include "General/BaseFramework/InputMessage.h"
#include "General/BaseFramework/ReservedAction.h"
#include "General/BaseFramework/SceneCue.h"
#include "General/Math/Fixed.h"

class GameState {
public:
    // Optional event record carried by push and pop requests; passed along, unused.
    struct StateEvent {};

    GameState() = default;
    // Frees the cues; the scenes belong to the derived state.
    virtual ~GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual bool OnProcessTransition() { return true; }
    virtual void OnEnterState() {}
    virtual void OnExitState() {}
    virtual void OnBeginRender() {}
    virtual void OnEndRender() {}
    // Push by index of the derived state's own scene table.
    virtual bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) {
        return false;
    }
    // The entry index of the derived state's own scene table; null without one.
    virtual IScene* GetStaticScene(int index) const { return nullptr; }

    void EnterState();
    void ExitState();
    void Update(Fixed step);
    void Render();
    bool InputMsgHandler(const InputMessage& msg);

    IScene* GetCurrentScene() const;
    // Queues a push; when shell is given it is pointed at the new cue's
    // parameter buffer, which stays valid until the push is carried out.
    bool PushScene(IScene* scene, ReservedAction action, int unused, WDataStreamShell* shell,
                   const StateEvent* event);
    bool PopScene(const StateEvent* event);
    bool PopAll(const StateEvent* event);
    void Keep(unsigned n, const StateEvent* event);
    bool MarkSceneFlag(const IScene& scene, ReservedAction action);

    // Read access for the owner and tests.
    const std::list<SceneCue>& GetSceneStack() const { return mScenes; }
    bool HasPendingPushes() const { return !mPendingPushes.empty(); }

private:
    bool carryOutPops();
    void carryOutPushes();
    void updateScenes(Fixed step);

    // Lists keep every cue at a fixed address, so parameter buffers handed
    // out to pushers stay valid while further pushes are queued.
    std::list<SceneCue> mScenes;  // bottom first
    std::list<SceneCue> mPendingPushes;
    std::list<SceneCue> mScratch;
};
