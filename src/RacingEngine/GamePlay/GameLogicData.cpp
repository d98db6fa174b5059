// GameLogicData: creation, the car and track tables, the mango limits and the
// engine-sound table.
#include "RacingEngine/GamePlay/GameLogicData.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/ErrorInfo.h"
#include "RacingEngine/GamePlay/ScoreSystem.h"

GameLogicData* GameLogicData::sm_instance = nullptr;

const char* const EachTrackNames[TRACK_NUM] = {
    "QuorinZog's Neighborhood",
    "Medusa Meadows",
    "Seagrass Grove",
    "Frim Bucket 500",
    "Bloom Ballroom",
    "Voskal Shoals Caves",
    "Tarnu World",
    "The Molten Corkscrew",
    "QuorinZog's Neighborhood - Backwards!",
    "Medusa Meadows - Backwards!",
    "Seagrass Grove - Backwards!",
    "Frim Bucket 500 - Backwards!",
    "Bloom Ballroom - Backwards!",
    "Voskal Shoals Caves - Backwards!",
    "Tarnu World - Backwards!",
    "The Molten Corkscrew - Backwards!",
    "Tutorial Track",
};

namespace {

const SResource* rootResource() {
    return SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
}

// "gameplay"/"score" of the root, or null (traced) when the tree lacks it.
const SResource* scoreResource() {
    const SResource* root = rootResource();
    const SResource* gameplay = root != nullptr ? root->getResource(MemberName("gameplay")) : nullptr;
    const SResource* score = gameplay != nullptr ? gameplay->getResource(MemberName("score")) : nullptr;
    if (score == nullptr) TRACE("Warning: gameplay/score does not exist; the mango limits are 0.\n");
    return score;
}

}  // namespace

GameLogicData::GameLogicData() {
    // A tree without the score node gives limits of 0 rather than stopping start-up.
    if (const SResource* score = scoreResource()) {
        mMaxCombatMangoNum = score->getInt32(MemberName("max_combat_mango_num"));
        mMaxStuntMangoNum = score->getInt32(MemberName("max_stunt_mango_num"));
    }
}

GameLogicData::~GameLogicData() { unloadEngineData(); }

void GameLogicData::sCreate() {
    QZK_ASSERT_MSG(sm_instance == nullptr, "sm_instance == 0");
    sm_instance = new GameLogicData();
    sm_instance->init();
    ErrorInfo::sSetLastError(ErrorInfo::ErrorType(0), 0);
}

void GameLogicData::sDestroy() {
    ScoreSystem::sUnLoad();
    delete sm_instance;
    sm_instance = nullptr;
}

void GameLogicData::sCreateInstance() {
    if (sm_instance == nullptr) sm_instance = new GameLogicData();
}

void GameLogicData::sDestroyInstance() {
    delete sm_instance;
    sm_instance = nullptr;
}

bool GameLogicData::bindTables() {
    if (getCarRes(0) != nullptr) return true;
    const SResource* root = rootResource();
    if (root == nullptr || root->getResource(MemberName("cars")) == nullptr ||
        root->getResource(MemberName("tracks")) == nullptr)
        return false;
    init();
    return true;
}

void GameLogicData::init() {
    ErrorInfo::sReset();
    // Without a resource tree (its archive missing or unreadable, named as
    // it was opened) no table is bound: the game goes on to its menus, and
    // a race set up later is refused.
    const SResource* root = rootResource();
    if (root == nullptr) return;
    // A tree without one of the two tables leaves its entries empty: the
    // karts or tracks then have no resource, as a missing entry has none.
    const SResource* cars = root->getResource(MemberName("cars"));
    if (cars == nullptr) {
        TRACE("main.rdf: the root has no \"cars\"; no kart has its resource.\n");
    } else {
        SArray<SResource*> carArray = cars->getResourceArray(MemberName("playercars"));
        const int carNum = carArray.getLength();
        QZK_ASSERT_MSG(carNum == CAR_NUM, "carNum == CAR_NUM");
        for (int i = 0; i < CAR_NUM; ++i) {
            const SResource* entry = carArray[i];
            mCarRes[i] = entry != nullptr ? entry->getResource(MemberName("carres")) : nullptr;
        }
    }
    const SResource* tracks = root->getResource(MemberName("tracks"));
    if (tracks == nullptr) {
        TRACE("main.rdf: the root has no \"tracks\"; no track has its resource.\n");
        return;
    }
    SArray<SResource*> trackArray = tracks->getResourceArray(MemberName("trackarray"));
    const int trackNum = trackArray.getLength();
    QZK_ASSERT_MSG(trackNum == TRACK_NUM, "trackNum == TRACK_NUM");
    for (int i = 0; i < TRACK_NUM; ++i) {
        const SResource* entry = trackArray[i];
        mTrackRes[i] = entry != nullptr ? entry->getResource(MemberName("track")) : nullptr;
    }
}

const SResource* GameLogicData::getTrackRes(int trackId) const {
    return trackId >= 0 && trackId < TRACK_NUM ? mTrackRes[trackId] : nullptr;
}

const SResource* GameLogicData::getCarRes(int carId) const {
    return carId >= 0 && carId < CAR_NUM ? mCarRes[carId] : nullptr;
}

void GameLogicData::loadEngineData(const SResource* res) {
    unloadEngineData();
    const SResource* settings = res != nullptr ? res->getResource(MemberName("enginesoundsettings")) : nullptr;
    const SResource* data = res != nullptr ? res->getResource(MemberName("enginesounddata")) : nullptr;
    if (settings == nullptr || data == nullptr) {
        TRACE("main.rdf: no \"%s\"; the engine sounds have no banks.\n",
              settings == nullptr ? "enginesoundsettings" : "enginesounddata");
        return;
    }
    SArray<int32_t> banks = data->getInt32Array(MemberName("bankid"));
    mNumEngineBank = banks.getLength();
    mEngineBankIds = new int32_t[mNumEngineBank > 0 ? mNumEngineBank : 1]();
    for (int k = 0; k < mNumEngineBank; ++k) mEngineBankIds[k] = banks[k];
    SArray<SResource*> engines = settings->getResourceArray(MemberName("engine"));
    mEngineNum = engines.getLength();
    mEngineSettings = new int32_t[mEngineNum > 0 ? mEngineNum : 1][4];
    static const char* const kKeys[4] = {"playercurveid", "otherscurveid", "playerbankid", "othersbankid"};
    for (int i = 0; i < mEngineNum; ++i) {
        const SResource* e = engines[i];
        if (e == nullptr) {
            // An entry that is no record reads as bank 0 of both kinds, when there is one.
            TRACE("main.rdf: \"enginesoundsettings\"/\"engine\" entry %d is no record; it is skipped.\n", i);
            for (int k = 0; k < 4; ++k) mEngineSettings[i][k] = 0;
            continue;
        }
        for (int k = 0; k < 4; ++k) mEngineSettings[i][k] = e->getInt32(MemberName(kKeys[k]));
        QZK_ASSERT_MSG(mEngineSettings[i][2] >= 0 && mEngineSettings[i][2] < mNumEngineBank,
                       "mEngineSettings[i][2] >= 0 && mEngineSettings[i][2] < mNumEngineBank");
        QZK_ASSERT_MSG(mEngineSettings[i][3] >= 0 && mEngineSettings[i][3] < mNumEngineBank,
                       "mEngineSettings[i][3] >= 0 && mEngineSettings[i][3] < mNumEngineBank");
    }
}

void GameLogicData::unloadEngineData() {
    delete[] mEngineSettings;
    mEngineSettings = nullptr;
    delete[] mEngineBankIds;
    mEngineBankIds = nullptr;
    mEngineNum = 0;
    mNumEngineBank = 0;
}

// A tree without the car's engine sound entry, or an entry whose setting is
// not in the loaded table (none loaded included), gives no bank: -1, with a
// line naming the file and the key, instead of stopping the game.
int32_t GameLogicData::getEngineBankId(int car, Boolean player) {
    const SResource* root = rootResource();
    const SResource* sounds = root != nullptr ? root->getResource(MemberName("carenginesound")) : nullptr;
    const SResource* entry = sounds != nullptr ? sounds->getResource(MemberName("enginesounds"), car) : nullptr;
    if (entry == nullptr) {
        TRACE("main.rdf: no \"carenginesound\"/\"enginesounds\" entry %d; car %d has no engine sound bank.\n", car,
              car);
        return -1;
    }
    const int32_t e = entry->getInt32(MemberName("level1"));
    mUseLevelOneEngine = (e == 0 || e == 3 || e == 6) ? 1 : 0;
    if (e < 0 || e >= mEngineNum) {
        TRACE("main.rdf: \"enginesounds\" entry %d: \"level1\" %d is not one of the %d engine settings; no bank.\n",
              car, int(e), int(mEngineNum));
        return -1;
    }
    return mEngineBankIds[mEngineSettings[e][player ? 2 : 3]];
}

int32_t GameLogicData::getEngineCurveId(int, Boolean) {
    QZK_ASSERT_MSG(false, "0");
    return 0;
}

int32_t GameLogicData::getUnlockRandomTrack() {
    QZK_ASSERT_MSG(false, "0");
    return 0;
}

void GameLogicData::unload() { ScoreSystem::sUnLoad(); }

bool gIsRaceReversed() {
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}
