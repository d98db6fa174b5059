// AICarController: the computer opponents. Every frame it fires a held
// power-up 2 to 5 seconds after getting it and answers a caught jellyfish
// at once, then keeps the race close: a kart short of the lead over the
// player's kart its forecast rank expects runs at full speed and asks for a
// catch-up boost when far enough behind; one that keeps its lead for a
// while is slowed by its rank's coefficient. Then it follows its lane as a
// computer kart (without the hop-marker step).
#pragma once
#include "RacingEngine/Car/Controller/CpuCarController.h"

class AICarController : public CpuCarController {
public:
    enum EAction : int32_t { ACTION_DRIVE = 0, ACTION_BLOCK = 3 };

    AICarController(VORCarBehavior* behavior, Car* car);

    // Reads "ai" / "aicurve" / "noboosttime"; the configuration made ready.
    void init() override;
    void reset() override;
    void update(fx32 dt) override;
    // Holds the throttle during the count-down and notes the rank among
    // the computer karts.
    void updateOnStartGrid(fx32 dt) override;

    // This kart's driven distance minus the player kart's: real distances
    // (laps included) and rank distances. 0 without a player's kart.
    fx32 getDistanceBetweenReferencePlayer() const;
    fx32 getDistanceBetweenLastPlayer() const;

    void catchUp(fx32 dt);
    void makeDecision(fx32 dt);
    void performAction(fx32 dt);
    void performActionDrive(fx32 dt);
    // Nothing selects it: drive on once the block target is ahead or a kart
    // is close ahead; otherwise the catch-up and a steer toward the target's
    // lateral position.
    void performActionBlock(fx32 dt);
    // The kart's race rank, one less when the player's kart ranks before it.
    int getRankInAi() const;

    fx32 mNoBoostTime = 0;
    fx32 mWeaponDelay = 0;
    int32_t mAction = ACTION_DRIVE;
    Car* mBlockTarget = nullptr;
    fx32 mSlowDownTime = 0;
    Boolean mWasAhead = False;
    int32_t mRankInAi = 0;
};
