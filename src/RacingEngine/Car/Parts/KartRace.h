// KartRace: the current race scene and its race as the karts, their
// behaviour, the kart-to-kart resolver and the track objects the kart rides
// see them: whether there is a scene and a race, the race's over flags and
// time, its karts and the distance between two of them, the scene's general
// collision world and texture manager, its message queue, and the notice of
// a lap the player's kart finished. The race and
// its scene live in a module above the karts (RacingEngine/Race), which
// registers its implementation when the program loads it (beside gScene),
// so that it is there wherever a race scene can exist; with none registered
// the answers are those of no scene: no race, not over, time 0, no karts,
// no collision world, no textures.
#pragma once
#include "General/Math/FxTypes.h"

class Car;
class CollisionManager;
class MessageBase;
class TextureManager;

class KartRace {
public:
    virtual ~KartRace() = default;

    // A race scene is current.
    virtual bool hasScene() const = 0;
    // The current scene has a race.
    virtual bool hasRace() const = 0;
    // The race's over flag; false without a race.
    virtual bool isRaceOver() const = 0;
    // The scene's own race-over flag (set when its go stage saw the race
    // end); false without a scene.
    virtual bool isSceneRaceOver() const = 0;
    // The race's running time; 0 without a race.
    virtual fx32 getRaceTime() const = 0;
    // The race's karts in its current order: how many (0 without a race)
    // and the one at i (0 .. getCarNum() - 1).
    virtual int getCarNum() const = 0;
    virtual Car* getCarByIndex(int i) const = 0;
    // Signed lap distance from kart a to kart b the shorter way round the
    // track, positive when b is ahead (the scene's measure).
    virtual fx32 getTargetDistance(const Car* a, const Car* b) const = 0;
    // The scene's general collision world; null without a scene; stops with
    // "mCollideWorld" when the scene has none.
    virtual CollisionManager* GetCollideWorld() const = 0;
    // The scene's texture manager; null without a scene.
    virtual TextureManager* getTextureManager() const = 0;
    // Queues a clone of message for the scene's next message tick; only
    // with a scene.
    virtual void PostSceneMessage(const MessageBase& message) = 0;
    // Tells the scene that the player's kart finished a lap (lap: its new
    // lap count); only with a scene that has a race.
    virtual void NotifyRaceLapFinished(unsigned lap) = 0;

    // The registered race, or the one that answers for no scene.
    static KartRace& get();
    // Registers race (null withdraws); withdrawing a race that is not the
    // registered one changes nothing.
    static void Register(KartRace* race);
    static void Withdraw(KartRace* race);
};
