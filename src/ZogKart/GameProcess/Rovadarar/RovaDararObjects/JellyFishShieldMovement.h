// JellyFishShieldMovement: the garage round's shielding jellyfish. It waits,
// appears at the left or right edge, flies on a straight line to meet a lug
// nut on the running belt and rides on it until the belt carries it off the
// screen; tapped, it swims away and, unless held, comes back after the delay.
#pragma once
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishInRovaDarar.h"

namespace XGUI {
class UIControl;
}  // namespace XGUI

class JellyFishShieldMovement : public JellyFishInRovaDarar {
public:
    JellyFishShieldMovement();
    ~JellyFishShieldMovement() override;

    void Update(Fixed dt) override;
    void SetConvoryorRef(Converyor* conveyor) override { mConveyor = conveyor; }
    void SetDelayTime(Fixed time) override { mDelayTime = time; }
    void SetSpeed(Fixed speed) override { mSpeed = speed; }
    void StartSwim() override;
    void Swim(Fixed dt) override;
    void Init() override;
    bool IsCurrentFinish() override;
    void ChangeToNext() override;

    void SetControlRef(XGUI::UIControl* target, Fixed beltSpeed) {
        mTarget = target;
        mBeltSpeed = beltSpeed;
    }

    // State views for the flows and tests.
    XGUI::UIControl* GetTarget() const { return mTarget; }
    Fixed GetInterceptTime() const { return mInterceptTime; }
    Math3D::vec2 GetSwimVelocity() const { return Math3D::vec2(mVelocityX, mVelocityY); }

    // The time T at which a swimmer of speed s leaving now meets a target
    // d away that moves right at belt speed b, from the 20.12 values in
    // 64-bit integers; 0 or less when no positive meeting time exists.
    static Fixed InterceptTime(Fixed dx, Fixed dy, Fixed beltSpeed, Fixed speed);

private:
    void aim();
    Math3D::vec2 targetCentre() const;

    Fixed mSpeed;
    Fixed mDelayTime;
    Fixed mVelocityX;
    Fixed mVelocityY;
    Fixed mInterceptTime;
    XGUI::UIControl* mTarget = nullptr;
    Fixed mBeltSpeed;
    Converyor* mConveyor = nullptr;
    // Set by the first step on the target, cleared by each new swim.
    bool mRiding = false;
};
