// One entry of a scene stack or of a state's push requests: the scene, what
// the frame does with it, its pop state and its 24-byte parameter buffer.
#pragma once
#include <cstdint>
#include <cstring>

#include "General/BaseFramework/DataStreamShell.h"
#include "General/BaseFramework/ReservedAction.h"

class IScene;

enum ESceneCueState : int {
    CUE_LIVE = 0,
    CUE_MARKED = 4,  // marked for popping
    CUE_POPPED = 5,
};

struct SceneCue {
    SceneCue(IScene* s, ReservedAction a) : scene(s), action(a) {}
    // A copy takes the parameter bytes and starts reading from the front.
    SceneCue(const SceneCue& o) : scene(o.scene), action(o.action), state(o.state) {
        std::memcpy(params, o.params, sizeof params);
    }
    SceneCue& operator=(const SceneCue& o) {
        scene = o.scene;
        action = o.action;
        state = o.state;
        std::memcpy(params, o.params, sizeof params);
        paramPos = 0;
        return *this;
    }

    IScene* scene;
    ReservedAction action;
    int state = CUE_LIVE;
    uint8_t params[DataStreamShellBase::kBufferSize] = {};
    int paramPos = 0;
};
