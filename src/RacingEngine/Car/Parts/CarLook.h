// CarLook: the picture of one kart as the kart and its behaviour set it
// (pose, turn-over roll, blinking, display flags, the dust and splash asked
// for, the kart's look, wheels and driver) and the drawing of it, which the
// kart renderer (CarRenderer, RacingEngine/Display/CarRender, above the
// kart) does. The kart makes its look when it is constructed, through the
// creation hook the renderer registers, and deletes it; with no hook
// registered the look keeps what is set on it and draws nothing.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Car;
class CarDriver;
class CarRenderInfo;
class SResource;
class Wheel;

class CarLook {
public:
    // Flag bits of mDisplayFlag.
    enum { FLAG_SHAKE = 1, FLAG_BOOST = 4, FLAG_MENU = 8 };

    CarLook() = default;
    virtual ~CarLook() = default;
    CarLook(const CarLook&) = delete;
    CarLook& operator=(const CarLook&) = delete;

    // The drawing side (CarRenderer says what each does).
    virtual void init(Car*, CarRenderInfo*, Boolean) {}
    virtual void reset() {}
    virtual void update(fx32) {}
    virtual void render() {}
    virtual void renderTransparentSFX() {}
    virtual void renderForArtTool() {}
    virtual void EnableStartlineRender(int) {}
    void initShadow(const SResource*) {}

    // "blinkduration" and "shakingextent" of the kart behaviour resource.
    static void sInitCommonParameters(const SResource* behavior);
    static void sDeleteCommonParameters() {}

    static fx32 sParamBlinkingDuration;
    // Cleared by the race scene when the track is loaded.
    static Boolean sDrawLight;
    static fx32 sParamShakingExtent;

    Vector3Fx mPosition;
    Matrix33Fx mBodyFrame;  // the orientation
    // Upright frame of the ground effects while the kart jumps or rolls.
    Matrix33Fx mGroundFrame;
    fx32 mHeightAboveGround = 0;
    // Turn-over roll: while on, the body turns by mRoll about mRollPivot.
    Matrix33Fx mRoll;
    Boolean mRollOn = False;
    Vector3Fx mRollPivot;
    Matrix33Fx mSecondFrame;
    Boolean mSecondFrameOn = False;
    Boolean mIsAI = False;
    int mDisplayFlag = 0;
    fx32 mBlinkTime = 0;
    int mAmbientColor = 0x7FFF;
    Wheel* mWheels = nullptr;
    CarDriver* mDriver = nullptr;
    Car* mCar = nullptr;
    CarRenderInfo* mInfo = nullptr;
    Vector3Fx mScale{4096, 4096, 4096};
    Boolean mDustRequest = False;
    Boolean mSplashRequest = False;
    bool mStartLineRender = false;

    // Makes the look of a new kart; never null.
    using Maker = CarLook* (*)();
    // The registered maker's look, or a look that draws nothing when none
    // is registered.
    static CarLook& make();
    // Registers maker over those registered before; withdrawing it brings
    // back the one registered before it, withdrawing a maker that is not
    // registered changes nothing.
    static void Register(Maker maker);
    static void Withdraw(Maker maker);
};
