// Scene stack handling of a game state: queued pushes and pops, the per-frame
// update order, drawing and input delivery to the top scene.
#include "General/BaseFramework/GameState.h"

#include "General/Debug/Trace.h"

void GameState::EnterState() { OnEnterState(); }

void GameState::ExitState() {
    // An empty stack returns at once, so OnExitState is not called and any queued pushes stay
    // queued.
    if (mScenes.empty()) return;
    // Scenes exit from the top down, the reverse of the order in which they were entered.
    for (auto it = mScenes.rbegin(); it != mScenes.rend(); ++it) it->scene->ExitScene();
    mScenes.clear();
    mPendingPushes.clear();
    OnExitState();
}

void GameState::Update(Fixed step) {
    // After at least one pop, the uncovered top is resumed and set back to update and render. This
    // undoes the suspend and the action it was given when something was pushed over it.
    if (carryOutPops() && !mScenes.empty()) {
        SceneCue& top = mScenes.back();
        top.scene->ResumeScene();
        top.action = RA_UPDATE_RENDER;
    }
    // Pushes come after pops, so a scene pushed in the same frame as a pop lands on the reduced
    // stack. Then every cue is updated.
    carryOutPushes();
    updateScenes(step);
}

// Removes the marked cues from the top; true when at least one went.
bool GameState::carryOutPops() {
    bool removed = false;
    // Only marked cues at the very top go. A marked cue below an unmarked one waits until the
    // scenes above it are gone.
    while (!mScenes.empty() && mScenes.back().state == CUE_MARKED) {
        SceneCue* top = &mScenes.back();
        top->scene->ExitScene();
        removed = true;
        // The scene may have ended the whole state while exiting.
        if (mScenes.empty() || &mScenes.back() != top) continue;
        top->state = CUE_POPPED;
        mScenes.pop_back();
    }
    return removed;
}

// Pushes requested while entering a scene are collected in the pending list
// again and carried out by the next pass of the outer loop.
void GameState::carryOutPushes() {
    while (!mPendingPushes.empty()) {
        // splice moves the cues without copying them, so each parameter buffer keeps its address
        // while EnterScene reads it.
        mScratch.splice(mScratch.end(), mPendingPushes);
        while (!mScratch.empty()) {
            auto cue = mScratch.begin();
            if (!mScenes.empty()) {
                SceneCue& top = mScenes.back();
                // The covered top takes the action requested by the pusher, for example keep
                // rendering under an overlay, and is suspended. The pushed cue itself always
                // updates and renders.
                top.action = cue->action;
                top.scene->SuspendScene();
            }
            cue->action = RA_UPDATE_RENDER;
            RDataStreamShell reader(cue->params);
            cue->scene->EnterScene(reader);
            // The cue joins the stack only after EnterScene, so during entering GetCurrentScene
            // still returns the scene below.
            mScenes.splice(mScenes.end(), mScratch, cue);
        }
    }
}

void GameState::updateScenes(Fixed step) {
    for (SceneCue& cue : mScenes)
        if (reservedUpdates(cue.action)) cue.scene->Update(step);
}

void GameState::Render() {
    OnBeginRender();
    for (SceneCue& cue : mScenes)
        if (reservedRenders(cue.action)) cue.scene->Render();
    OnEndRender();
}

bool GameState::InputMsgHandler(const InputMessage& msg) {
    // While pushes are queued, input is swallowed: true is returned and no scene sees the message.
    if (!mPendingPushes.empty()) return true;
    if (mScenes.empty()) return false;
    return mScenes.back().scene->InputMsgHandler(msg);
}

IScene* GameState::GetCurrentScene() const { return mScenes.empty() ? nullptr : mScenes.back().scene; }

bool GameState::PushScene(IScene* scene, ReservedAction action, int, WDataStreamShell* shell, const StateEvent*) {
    if (scene == nullptr) {
        TRACE("GameState::PushScene failed : new scene is NULL!");
        return false;
    }
    mPendingPushes.emplace_back(scene, action);
    // The shell is attached to the buffer of the queued cue, whose list node keeps that buffer at
    // a fixed address.
    if (shell != nullptr) shell->attach(mPendingPushes.back().params);
    return true;
}

bool GameState::PopScene(const StateEvent*) {
    if (mScenes.empty()) {
        TRACE("GameState::PopScene failed : scene stack is empty!");
        return false;
    }
    // The topmost unmarked cue is marked, so two calls in one frame pop two scenes. The call fails
    // once every cue is marked.
    for (auto it = mScenes.rbegin(); it != mScenes.rend(); ++it) {
        if (it->state != CUE_MARKED) {
            it->state = CUE_MARKED;
            return true;
        }
    }
    TRACE("GameState::PopScene failed : not found!");
    return false;
}

bool GameState::PopAll(const StateEvent*) {
    if (mScenes.empty()) return false;
    for (SceneCue& cue : mScenes) cue.state = CUE_MARKED;
    return true;
}

void GameState::Keep(unsigned n, const StateEvent*) {
    // Every cue from index n upward is marked, counting from the bottom at 0; n at or past the
    // size marks none. With 3 scenes, Keep(1) marks the top two.
    if (n >= mScenes.size()) return;
    unsigned index = 0;
    for (SceneCue& cue : mScenes) {
        if (index >= n) cue.state = CUE_MARKED;
        ++index;
    }
}

bool GameState::MarkSceneFlag(const IScene& scene, ReservedAction action) {
    // The top cue is skipped, so only a covered scene's action can change; a stack of fewer than
    // two scenes never matches.
    if (mScenes.size() < 2) return false;
    auto it = mScenes.rbegin();
    for (++it; it != mScenes.rend(); ++it) {
        if (it->scene == &scene) {
            it->action = action;
            return true;
        }
    }
    return false;
}
