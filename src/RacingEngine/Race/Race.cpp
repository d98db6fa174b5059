// Race: set-up and release of the karts, ranks, kart queries and the
// kart-to-kart collision pass.
#include "RacingEngine/Race/Race.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/CarController.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Collision/CollisionResolver.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// The default factory: a plain kart with nothing attached.
Car* makePlainCar() { return new Car(); }

// A kart takes part in the pair test only while it is collidable and not yet recorded as hit by
// another kart.
bool canCollide(Car* car) { return car->isCollidable() && car->mCarCollision.mCollidedCar == nullptr; }

const LaneOnTrack* laneOf(const Car* car) {
    const CarOnTrack* position = car->getTrackPosition();
    // Karts without a track position get distance 0 from each distance helper.
    return position != nullptr ? &position->mLane : nullptr;
}

fx32 lapDistance(const Car* car) {
    const LaneOnTrack* lane = laneOf(car);
    return lane != nullptr ? lane->computeLapDistance() : 0;
}

fx32 minimapDistance(const Car* car) {
    const LaneOnTrack* lane = laneOf(car);
    return lane != nullptr ? lane->computeMinimapDistance() : 0;
}

fx32 totalDistance(const Car* car) {
    const LaneOnTrack* lane = laneOf(car);
    if (lane == nullptr) return 0;
    // Remote and remote-CPU karts are measured by the remote drive distance, all others by the
    // real one.
    const bool remote = car->mType == Car::TYPE_REMOTE || car->mType == Car::TYPE_REMOTE_CPU;
    return remote ? lane->computeRemoteDriveDistance() : lane->computeRealDriveDistance();
}

// b - a as a qsort result without overflow.
int compareDescending(fx32 a, fx32 b) { return (b > a) - (b < a); }

// qsort hands the comparators pointers to array elements, which are Car* slots.
const Car* carAt(const void* p) { return *static_cast<Car* const*>(p); }

// The menu information when a tournament is being continued, else null.
const MenuInfo* tournamentContinuation() {
    if (Race::sMenuInfoQuery == nullptr) return nullptr;
    int trackIndex = 0;
    const MenuInfo* info = Race::sMenuInfoQuery(trackIndex);
    // Only a tournament past its first race (index 1 or more) is continued; otherwise the plain
    // CPU karts are loaded.
    if (info == nullptr || info->mPlayMode != MenuInfo::kPlayModeTournament || trackIndex < 1) return nullptr;
    return info;
}

// 0 .. count-1 shuffled with the game's rand, as the AI ranks of the CPU karts.
std::vector<int> shuffledAiRanks(int count) {
    std::vector<int> ranks(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) ranks[static_cast<std::size_t>(i)] = i;
    // Forward Fisher-Yates: slot k swaps with a random slot in 0..k, leaving a permutation of
    // 0..count-1; e.g. count 3 gives one of the six orders of 0, 1, 2. A count of 0 or less gives
    // an empty list.
    for (int k = 1; k < count; ++k) std::swap(ranks[static_cast<std::size_t>(k)], ranks[std::rand() % (k + 1)]);
    return ranks;
}

RaceSettings* settings() {
    // Null without game logic data; the loaders then use part value 0.
    return GameLogicData::sm_instance != nullptr ? &GameLogicData::sm_instance->getRaceSettings() : nullptr;
}

}  // namespace

Race::CarFactory Race::sCarFactory = &makePlainCar;
Race::MenuInfoQuery Race::sMenuInfoQuery = nullptr;
Race::PairResolver Race::sPairResolver = &CollisionResolver::resolveCapsule2D;

Race::~Race() = default;

Boolean Race::load(const SResource*) {
    // Only the first flag is cleared; the resource is not read.
    mFlags[0] = 0;
    return True;
}

Boolean Race::init(Scene* scene, TextureManager* textureManager) {
    mTextureManager = textureManager;
    mScene = scene;
    const RaceSettings* s = settings();
    QZK_ASSERT_MSG(s != nullptr, "GameLogicData");
    mPlayerCarId = s->getPlayerCarId();
    // The player plus every CPU kart of the settings; loadCars sizes the kart array from this
    // count.
    mCarNum = s->mCpuCarNum + 1;
    for (int i = 0; i < s->mCpuCarNum && i < 5; ++i) mCpuCarIds[i] = s->getCpuCarId(i);
    mCarRenderInfoMgr = new CarRenderInfoMgr();
    // The karts' looks load their textures through the scene's manager;
    // races of the rule tests run without textures and load no look.
    if (textureManager != nullptr) mCarRenderInfoMgr->init(textureManager);
    return True;
}

void Race::release() {
    for (Car*& car : mCars) {
        delete car;
        car = nullptr;
    }
    mCars.clear();
    // The count goes with the karts, so that no one asks for a kart the
    // race no longer holds.
    mCarNum = 0;
    mPlayerCar = nullptr;
    // Pairs with sInitCommonParameters in loadCars.
    Car::sDeleteCommonParameters();
    delete mCarRenderInfoMgr;
    mCarRenderInfoMgr = nullptr;
    if (mHudManager != nullptr) {
        mHudManager->unInit();
        delete mHudManager;
        mHudManager = nullptr;
    }
}

Car* Race::makeCar(int index, CarDriverInfo::DriverType driver, ECarID carId, int partValue, int type, int aiRank) {
    // The factory's kart gets its driver before init and its sound after it, then lands in slot
    // index, so mCars must already hold that many slots.
    Car* car = sCarFactory();
    car->initDriver(driver);
    SCarPart part;
    part.mCarId = carId;
    part.mPartValue = partValue;
    car->init(mCarRenderInfoMgr, index, part, Car::EType(type), aiRank);
    car->initSfx();
    car->mCarIndex = index;
    mCars[static_cast<std::size_t>(index)] = car;
    return car;
}

Boolean Race::loadCars(CarDriverInfo::DriverType driver, const SCarPart*) {
    TRACE("Race::loadCars--begin!");
    Car::sInitCommonParameters();
    CarController::sFrameIdCount = 0;
    // All slots start null so that makeCar can fill them by index.
    mCars.assign(static_cast<std::size_t>(mCarNum), nullptr);
    // The player's car id comes from its driver here, replacing the one init read from the
    // settings.
    mPlayerCarId = CarDriverInfo::mDriverInfo[driver].mCarId;
    mPlayerCar = makeCar(0, driver, mPlayerCarId, 0, Car::TYPE_PLAYER, 0);

    // One AI rank per CPU kart, shuffled once and passed to whichever loader runs.
    const std::vector<int> aiRanks = shuffledAiRanks(mCarNum - 1);
    const MenuInfo* tournament = tournamentContinuation();
    if (tournament != nullptr) loadTournamentCars(*tournament, driver, aiRanks);
    else loadCpuCars(aiRanks);
    TRACE("Race::loadCars()--end!");
    return True;
}

void Race::loadCpuCars(const std::vector<int>& aiRanks) {
    const int partValue = settings() != nullptr ? settings()->mCpuCarPart : 0;
    for (int j = 1; j < mCarNum; ++j) {
        // CPU kart j takes the (j-1)th car id stored by init.
        const ECarID carId = mCpuCarIds[j - 1];
        makeCar(j, CarDriverInfo::getDriverByCarId(carId), carId, partValue, Car::TYPE_CPU,
                aiRanks[std::size_t(j - 1)]);
    }
    // The player starts last, the CPU karts in array order before it.
    int next = 1;
    // E.g. with 4 karts the player gets 4 and the CPU karts get 1, 2 and 3.
    for (Car* car : mCars) car->mStartRank = car->mType == Car::TYPE_PLAYER ? mCarNum : next++;
}

void Race::loadTournamentCars(const MenuInfo& info, CarDriverInfo::DriverType playerDriver,
                              const std::vector<int>& aiRanks) {
    const int partValue = settings() != nullptr ? settings()->mCpuCarPart : 0;
    // Slot 0 keeps the player's driver; the loop fills the CPU slots.
    std::vector<CarDriverInfo::DriverType> drivers(static_cast<std::size_t>(mCarNum), playerDriver);
    for (int j = 1; j < mCarNum; ++j) {
        const TournamentStanding* found = nullptr;
        for (const TournamentStanding* s : info.mStandings)
            if (found == nullptr && s != nullptr && s->mKartSlot == j) found = s;
        QZK_ASSERT_MSG(found != nullptr, "bFound");
        // The standings come from saved tournament data: a driver outside
        // the driver table stops here instead of reading past it.
        QZK_ASSERT_MSG(found->mDriverType >= 0 && found->mDriverType < CarDriverInfo::kDriverCount,
                       "standing driver type");
        drivers[std::size_t(j)] = found->mDriverType;
        const ECarID carId = CarDriverInfo::mDriverInfo[found->mDriverType].mCarId;
        makeCar(j, found->mDriverType, carId, partValue, Car::TYPE_CPU, aiRanks[std::size_t(j - 1)]);
    }
    // Most points first; a stable sort keeps equal points in stored order.
    std::vector<TournamentStanding> order;
    for (const TournamentStanding* s : info.mStandings)
        if (s != nullptr) order.push_back(*s);
    std::stable_sort(order.begin(), order.end(),
                     [](const TournamentStanding& a, const TournamentStanding& b) { return a.mPoints > b.mPoints; });
    // Grid position is 1 plus the place of the kart's driver in the points order; e.g. stored
    // points 30, 50, 50 sort to 50, 50, 30, so the two drivers on 50 start 1 and 2 in stored order
    // and the driver on 30 starts 3.
    for (int i = 0; i < mCarNum; ++i) {
        const CarDriverInfo::DriverType driver = drivers[std::size_t(i)];
        auto it = std::find_if(order.begin(), order.end(),
                               [driver](const TournamentStanding& s) { return s.mDriverType == driver; });
        QZK_ASSERT_MSG(it != order.end(), "it != infolite.end()");
        getCarByIndex(i)->mStartRank = 1 + static_cast<int>(it - order.begin());
    }
}

void Race::NotifyRaceReadyStageBegin() {
    mReadyCounter = 0;
    // Resets the ready counter and sets the second flag.
    mFlags[1] = 1;
}

void Race::renderHud() {
    if (mHudManager != nullptr && mHudActive && !mRaceOver && mHudHidden == 0) mHudManager->render();
}

void Race::updateCarsRank() {
    if (mRaceOver) return;
    // qsort is not stable, so karts at equal total distance may swap places between frames; the
    // array itself is reordered here, which is why getCar searches by car index.
    if (!mCars.empty()) std::qsort(mCars.data(), mCars.size(), sizeof(Car*), &gCompareCarRankInTotal);
    for (std::size_t i = 0; i < mCars.size(); ++i) mCars[i]->mRank = static_cast<int32_t>(i + 1);
}

Car* Race::getCar(int index) const {
    // A linear search by car index, because the array order follows the ranks.
    for (Car* car : mCars)
        if (car != nullptr && car->mCarIndex == index) return car;
    return nullptr;
}

Car* Race::getCarByRank(int rank, int& index) const {
    // The assertion checks against the set kart count, while the search covers only the loaded
    // karts.
    QZK_ASSERT_MSG(rank >= 1 && rank <= getCarNum(), "rank >= 1 && rank <= mCarNum");
    for (int i = 0; i < getLoadedCarNum(); ++i) {
        if (getCarByIndex(i)->mRank == rank) {
            index = i;
            return getCarByIndex(i);
        }
    }
    index = -1;
    return nullptr;
}

void Race::testCarCollision() {
    for (int i = getLoadedCarNum() - 1; i >= 0; --i) {
        QZK_ASSERT_MSG(getCarByIndex(i) != nullptr, "mCars[i]!=0");
        // Only collidable karts are reset; the others keep their records.
        if (getCarByIndex(i)->isCollidable()) getCarByIndex(i)->mCarCollision.reset();
    }
    // Pairs run from the highest array index down, each later kart against every earlier one; e.g.
    // 3 karts give (1,2), (0,2), (0,1) as (earlier, later). canCollide is read for the later kart
    // once per outer step and for the earlier kart at each pair.
    for (int a = getLoadedCarNum() - 1; a >= 1; --a) {
        Car* later = getCarByIndex(a);
        if (!canCollide(later)) continue;
        for (int b = a - 1; b >= 0; --b) {
            Car* earlier = getCarByIndex(b);
            if (canCollide(earlier)) carCarTest(*earlier, *later, False, False);
        }
    }
    // The rank update reorders mCars, so array indices taken before it no longer name the same
    // karts afterwards.
    updateCarsRank();
}

Boolean Race::carCarTest(Car& a, Car& b, Boolean keepA, Boolean keepB) { return sPairResolver(a, b, keepA, keepB); }

int Race::gCompareCarRankInLap(const void* a, const void* b) {
    // compareDescending returns the sign of b - a, so the kart with the greater distance sorts
    // first.
    return compareDescending(lapDistance(carAt(a)), lapDistance(carAt(b)));
}

int Race::gCompareCarRankInTotal(const void* a, const void* b) {
    return compareDescending(totalDistance(carAt(a)), totalDistance(carAt(b)));
}

int Race::gCompareCarRank(const void* a, const void* b) {
    return compareDescending(minimapDistance(carAt(a)), minimapDistance(carAt(b)));
}

void Race::setDriverBeginRace() { QZK_ASSERT_MSG(false, "0"); }

void Race::setDriverPlayAnimAtCountDown() {
    if (mPlayerCar != nullptr && mPlayerCar->mDriver != nullptr) mPlayerCar->mDriver->setDriverPlayAnimAtCountDown();
}

void Race::setDriverStopAnimAtCountDown() {
    if (mPlayerCar != nullptr && mPlayerCar->mDriver != nullptr) mPlayerCar->mDriver->setDriverStopAnimAtCountDown();
}
