// Scene: the race scene as the units below the game see it: its race, its
// track, its texture manager, its billboard and quad services, its general
// collision world, its race-over flag and its message queue, and the ready,
// go and finish stages through which the race flows drive the race. gScene
// names the current race scene, null outside a race.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "General/Math/Math3DVector.h"
#include "RacingEngine/Race/Scene/SceneEffect.h"

class BillboardService;
class Camera;
class CollisionManager;
class MessageBase;
class QuadRenderService;
class Race;
class Car;
class SkyBox;
class TextureAnimator;
class TextureManager;
class Track;

class Scene {
public:
    Scene() = default;
    // Queued messages that were never delivered are deleted. The game's
    // racing and tutorial scenes derive from the scene and forward the
    // set-up and tear-down below to it.
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Reads the fog values of "Module.Fog" (kept, not used); creates the
    // texture animator, the texture manager over it (registered
    // as the particle effects' texture source), the billboard and quad
    // services (the billboard one registered as the scene's), the cameras
    // and the three animation banks, each sized to its 100 free slots.
    virtual void Initialize();
    // Tears down what Initialize and the loading made, in reverse: the
    // cameras, every playing sound, the track, the race's karts (and the
    // computer karts' tuning), the banks,
    // the textures, the billboard quad and both services, each registration
    // withdrawn. Queued messages are deleted undelivered.
    virtual void Destroy();
    virtual void unLoad() {}
    // Loads the race world: the general collision world (made when none was
    // given), the race camera, the race's set-up, the track and its sky,
    // the karts with the settings' player driver, the billboard quad;
    // then the collision world's sweep-and-prune. Stops with "mRace" when
    // the scene has no race.
    virtual void load();
    // The settings' track from the game logic data's track table, and its sky.
    virtual void loadTrack();

    // The fog values the last Initialize read.
    struct FogValues {
        float density, start, end;
    };
    static FogValues fogValues();

    Race* getRace() const { return mRace; }
    // The general collision world; stops with "mCollideWorld" when the
    // scene has none.
    CollisionManager* GetCollideWorld() const;

    // Stage codes of the stage updates.
    enum StageCode { STAGE_RACE_OVER = 3, STAGE_PAUSE = 4, STAGE_FINISHING = 10, STAGE_RUNNING = 26 };

    // Stages: each begin, update (returning a stage code) and end.
    void NotifySceneReadyStageBegin();
    // Messages, the race's ready stage, textures, the track; STAGE_RUNNING.
    int UpdateSceneReadyStage(fx32 dt);
    void NotifySceneReadyStageEnd();
    void NotifySceneGoStageBegin();
    // Messages first, the race's frame, the track, the textures; then
    // STAGE_RACE_OVER once the race is over (ending the drivers' race when
    // dt is not 0), else STAGE_PAUSE when game action 0 was released, else
    // STAGE_RUNNING.
    int UpdateSceneGoStage(fx32 dt);
    void NotifySceneGoStageEnd();
    void NotifySceneFinishStageBegin();
    // Messages, the track, the race's finish frame, textures; STAGE_FINISHING.
    int UpdateSceneFinishStage(fx32 dt);
    void NotifySceneFinishStageEnd() {}
    // The race back to its start in place, the sweep-and-prune rebuilt.
    virtual void Reset();
    // A kart completed lap; forwarded to the race.
    void NotifyRaceLapFinished(unsigned lap);
    // Signed lap distance from kart a to kart b the shorter way round the
    // track, positive when b is ahead; a tie goes across the start line.
    fx32 getTargetDistance(const Car* a, const Car* b) const;
    static fx32 getTargetDistance(fx32 la, fx32 lb, fx32 trackLength);

    // Places the audio listener on the player's kart: its position, forward
    // and up axes, and a velocity of the kart's speed along the sum of its
    // driving and drift motions (the forward axis when both are still).
    // Nothing without an audio device; stops with "MyCar" when the race has
    // no player kart.
    void updateSound(fx32 dt);
    // The camera manager's current camera; stops with "MyCamera" when there
    // is none.
    Camera& GetCurrentCamera() const;
    // Loads the current camera's projection and view (stopping with
    // "RaceCameraRef" unless it is a race camera) and pushes the view.
    void PreRenderScene();
    // Nothing while mSkipRender is set. Otherwise, under the race camera
    // with back faces culled: the track, the race's track objects, the
    // billboards and quads, the karts and their transparent effects, the
    // track's dynamic objects, the HUD; the pushed view is popped at the end.
    void render();
    // The developer kart viewer's frame: nothing while mSkipRender is set;
    // otherwise the track under the look-at view of PreRenderSceneForViewer,
    // the pushed view popped at the end.
    void renderForViewer(Math3D::vec3& eye, Math3D::vec3& target, Math3D::vec3& up);
    // PreRenderScene's projection, then the view looking from eye at target
    // with up (axes Z = eye - target, X = up x Z, Y = Z x X; Z and X
    // normalised, a length below one raw unit giving the zero axis), loaded
    // and pushed.
    void PreRenderSceneForViewer(Math3D::vec3& eye, Math3D::vec3& target, Math3D::vec3& up);
    // Each pops the model-view matrix its PreRender pushed.
    void PostRenderScene();
    void PostRenderSceneForViewer();

    // Not called by the game. Lowers mZoneEffectLevel (while above 0) by
    // dt x mZoneEffectRate, not below 0, and returns that step (0 when the
    // level is already 0).
    fx32 updateZoneEffect(fx32 dt);
    // When dt > 0: the track's update, then the race's begin time limit
    // counts down by dt, stopping mTimeLimitRunning once it drops below 0.
    void updateBeginTimeLimitCountDown(fx32 dt);
    // The texture animator's update.
    void updateCommon(fx32 dt);
    // Game action 0 was released this frame.
    Boolean isPause() const;
    Boolean isPauseFinish() const;
    void setupEnvironmentFading() {}

    // Appends a clone of message to the queue (the poster keeps its own).
    void PostSceneMessage(const MessageBase& message);
    // Delivers the queued messages in posting order to their receivers and
    // deletes them; messages posted meanwhile wait for the next tick.
    void TickMessage(fx32 dt = 0);
    int getQueuedMessageCount() const { return static_cast<int>(mSceneMessages.size()); }

    // Units a second by which the zone-effect level falls (50.0).
    fx32 mZoneEffectRate = 50 * 4096;
    Race* mRace = nullptr;
    Track* mTrack = nullptr;
    SkyBox* mSkyBox = nullptr;
    SceneEffect mSceneEffect;
    Boolean mViewerMode = False;
    TextureManager* mTextureManager = nullptr;
    BillboardService* mBillboardService = nullptr;
    QuadRenderService* mQuadRenderService = nullptr;
    CollisionManager* mCollideWorld = nullptr;
    TextureAnimator* mTextureAnimator = nullptr;
    Boolean mRaceOver = False;
    Boolean mFinishCamera = False;
    // The race flow stores the finish camera's time here.
    fx32 mFinishCameraTime = 0;
    Boolean mSkipRender = False;
    // While set, the chase camera's running position curve ends.
    Boolean mCameraHold = False;
    int32_t mZoneEffectLevel = 0;
    Boolean mTimeLimitRunning = False;

private:
    // The collision manager load made (when none was given), deleted at
    // Destroy.
    CollisionManager* mCollisionManager = nullptr;

    // Deletes the queued messages without delivering them.
    void dropMessages();

    std::vector<MessageBase*> mSceneMessages;
};

extern Scene* gScene;
