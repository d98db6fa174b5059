// CarDriver: the driver figure in the kart. Kart states, weapons and the
// pre-race quiz request figure states; the transition table says which
// requests each state allows and with which priority, so that within a frame
// the highest allowed request wins (the last among equals), and update
// applies the winner: it plays the state's action of the figure's skeletal
// animation (a figure without one only moves its current state). The
// figure is drawn inside the kart's frame.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Animation;
class TextureManager;
struct RenderContext;

class CarDriver {
public:
    // 0 none, 1 go straight, 2 turn left, 3 turn right, 4 and 5 back-move
    // begin and end, 6 forward attack (withdrawn), 7 to 19 reactions (9 and
    // 10 brake begin and end, 11 and 12 in the air, 16 count-down).
    enum DriverState : int32_t {
        DS_NONE = 0,
        DS_GOSTRAIGHT = 1,
        DS_TURNLEFT = 2,
        DS_TURNRIGHT = 3,
        DS_BACKMOVEBEGIN = 4,
        DS_BACKMOVEEND = 5,
        DS_FORWARDATTACK = 6,
        DS_BRAKEBEGIN = 9,
        DS_BRAKEEND = 10,
        DS_INAIRBEGIN = 11,
        DS_INAIREND = 12,
        DS_COUNTDOWN = 16,
    };
    static constexpr int kStateCount = 20;
    // Allowed requests per row, the terminator included.
    static constexpr int kRowLength = 21;

    // One allowed request: the state and its priority; (-1, -1) ends a row.
    struct Transition {
        int32_t mState;
        int32_t mPriority;
    };
    static Transition smDriverStateFSM[kStateCount][kRowLength];

    // Fills the driver table and the transition table; runs once at start-up.
    static void preLoad();
    static bool isPreLoaded() { return sPreLoaded; }

    CarDriver();
    ~CarDriver();
    CarDriver(const CarDriver&) = delete;
    CarDriver& operator=(const CarDriver&) = delete;

    // Loads the figure of driver type from the engine resource tree
    // ("driveranimations" > the driver's key) with its speed multipliers
    // and property animations. highDetail goes to every animation update;
    // everyFrame is the figure's player-variant flag and, when False, makes
    // the figure work on every fifth update only. False when the figure is
    // missing or refused (the figure then only moves its states).
    bool init(TextureManager* textures, CarDriverInfo::DriverType type, Boolean highDetail, Boolean everyFrame);

    // Current state 0 with go-straight pending at priority 100, so that
    // until the next update only a request of priority 100 replaces it.
    void resetDriverState();
    // Takes s as the next state when the current state's row allows it with
    // a priority not below the pending request's.
    void changeState(DriverState s);
    // Applies the pending state, if any, clears the request, advances the
    // figure and returns it to straight when its action is over.
    void update(fx32 dt);
    // Plays the next state's action and makes it current (some states keep
    // the current one).
    void processStateChange();
    // Draws the figure in the current frame, turned from its y-up frame into
    // the kart's, moved by the shake translation; the matrix stack is left
    // as found.
    void render() const;

    void setShakeTranslation(const Vector3Fx& t) { mShakeTranslation = t; }
    // The ambient colour in 5:5:5 form.
    void setAmbientColor(unsigned short color);
    void setDarkened(uint8_t dark) { mDarkened = dark; }
    uint8_t getDarkened() const { return mDarkened; }
    // The figure's translucency (1.0 opaque), set by the kart's renderer.
    void setAlpha(fx32 alpha) { mAlpha = alpha; }
    fx32 getAlpha() const { return mAlpha; }

    // The state actions on their own.
    void changeGoStraight();
    void changeTurnLeft();
    void changeTurnRight();
    void changeBackMoveEnd();
    void changeBrakeBegin();
    void changeBrakeEnd();
    void changeInAirBegin();
    void changeInAirEnd();
    // Plays action from its start in mode at rate 1 and makes the next
    // state current.
    void changeNormal(int action, int mode);

    // The race's count-down pose: action 9 from its start in normal play
    // at a rate of 1750 (0.43). Without a figure nothing happens.
    void setDriverPlayAnimAtCountDown();
    // The count-down pose held: action 1 in normal play from half its
    // length, the play flags back to a fresh normal play. Without a figure
    // nothing happens; an action of one key frame starts at 0.
    void setDriverStopAnimAtCountDown();

    DriverState getCurrentState() const { return mCurrentState; }
    DriverState getNextState() const { return mNextState; }
    int getPriority() const { return mPriority; }
    const Animation* getAnimation() const { return mAnimation; }
    const std::vector<Animation*>& getPropertyAnimations() const { return mPropertyAnimations; }
    fx32 getSpeedMultiplier(int state) const { return mSpeedMultiplier[state]; }
    const RenderContext& getRenderContext() const { return *mRenderContext; }

private:
    // The figure when it is loaded, else null.
    Animation* figure() const;
    void changeTurn(DriverState s, uint8_t reverse);
    // Plays state s; false when the current state turns it away.
    bool applyState(DriverState s);
    void returnToStraight();

    Animation* mAnimation = nullptr;
    std::vector<Animation*> mPropertyAnimations;
    CarDriverInfo::DriverType mDriverType{};
    RenderContext* mRenderContext = nullptr;
    DriverState mCurrentState = DS_NONE;
    DriverState mNextState = DS_NONE;
    int32_t mPriority = 0;
    int32_t mRenderParam = 31;
    fx32 mAlpha = FX32_ONE;
    Vector3Fx mShakeTranslation;
    Boolean mHighDetail = False;
    Boolean mEveryFrame = True;
    fx32 mSpeedMultiplier[kStateCount];
    int32_t mThrottleCounter = 0;
    fx32 mAccumulatedTime = 0;
    fx32 mLastThrottledStep = 0;
    uint8_t mDarkened = 0;

    static bool sPreLoaded;
};
