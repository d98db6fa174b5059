// Race: the base of every race mode. It creates and owns the race's karts
// (through a replaceable factory) and their render information, keeps them
// in their current order, ranks them by driven distance, runs the
// kart-to-kart collision test of each racing frame, answers kart and rank
// queries and declares the stage operations through which the race scene
// drives a race; the base's stages do nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"

class Car;
class CarRenderInfoMgr;
class RaceHud;
class Scene;
class TrackObject;
class SResource;
class TextureManager;
struct MenuInfo;
struct SCarPart;

class Race {
public:
    // Makes one kart for loadCars; tests put a kart of their own here.
    using CarFactory = Car* (*)();
    static CarFactory sCarFactory;
    // Resolves one kart pair of the collision pass (carCarTest); tests put
    // a resolver of their own here.
    using PairResolver = Boolean (*)(Car& a, Car& b, Boolean keepA, Boolean keepB);
    static PairResolver sPairResolver;
    // The menu information of the running game and the index of the
    // current race within its cup, registered by the race flow; null (or
    // none registered) when there is no tournament to continue.
    using MenuInfoQuery = const MenuInfo* (*)(int& tournamentTrackIndex);
    static MenuInfoQuery sMenuInfoQuery;

    Race() = default;
    virtual ~Race();
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    virtual Boolean load(const SResource* resource);
    // Reads the player's and the CPU karts' car ids from the race settings
    // and creates the render information of the karts over the texture
    // manager (left empty without one).
    virtual Boolean init(Scene* scene, TextureManager* textureManager);
    // Deletes the karts, the render information and the HUD.
    virtual void release();
    // The player's kart at index 0, then the CPU karts, each with its grid
    // position; parts is not read.
    virtual Boolean loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts);

    virtual void NotifyRaceReadyStageBegin();
    virtual void UpdateRaceReadyStage(fx32) {}
    virtual void NotifyRaceReadyStageEnd() {}
    virtual void NotifyRaceGoStageBegin() {}
    virtual void UpdateRaceGoStage(fx32) {}
    virtual void NotifyRaceGoStageEnd() {}
    virtual void NotifyRaceFinishStageBegin() {}
    virtual void UpdateRaceFinishStage(fx32) {}
    virtual void NotifyRaceFinishStageEnd() {}
    virtual void NotifyRaceLapFinished(unsigned) {}
    virtual void render() {}
    virtual void renderKart() {}
    virtual void renderKartTransparentSFX() {}
    // Draws the HUD while it is active, shown and the race is not over.
    virtual void renderHud();
    virtual void notifyRaceFinished() {}
    virtual void reset() {}
    virtual void CheckRaceFinish() {}
    virtual void setRaceStart(Boolean) {}
    virtual fx32 getRaceTimeLimit() { return 0; }
    // The race's track objects, for the karts that look at them (the
    // computer karts at the word builder's gates): none in the base, the
    // race modes answer with theirs.
    virtual int getTrackObjectNum() const { return 0; }
    virtual const TrackObject* getTrackObject(int) const { return nullptr; }
    // The number of karts the race is set to have (mCarNum): known from
    // init on, before loadCars makes them; 0 again once release frees them.
    virtual int getCarNum() const { return mCarNum; }
    // The karts mCars holds: as many as getCarNum once loadCars made them,
    // none before. The race's own walks over its karts go by this count, so
    // that a race run before its karts are loaded reads none.
    int getLoadedCarNum() const { return static_cast<int>(mCars.size()); }
    // Sorts the karts by total driven distance and ranks them in that
    // order; nothing while the race is over (ranks freeze at the finish).
    virtual void updateCarsRank();

    // The kart whose car index is index, or null.
    Car* getCar(int index) const;
    // The kart at array position i (the order changes every frame).
    Car* getCarByIndex(int i) const { return mCars[static_cast<std::size_t>(i)]; }
    // The first kart holding rank (1..karts) with its array index in
    // index; null and -1 when no kart holds it.
    Car* getCarByRank(int rank, int& index) const;
    Boolean isRaceOver() const { return mRaceOver; }

    // Resets the records of the collidable karts, then resolves every pair
    // of collidable karts that neither has been hit yet in this frame, the
    // kart earlier in the array first; ends with the rank update.
    void testCarCollision();
    // The pair test of a and b with the two keep flags (see
    // CollisionResolver::resolveCapsule2D), through sPairResolver; True on
    // a hit.
    Boolean carCarTest(Car& a, Car& b, Boolean keepA, Boolean keepB);
    // Called by the scene once the race is over; nothing in the base.
    virtual void setDriverEndRace() {}
    // Never called: stops on its assertion.
    void setDriverBeginRace();
    // The player's driver takes its count-down pose (the game scenes call
    // it when the count-down starts) or, never called, leaves it; nothing
    // without a player's kart or figure.
    void setDriverPlayAnimAtCountDown();
    void setDriverStopAnimAtCountDown();
    // Never called: True; nothing loaded.
    Boolean loadNetworkCars(const SCarPart*) { return True; }
    // Never called: nothing.
    void updateMedal(char) {}

    // qsort comparisons on pointers to Car*: larger lap distance first,
    // larger total driven distance first.
    static int gCompareCarRankInLap(const void* a, const void* b);
    static int gCompareCarRankInTotal(const void* a, const void* b);
    // Larger minimap distance first (not used by the game).
    static int gCompareCarRank(const void* a, const void* b);

    int32_t mTrackId = -1;
    Car* mPlayerCar = nullptr;
    std::vector<Car*> mCars;
    int32_t mCarNum = 0;  // karts loadCars makes: CPU count + 1
    CarRenderInfoMgr* mCarRenderInfoMgr = nullptr;
    ECarID mPlayerCarId = ECarID(0);
    ECarID mCpuCarIds[5] = {};
    fx32 mStartCountDown = 0;
    fx32 mLastRaceTime = 0;
    fx32 mBeginTimeLimit = 0;
    fx32 mRaceTime = 0;
    int32_t mReadyCounter = 0;
    TextureManager* mTextureManager = nullptr;
    uint8_t mFlags[6] = {0, 1, 0, 0, 0, 0};
    // Not changed by the race: with race mode 0, while it is set and the
    // fourth flag clear, the chase camera skips its race-end check.
    uint8_t mRaceEndCameraGate = 255;
    Scene* mScene = nullptr;
    Boolean mRaceOver = False;
    Boolean mHudActive = False;
    RaceHud* mHudManager = nullptr;
    uint8_t mHudHidden = 0;

private:
    // The CPU karts of a continued tournament and their grid positions.
    void loadTournamentCars(const MenuInfo& info, CarDriverInfo::DriverType playerDriver,
                            const std::vector<int>& aiRanks);
    void loadCpuCars(const std::vector<int>& aiRanks);
    Car* makeCar(int index, CarDriverInfo::DriverType driver, ECarID carId, int partValue, int type, int aiRank);
};
