// Test helpers: a scene and a state that write every call they get into a
// shared log, with optional hooks to act from inside those calls.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"

using Log = std::vector<std::string>;

// Each IScene call appends "<name>.<call>" to the shared log. A hook runs after its own entry is
// logged, so any calls a hook triggers are logged after it.
class RecordingScene : public IScene {
public:
    RecordingScene(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    void EnterScene(RDataStreamShell& params) override {
        mLog.push_back(mName + ".enter");
        if (onEnter) onEnter(params);
    }
    void SuspendScene() override { mLog.push_back(mName + ".suspend"); }
    void ResumeScene() override { mLog.push_back(mName + ".resume"); }
    void ExitScene() override { mLog.push_back(mName + ".exit"); }
    // Always reports success. onUpdate lets a test act from inside a frame.
    bool Update(Fixed step) override {
        mLog.push_back(mName + ".update");
        if (onUpdate) onUpdate();
        return true;
    }
    void Render() override { mLog.push_back(mName + ".render"); }
    // The message's type, keys, x and y are logged as numbers, and the input is always reported as
    // handled.
    bool InputMsgHandler(const InputMessage& m) override {
        mLog.push_back(mName + ".input " + std::to_string(m.type) + " " + std::to_string(m.keys) + " " +
                       std::to_string(m.x) + " " + std::to_string(m.y));
        if (onInput) onInput(m);
        return true;
    }

    std::function<void(RDataStreamShell&)> onEnter;
    std::function<void()> onUpdate;
    std::function<void(const InputMessage&)> onInput;

private:
    std::string mName;
    // Held by reference, so the log must outlive the scene.
    Log& mLog;
};

// Logs the state's enter, exit and render hooks into the same shared log as the scenes. onEnter
// runs after the entry is written.
class RecordingState : public GameState {
public:
    RecordingState(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}
    void OnEnterState() override {
        mLog.push_back(mName + ".OnEnterState");
        if (onEnter) onEnter();
    }
    void OnExitState() override { mLog.push_back(mName + ".OnExitState"); }
    void OnBeginRender() override { mLog.push_back(mName + ".begin"); }
    void OnEndRender() override { mLog.push_back(mName + ".end"); }

    std::function<void()> onEnter;

private:
    std::string mName;
    Log& mLog;
};
