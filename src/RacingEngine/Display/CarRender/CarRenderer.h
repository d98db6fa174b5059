// CarRenderer: draws one kart. The kart writes its pose, frames, height
// above ground, scale, blink time, wheels and driver into it every frame;
// the renderer keeps them for drawing. Model drawing and the player kart's
// particle effects come with the kart's looks.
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

class CarRenderer {
public:
    void init(Car* car, CarRenderInfo* info, Boolean isAI);
    // Blink and start-line drawing off.
    void reset();
    // The blink time runs down by dt.
    void update(fx32 dt);
    void render() {}
    void renderTransparentSFX() {}
    void renderForArtTool() {}
    void EnableStartlineRender(int on) { mStartLineRender = on != 0; }
    void initShadow(const SResource*) {}
    // The renderer's common values (the blink time after a respawn) come
    // with the kart's looks; none are read yet.
    static void sInitCommonParameters(const SResource*) {}

    static fx32 sParamBlinkingDuration;
    // Cleared by the race scene when the track is loaded.
    static Boolean sDrawLight;

    Car* mCar = nullptr;
    CarRenderInfo* mInfo = nullptr;
    Boolean mIsAI = False;
    Vector3Fx mPosition;
    Matrix33Fx mBodyFrame;
    Matrix33Fx mGroundFrame;
    fx32 mHeightAboveGround = 0;
    Vector3Fx mScale{4096, 4096, 4096};
    fx32 mBlinkTime = 0;
    Wheel* mWheels = nullptr;
    CarDriver* mDriver = nullptr;
    int mDisplayFlag = 0;
    int mAmbientColor = 0;
    bool mStartLineRender = false;
    // Turn-over roll: while on, the body turns by mRoll about mRollPivot.
    Matrix33Fx mRoll;
    Boolean mRollOn = False;
    Vector3Fx mRollPivot;
    // Surface effects asked for by the behaviour.
    Boolean mDustRequest = False;
    Boolean mSplashRequest = False;
};
