// Car: one kart of a race. A collide object of class 8 with a track
// position, a receiver of race-scene messages and an entity of the race's
// general collision world. It carries what the rest of the game reads and
// writes on a kart (rank, laps and lap times, the held power-up, the caught
// jellyfish, the ramp under it, effect timers), its set-up from the engine
// resource tree, its place on the start grid and the frame steps that turn
// the behaviour's pose into the kart's frames, sphere and box.
#pragma once
#include <cstdint>
#include <string>

#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Car/Driver/SCarPart.h"
#include "RacingEngine/Car/Parts/AffectingWeapon.h"
#include "RacingEngine/Car/Parts/CarLook.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Car/Parts/ThrownBack.h"
#include "RacingEngine/Car/Parts/Wheel.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TriggerMsgHandle.h"
#include "RacingEngine/GamePlay/WeaponType.h"
#include "RacingEngine/Physics/Contact/CollisionResult.h"
#include "RacingEngine/Physics/Contact/SpikeCollision.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Track/CollideObject.h"

class AudioDevice;
class CarCamera;
class CarController;
class CarDriver;
class CarRenderInfoMgr;
class EngineSound;
class JellyFish;
class SResource;
class TextureManager;
class Score;
class TrackObject;
class TrackSection;
class KartRamp;
class WaterVolume;

class Car : public CollideObject,
            public MessageHandler,
            public TypeInfoSupport<Car, TriggerMsgHandle, Tag_Concrete_Class> {
public:
    enum EType : int32_t {
        TYPE_PLAYER = 0,  // the local player's kart
        TYPE_REMOTE = 1,  // no code of this game creates it
        TYPE_CPU = 2,
        TYPE_REMOTE_CPU = 3,
    };
    // Raw values of the lap-time table before the first reset, and of a lap
    // index outside 1..3.
    static constexpr fx32 kUnsetLapTime = 99999999;
    static constexpr fx32 kNoSuchLapTime = 999999;
    static constexpr int kLapSlots = 4;

    Car();
    ~Car() override;

    // Collide-object operations: the kart never reports hits itself.
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_Car; }
    // Id of the section the kart stands in, -1 before it is placed.
    int getTrackSectionIndex() const override;
    // The player's kart is always visible, another one while the race
    // camera sees a sphere of radius 10.0 around it.
    void updateVisibility() override;

    // Scene messages go to the behaviour; trigger messages are ignored.
    void HandleMsg(const MessageBase& message) override;
    using TriggerMsgHandle::HandleMsg;
    // The world box of the collision entity.
    void GetBoundVolume(OPC::AABB* box) override;
    const OPC::AABB* GetBoundVolume() const override;
    // Full oriented-box overlap of the kart's box with box.
    bool NarrowCollideCheck(const OPC::OBB& box) override;

    // Set-up, in the race's order: init, later reset.
    static void sInitCommonParameters();
    // Reads the kart-to-kart resolver's parameters from the karts' common
    // behaviour resource, in its place within sInitCommonParameters. The
    // resolver lives in a module above the kart (RacingEngine/Physics/
    // Collision), which registers its reader when the program loads it, so
    // that it is there wherever the resolver can run; with none registered
    // they are not read.
    using CommonParameterReader = void (*)(const SResource* behavior);
    static CommonParameterReader sCollisionParameterReader;
    static void sDeleteCommonParameters() {}
    // Creates the driver figure with the race scene's texture manager and
    // gives it to the renderer (the figure only moves its states when its
    // files are missing).
    void initDriver(CarDriverInfo::DriverType driver);
    void init(CarRenderInfoMgr* infos, int index, SCarPart part, EType type, int aiRank);
    void initSfx() {}
    // The kart viewer's set-up: the driver with its own texture manager,
    // then init as in a race.
    void initDriverForArtTool(CarDriverInfo::DriverType driver, TextureManager* textures);
    void initForArtTool(CarRenderInfoMgr* infos, int index, SCarPart part, EType type, int aiRank);
    // A player's kart shown on a menu: menu render info, shadow, display
    // flag 8 and ambient colour 0xCB14, wheels and driver; no controller,
    // behaviour parameters or collision entity.
    void initForMenu(CarRenderInfoMgr* infos, SCarPart* part, CarDriverInfo::DriverType driver,
                     TextureManager* textures);
    // The intelligence of a computer kart from the quotas of the race's
    // engine class (3 clever, 2 normal, 1 stupid, 0 none left); 1 for others.
    void generateAIIntelligence();
    // The player's chase camera behaviour, from member "camera".
    void loadParamCamera(const SResource* carResource);
    // Back to the start of a race; with toGrid onto grid place rank (1..6)
    // of carCount karts.
    void reset(int carCount, int rank, Boolean toGrid);
    // Back on the next respawn section ahead: 1.0 into it (0.5 off the
    // centre line), its far end when it is shorter than that.
    void respawn();
    // The same at section sectionIndex of the track, on side side; nothing calls it.
    void respawnOnMsg(int sectionIndex, fx32 side);
    // Places the kart forward into the chain from section (walking the
    // links in race direction) and resets the behaviour.
    void setStartPosition(const TrackSection* section, fx32 forward, fx32 side, Boolean flag);
    // Grid place rank of carCount karts by the forward or the reversed
    // formula; either walks the chain in the race's direction.
    void putCarOnStartLineSection(int carCount, int rank);
    void putCarOnStartLineSectionReverse(int carCount, int rank);
    // Deletes the controller and takes (and initialises) the given one.
    void replaceController(CarController* controller);

    // Drawing through the renderer; the race draws only karts that are
    // visible and enabled (isRenderable). The height a bubble shield holds
    // a kart above the road at shield time t (fx32 seconds): 0.5 +
    // 0.25 sin(pi t), one period every 2.0 s.
    static fx32 sBubbleLift(fx32 t);
    virtual void render();
    virtual void renderTransparentSFX();
    Boolean isRenderable() const { return Boolean(mIsVisible && mRenderEnabled); }
    // The driver type given to initDriver.
    CarDriverInfo::DriverType getDriverType() const { return mDriverType; }

    // The ready stage: the start-line state for every kart and the
    // start-line look for computer karts, the grid update, then normal drive.
    void ReadyStageBegin();
    void UpdateReadyStage(fx32 dt, fx32 countDown);
    void ReadyStageEnd();
    // Frame steps (the race calls them before and after collision).
    void updateBeforeCollision(fx32 dt, Boolean recordLapTimes);
    void updateAfterCollision(fx32 dt, Car* self);
    // The collision-volume step on its own.
    void RefreshCollidePosition();
    // Steps nothing calls: the engine sound on its own; the player's front
    // wheels turned towards the steering and every wheel spun by the speed;
    // whether the kart faces against the race (and any paired lane); the box
    // frame turned by a about axis.
    void updateSound(fx32 dt);
    void updateWheel(fx32 dt);
    Boolean isDrivingBack() const;
    void computeRotationMatrix(Angle a, const Vector3Fx& axis);

    // Power-ups.
    void setWeapon(EWeaponType type);
    void useWeapon(EWeaponUseType use);
    void clearWeapon();
    void safeSetCurrentAffectedWeaponNull(AffectingWeapon* weapon);
    Boolean hasWeapon() const { return mHasWeapon; }
    EWeaponType getWeaponType() const { return mWeaponType; }

    // Jellyfish.
    void catchJellyFish(JellyFish* fish) { mJellyFish = fish; }
    Boolean canAnswerJellyFish() const;
    void doAnswerJellyFish();
    void rejectJellyFish();
    // Right jellyfish answers counted for the kart.
    int getJellyFishRightAnswerNum() const { return mJellyFishCount; }

    // Moves the track position by distance towards heading (degrees from
    // the lane); with newFrame the current capsule becomes the previous one.
    void updateOnTrack(fx32 distance, Angle& heading, Boolean newFrame);

    // Ramps.
    void setLastCollidedRamp(KartRamp* ramp) { mLastRamp = ramp; }
    KartRamp* getLastCollidedRamp() const { return mLastRamp; }
    void setLastHeightOnRamp(fx32 height) { mLastRampHeight = height; }
    fx32 getLastHeightOnRamp() const { return mLastRampHeight; }
    void setLastNormalOnRamp(const Vector3Fx& normal) { mLastRampNormal = normal; }
    const Vector3Fx& getLastNormalOnRamp() const { return mLastRampNormal; }

    // A computer kart thrown back along its own way by obstacle passes
    // through it until it has driven clear of the throw (ThrownBack.h);
    // other karts are thrown each time they meet it. A respawn or a new
    // start forgets every throw.
    void noteThrownBack(const TrackObject* obstacle);
    Boolean passesThrownBack(const TrackObject* obstacle) const { return mThrownBack.passes(obstacle); }

    // Looks and flags.
    void setInvincibleInCollision(fx32 time);
    void setRenderLightning(bool on);
    void set_dark(bool on);
    Boolean isBoosting() const;
    Boolean isFreeBoosting() const { return True; }
    Boolean isCollidable() const { return mCollidable; }
    Boolean getDelegated() const { return mDelegated; }
    // Delegated time is clamped to 15.0 .. 25.0.
    void setDelegated(Boolean on, fx32 time);
    Boolean getDiveIntoWater() const { return mDiveIntoWater; }
    void setDiveIntoWater(Boolean on) { mDiveIntoWater = on; }
    void setPlayMudEffect(Boolean on) { mMudEffect = on; }
    void setPlayGrassEffect(Boolean on) { mGrassEffect = on; }
    void setScore(Score* score) { mScore = score; }
    // The player's controller drives itself towards side p; off again.
    void enableAutoDrive(fx32 p);
    void disableAutoDrive();
    // The chase camera follows another kart.
    void setCameraToAttachedCar(Car* car);
    // Karts change no parts and show no sparks or locate faces.
    Boolean changePart(SCarPart) { return True; }
    void generateSpark() {}
    void DrawLocateFace() {}
    // Must not be called: stops with "0".
    void notifyPlayerLost(Boolean);
    Wheel* getWheel(Wheel::EWheel i) const { return mWheels != nullptr ? &mWheels[i] : nullptr; }

    // Lap 1..3 gives that lap's time, any other index 999999.
    fx32 getLapTime(int lap) const;
    // The race clock minus the laps done (the first lap counts its own 0).
    fx32 getCurLapTime() const;
    fx32 getBestLapTimeOfThisRace() const;
    // The lap just completed (1..3) gets the race time minus the earlier laps.
    void updateLapTime();
    // The race's end for this kart: its final place (unless -1), the
    // autopilot for the player's kart, the track position's finish flag.
    void notifyRaceEnded(int place);

    CarController* getController() const { return mController; }
    CarLook& getRenderer() { return mRenderer; }
    CollisionResult& getCollisionResult() { return mCarCollision; }

    // Common parameters.
    static fx32 sParamWheelSteeringRotationSpeed;
    static fx32 sParamWheelMaxSteeringRotationAngle;
    static int32_t sm50ccCleverCarNum, sm50ccNormalCarNum, sm50ccStupidCarNum;
    static int32_t sm100ccCleverCarNum, sm100ccNormalCarNum, sm100ccStupidCarNum;
    static int32_t sm150ccCleverCarNum, sm150ccNormalCarNum, sm150ccStupidCarNum;
    static int32_t sm200ccCleverCarNum, sm200ccNormalCarNum, sm200ccStupidCarNum;
    static int32_t smCleverCarNum, smNormalCarNum, smStupidCarNum;
    static fx32 StartLineAlignForwardOffset;
    static fx32 StartLineAlignSideOffset;
    static fx32 StartLineOrignOffset;
    static fx32 sStartLineCameraDuration;

    // Identity and standing.
    int32_t mRaceSlot = 0;
    int32_t mCarIndex = -1;
    EType mType = TYPE_PLAYER;
    int32_t mRank = 1;
    int32_t mStartRank = 1;
    ECarID mCarId = ECarID(0);
    int32_t mAIIntelligence = 0;  // 3 clever, 2 normal, 1 stupid, 0 none
    int32_t mAIRank = 0;
    CarDriverInfo::DriverType mDriverType = CarDriverInfo::DriverType(0);

    // Owned and embedded parts.
    CarController* mController = nullptr;
    VORCarBehavior mBehavior;
    // Made at construction through the renderer's creation hook, deleted
    // with the kart.
    CarLook& mRenderer;
    CarCamera* mCameraBehavior = nullptr;
    EngineSound* mEngineSound = nullptr;
    Wheel* mWheels = nullptr;
    CarDriver* mDriver = nullptr;
    Score* mScore = nullptr;

    // Pose and collision.
    Vector3Fx mPosition;
    Vector3Fx mGroundPoint;
    Matrix33Fx mBodyFrame;
    Matrix33Fx mBoxFrame;
    Matrix33Fx mGroundFrame;
    CollisionResult mCarCollision;
    SpikeCollisionResult mSpikeCollision;
    Sphere mSphere;
    OPC::OBB mBox;

    // Laps and time: element 0 the race time, 1..3 the lap times.
    fx32 mLapTime[kLapSlots] = {kUnsetLapTime, kUnsetLapTime, kUnsetLapTime, kUnsetLapTime};
    int32_t mLastLap = 0;
    fx32 mDt = 0;

    // Power-ups, effects and game objects.
    Boolean mHasWeapon = False;
    Boolean mWeaponUsed = False;
    EWeaponType mWeaponType = WEAPON_NONE;
    int32_t mWeaponId = 0;
    AffectingWeapon* mAffectingWeapon = nullptr;
    fx32 mInvincibleTime = 0;
    ThrownBack mThrownBack;
    fx32 mDarkTime = 0;
    // While positive the kart is shown under a lightning strike (a kept
    // wrong jellyfish answer); counted down by the update after collision.
    fx32 mLightningHitTime = 0;
    uint8_t mStrikeLook = 0;
    JellyFish* mJellyFish = nullptr;
    int32_t mJellyFishCount = 0;
    // The word part a word-builder bubble gave the kart; empty when none.
    std::string mWordPart;
    WaterVolume* mWaterVolume = nullptr;
    Boolean mDiveIntoWater = False;
    int32_t mItemLock = 0;
    KartRamp* mLastRamp = nullptr;
    fx32 mLastRampHeight = 0;
    Vector3Fx mLastRampNormal;
    fx32 mAnchorHeight = 0;
    Vector3Fx mAnchorScale{4096, 4096, 4096};

    // Flags.
    Boolean mCollidable = True;
    Boolean mRenderEnabled = True;
    Boolean mDelegated = False;
    fx32 mDelegatedTime = 0;
    Boolean mAutoDriving = False;
    fx32 mAutoDriveParam = 0;
    Boolean mStartLineRender = False;
    Boolean mMudEffect = False, mGrassEffect = False;
    fx32 mWheelSteerAngle = 0;
    fx32 mLeadTime = 0;
    Boolean mWipeOutSaid = False, mRoadOutPlaying = False, mObstacleHit = False;
    // Values other parts keep on the kart.
    Boolean mRampJump = False;
    Boolean mInAir = False;
    // Set by the jump state; the chase camera reads them for the eye height.
    int32_t mJumpMarker[2] = {0, 0};
    // A section jump runs (the chase camera clears it when its action ends).
    Boolean mSectionJump = False;
    // The spin of a kart flung into the air, drawn while active.
    Boolean mAttackRotationActive = False;
    Matrix33Fx mAttackRotation;
    // A roll in the air failed its landing and the kart is recovering.
    Boolean mStunt = False;
    uint8_t mLaneHint = 0;
    fx32 mLaneSide = 0;
    int32_t mCylinderHits = 0;
    Boolean mAnswerTested = False;

private:
    void loadParam(const SResource* carResource, SCarPart part);
    // Grid place rank of carCount karts (race direction from the settings).
    void putCarPosition(int carCount, int rank);
    void placeOnTrack(const TrackSection* section, fx32 forward, fx32 side, Boolean flag);
    // forward into the chain from section in the race's direction, then the
    // behaviour reset.
    void placeFrom(const TrackSection* section, fx32 forward, fx32 side);
    void updateBodyFrame();
    // The player's ground frame (upright in a jump or roll) and the
    // renderer's height above the road or the ramp under the kart.
    void updateGroundFrame();
    // A shielded kart floats: mPosition and the renderer's position are
    // lifted along the normalised up vector (the sphere stays below).
    void liftOnBubble();
    // The player's kart is not drawn from its own driver's view, except
    // while the chase camera flies its position curve.
    bool hiddenByOwnCamera() const;
    // Stopped while the race scene says the race is over, else stepped.
    void updateEngineSound();
    // The race time, lap changes with their calls and lap times.
    void updateLaps(Boolean recordLapTimes);
    void announceLap(int lap);
    // The player kart's voice checks after collision.
    void updateVoiceChecks(fx32 dt);
    void updateLeadCall(AudioDevice& audio, fx32 dt);
    // The driver's type (0..6), -1 without a driver figure or outside the
    // table, and the announcer's name cue of it (null for -1).
    int driverType() const;
    const char* driverNameCue() const;

    // The behaviour and the controller, reached only through these
    // (CarBehaviorLink.cpp); without them the kart keeps its own pose.
    static void initBehaviorCommonParameters(const SResource* behavior);
    void initBehavior(const SResource* behavior, int engineLevel);
    void resetBehavior();
    // The driver figure's state back to its start, updated with time 0.
    void resetDriver();
    void updateController(fx32 dt);
    void updateBehavior(fx32 dt);
    void passMessageToBehavior(const MessageBase& message);
    // The wall-hit squash after collision; the frame's border flag then
    // blocks it for the rest of the contact.
    void updateBehaviorScale();
    void setBehaviorHeadingReversed();
    Boolean isBehaviorFalling() const;
    // The behaviour's position, render direction and up vector.
    void getBehaviorPose(Vector3Fx& position, Vector3Fx& forward, Vector3Fx& up) const;
    // A new controller of the kart's type, initialised and reset; null
    // while there is none for it.
    CarController* createController();
    void destroyController();
};
