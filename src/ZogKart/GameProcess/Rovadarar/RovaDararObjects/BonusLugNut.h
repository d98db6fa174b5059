// BonusLugNut: one of the ten lug nuts of the bonus round's tire rim. Tight
// at its place until the rim raises it: then it loosens in place (or flies
// in from the side where its place is empty), waits to be tapped and falls
// off after its appear time. A tapped normal nut is drilled tight; a tapped
// broken nut blocks every tap for a second, then falls.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class AnimatedModel2D;
class BonusTireRim;
namespace XGUI {
class UIImage;
}  // namespace XGUI

class BonusLugNut {
public:
    static constexpr const char* MODELNAME = "lugnut";
    static constexpr fx32 FALLDOWNSPEED = 500 * 4096;
    static constexpr fx32 TOTALDRILLTIME = 819;  // 0.2 s
    static constexpr int TOTALDRILLANGLE = -60;
    static constexpr int LOOSENANGLE = 360;
    static constexpr fx32 LOOSENTIME = 2048;        // 0.5 s
    static constexpr fx32 TOTALFLYTIME = 2048;      // 0.5 s
    static constexpr fx32 TOTALAPPEARTIME = 12288;  // 3.0 s
    static constexpr int RANGEWIDTH = 60;
    static constexpr int RANGEHEIGHT = 40;
    // Where a nut flying in starts: from the right, or from the left for the
    // mirrored places.
    static constexpr int kFlyInRightX = 400;
    static constexpr int kFlyInLeftX = -100;
    static constexpr int kScreenHeight = 240;

    enum NutState : int {
        NUT_EMPTY = 0,
        NUT_TIGHT = 1,
        NUT_NORMAL_UP = 2,
        NUT_BROKEN_UP = 3,
        NUT_LOOSENING = 4,
        NUT_NORMAL_FLY_IN = 5,
        NUT_BROKEN_FLY_IN = 6,
        NUT_FALLING = 7,
        NUT_DRILLING = 8,
        NUT_DELAYED_LOOSEN = 9,
        NUT_DELAYED_FLY_IN = 10,
        NUT_DELAYED_BROKEN_FLY_IN = 11,
        NUT_BROKEN_HIT = 12,
    };
    // The sprite's animations.
    enum Animation : int {
        ANIM_STILL = 0,
        ANIM_NORMAL_UP = 1,
        ANIM_BROKEN_UP = 2,
        ANIM_NORMAL_UP_MIRRORED = 3,
        ANIM_BROKEN_UP_MIRRORED = 4,
        ANIM_BROKEN_HIT = 5,
    };
    // The side a nut's spark picture is placed for.
    enum ESideDirection : int { SIDE_RIGHT = 0, SIDE_LEFT = 1 };

    BonusLugNut(BonusTireRim* rim, int place);
    ~BonusLugNut();
    BonusLugNut(const BonusLugNut&) = delete;
    BonusLugNut& operator=(const BonusLugNut&) = delete;

    void Init(Math3D::vec2 rimCentre, Math3D::vec2 home);
    void SetSparkAnim(XGUI::UIImage* spark) { mSpark = spark; }
    void StartAppear(Fixed delay);
    void StartBrokenAppear(Fixed delay);
    void StartLoosen();
    void StartNormalFlyIn();
    void StartBrokenFlyIn();
    void StartNormalAppear();
    void StartBrokenAppearAnimation();
    // A touch began in this frame inside the nut while it is up and taps
    // are allowed; a touch that misses an up nut plays "lugnuts".
    bool IsHit();
    // Strictly inside the 60 x 40 hit box about the nut's place on the
    // swinging rim, or (spriteBox) the sprite's collision box.
    bool ContainsPoint(Fixed x, Fixed y, bool spriteBox) const;
    void Update(Fixed dt);
    void Render();

    void Loosen(Fixed dt);
    void FlyIn(Fixed dt);
    void Drill(Fixed dt);
    void FallDown(Fixed dt);
    void StartDrill();
    void StartFallDown();
    void SetSparkAnimPos(ESideDirection side);

    bool IsEmpty() const { return mState == NUT_EMPTY; }
    bool IsFinish() const { return mState == NUT_EMPTY || mState == NUT_TIGHT || mState == NUT_DRILLING; }
    bool IsFallingDown() const { return mState == NUT_FALLING; }
    bool IsBroken() const { return mState == NUT_BROKEN_UP; }
    bool IsUp() const { return mState == NUT_NORMAL_UP || mState == NUT_BROKEN_UP; }
    Math3D::vec2 GetOwnCenter() const { return mHome; }
    Math3D::vec2 GetTireCenter() const { return mRimCentre; }
    Fixed GetAngleToOwnCenter() const { return mOwnAngle; }
    Fixed GetAngleToTireCenter() const { return mRimAngle; }

    // State views for the rim and tests.
    int GetState() const { return mState; }
    int GetPlace() const { return mPlace; }
    bool IsMirrored() const { return mMirrored; }
    Math3D::vec2 GetPosition() const { return mPosition; }
    Fixed GetAppearTime() const { return mAppearTime; }
    bool IsSpriteLoaded() const { return mLoaded; }
    AnimatedModel2D* GetSprite() const { return mSprite; }

private:
    void placeSprite();
    void startAnimation(int id);
    void showSpark();

    int mPlace;
    BonusTireRim* mRim;
    int mState = NUT_TIGHT;
    bool mMirrored = false;
    Math3D::vec2 mHome;
    Math3D::vec2 mPosition;
    Math3D::vec2 mRimCentre;
    Fixed mOwnAngle;
    Fixed mRimAngle;
    AnimatedModel2D* mSprite = nullptr;
    bool mLoaded = false;
    Fixed mStateTime;
    Fixed mAppearTime;
    Math3D::vec2 mPlaceOffset;
    Fixed mDelay;
    Fixed mFlySpeed;
    XGUI::UIImage* mSpark = nullptr;
};
