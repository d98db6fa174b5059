// Reward: an action granted once its condition holds. Nothing in this game
// creates one; the model is kept so the engine's rules are complete.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

class Condition;
class SResource;

class Reward {
public:
    Reward() = default;
    ~Reward();
    Reward(const Reward&) = delete;
    Reward& operator=(const Reward&) = delete;

    Boolean init(const SResource* res);
    Boolean executeReward();
    void resetDefault();
    void updateAfterLoading() {}

    Condition* mCondition = nullptr;
    int32_t mAction = -1;
    int32_t mActionValue = -1;
    Boolean mEnabled = Boolean(true);
    Boolean mGranted = Boolean(false);

    static Boolean sHasUnLocked;
};
