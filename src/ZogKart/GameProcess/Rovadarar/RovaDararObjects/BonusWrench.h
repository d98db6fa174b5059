// BonusWrench: the wrench of the bonus round, shown on a tapped nut while it
// is drilled tight, or on a tapped broken nut while every tap is blocked for
// a second. It turns with the swinging rim and with the nut it drills.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class AnimatedModel2D;
class BonusLugNut;
class BonusTireRim;

class BonusWrench {
public:
    static constexpr const char* MODELNAME = "Wrench";
    static constexpr fx32 FORBIDONTIME = 4096;  // 1.0 s
    enum WrenchState : int { WRENCH_IDLE = 0, WRENCH_DRILLING = 1, WRENCH_FORBID = 2 };
    enum Animation : int { ANIM_NORMAL = 0, ANIM_BROKEN_HIT = 1 };

    explicit BonusWrench(BonusTireRim* rim);
    ~BonusWrench();
    BonusWrench(const BonusWrench&) = delete;
    BonusWrench& operator=(const BonusWrench&) = delete;

    void StartDrill(const BonusLugNut* nut);
    void EndDrill() { mState = WRENCH_IDLE; }
    void HitBrokenOne(BonusLugNut* nut);
    bool IsForbid() const { return mState == WRENCH_FORBID; }
    void Update(Fixed dt);
    void Render();
    void RenderTexture();

    int GetState() const { return mState; }
    Math3D::vec2 GetPosition() const { return mPosition; }
    bool IsSpriteLoaded() const { return mLoaded; }

private:
    void placeSprite();

    AnimatedModel2D* mSprite = nullptr;
    bool mLoaded = false;
    BonusTireRim* mRim;
    const BonusLugNut* mTarget = nullptr;
    int mState = WRENCH_IDLE;
    Math3D::vec2 mPosition;
    Fixed mBlockedTime;
};
