// MultiPlayerRace: the race with karts, track objects and weapons from
// which every race mode derives. It adds the stage logic to the race base:
// the start count-down handed to the karts, the race logic of a frame in a
// fixed order, the race time, the finish on the player's last lap, the
// weapon and track-object managers and the karts' drawing order.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/Race/Race.h"

struct WeaponUpdateData;

class MultiPlayerRace : public Race {
public:
    // The driver type whose kart is drawn after all the others.
    static constexpr int kLastDrawnDriver = 6;
    // What the count-down adds to the start-line camera's time: 5.0.
    static constexpr fx32 kCountDownExtra = 5 * 4096;

    // The race base's karts, then the weapon manager (one weapon type per
    // kart from the driver table) and the track objects of the track.
    Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) override;
    void release() override;

    void NotifyRaceReadyStageBegin() override;
    void UpdateRaceReadyStage(fx32 dt) override;
    void NotifyRaceReadyStageEnd() override;
    // One racing frame: logic with controls on, the finish rule, weapons,
    // the race time, the HUD.
    void UpdateRaceGoStage(fx32 dt) override;
    void NotifyRaceFinishStageBegin() override;
    // The logic runs on with controls off.
    void UpdateRaceFinishStage(fx32 dt) override;
    void NotifyRaceLapFinished(unsigned lap) override { mTrackObjectManager.resetLapFinished(lap); }
    void render() override { mTrackObjectManager.render(); }
    void renderKart() override;
    void renderKartTransparentSFX() override;
    void notifyRaceFinished() override;
    // The race is over once the player's kart has driven the settings' laps.
    void CheckRaceFinish() override;
    int getTrackObjectNum() const override { return mTrackObjectManager.getTrackObjectNum(); }
    const TrackObject* getTrackObject(int i) const override { return mTrackObjectManager.getTrackObject(i); }

    // The race logic of one frame: sorted by lap distance, each kart before
    // collision, the collision pass with ranks, the track-object collisions
    // and objects, each kart after collision.
    virtual void updateLogic(fx32 dt, Boolean controlsOn);

    // Not called by the game: the first kart holding rank (asserted within
    // 1 .. karts), or null; the weapon update alone; nothing.
    Car* getRankedCar(int rank) const;
    void updateCommon(fx32 dt);
    void resetScoreSystem(Boolean) {}

    int32_t mStageCounter = 0;
    TrackObjectManager mTrackObjectManager;

private:
    WeaponUpdateData weaponData();
};
