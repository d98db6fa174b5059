// Fuzzes the readers a race start runs over the engine resource tree: the
// game logic data's kart and track tables, each kart's behaviour, brake,
// suspension and tyre parameters with their curves, its chase camera's
// parameters, shake presets and position curves, the computer drivers'
// table, the engine sound table and each kart's bank in it, the karts' looks and the tracks' sky
// models (their entries and file ids; no archive is open, so no model
// file loads), with the sample title's configuration
// ("Data/GameConfig.xml", in a scratch folder) that some of them read. Input:
// a 32-bit little-endian length n, then n bytes of "main.rdf", then
// "main.raf"; the seed is the sample title's tree, compiled by qzk_rdfc.
//
// A damaged tree may stop the game at one of the assertions its readers
// state for it (a short array's "index<mLength", curves of unequal arrays,
// a kart table of another size...): those stops, listed below, end that
// reader's step and the input goes on with the next. Any other assertion,
// or a sanitizer report, is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "RacingEngine/Car/Behavior/VORCarBehavior.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Car/Parts/BrakeParam.h"
#include "RacingEngine/Car/Parts/SuspensionParam.h"
#include "RacingEngine/Car/Parts/TireParam.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Common/SR_Scatter.h"
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "RacingEngine/Display/SkyBox.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "fuzz/Support/ScratchFolder.h"
#include "fuzz/Support/StatedStops.h"

// The sample title's game configuration (see qzk_fuzz_path).
extern const char* const kFuzzGameConfig;

namespace {

// The stops a damaged tree may cause, as the readers state them.
const char* const kStatedStops[] = {
    "index<mLength",
    "carNum == CAR_NUM",
    "trackNum == TRACK_NUM",
    "mEngineSettings[i][2] >= 0 && mEngineSettings[i][2] < mNumEngineBank",
    "mEngineSettings[i][3] >= 0 && mEngineSettings[i][3] < mNumEngineBank",
    "behavior->getArraySize(MemberName(xName)) == behavior->getArraySize(MemberName(yName))",
    "resource->getArraySize(MemberName(xName)) == resource->getArraySize(MemberName(yName))",
    "mNum > 1",
    "valueArray.size() == 6 && intervalArray.size() == 6 && timesArray.size() == 6 && flagsArray.size() == 6",
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"x\")) && "
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"y\")) && "
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"z\"))",
};

using qzk_fuzz::step;

// The configuration the game reads from its working folder.
void enterTitleFolder() {
    char folder[256];
    if (!qzk_fuzz::scratchPath(folder, sizeof folder, "qzk_fuzz_race_XXXXXX") || mkdtemp(folder) == nullptr)
        std::abort();
    const std::filesystem::path data = std::filesystem::path(folder) / "Data";
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(kFuzzGameConfig, data / "GameConfig.xml");
    std::filesystem::current_path(folder);
    static std::string made = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    });
}

// Every reader of one kart's resource. What a reader fills lives outside
// its step, so that it is freed whether the step ends or stops.
void readKart(const SResource* car, bool player) {
    const SResource* behavior = srChild(car, "behavior");
    step([&] { VORCarBehavior::sInitCommonParameters(behavior); });
    step([&] { CarRenderer::sInitCommonParameters(behavior); });
    if (behavior != nullptr) {
        BrakeParam brake;
        SuspensionParam suspension;
        TireParam tire;
        Scatter scatter;
        step([&] { brake.load(behavior); });
        step([&] { suspension.load(behavior); });
        step([&] { tire.load(behavior); });
        step([&] {
            scatter.load(behavior, "radiuschangecurvex", "radiuschangecurvey");
            fx32 y = 0;
            if (scatter.search(0) >= 0 && scatter.getXType() == Scatter::TYPE_FX32 &&
                scatter.getYType() == Scatter::TYPE_FX32)
                scatter.getY_FF(0, y);
        });
    }
    if (!player) return;
    const SResource* camera = srChild(car, "camera");
    CameraBehavior chase(nullptr, nullptr, nullptr);
    step([&] { chase.init(camera, car); });
    const SResource* common = srChild(camera, "commonparam");
    CameraShakingParam shake;
    for (const char* name : {"zoneshaking", "landingshaking", "spinattackshaking", "boostshaking", "gloryshaking"})
        step([&] { CameraBehavior::loadShakingParam(srChild(common, name), shake); });
    CameraPositionCurve left, right;
    step([&] { CameraBehavior::loadStartLineCameraParam(srChild(camera, "startlineparamleft"), left); });
    step([&] { CameraBehavior::LoadRaceEndCameraParam(srChild(camera, "endraceparam"), left, right); });
}

}  // namespace

namespace qzk {
// The game's assertion, for this fuzzer: a stated stop ends the step.
[[noreturn]] void assertFailed(const char* text, const char* file, unsigned line, const char* function) noexcept {
    qzk_fuzz::stopStep(text, [] {});
    qzk_fuzz::abortAt(text, file, line, function);
}
}  // namespace qzk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qzk_fuzz::setStatedStops(kStatedStops);
    if (size < 4) return 0;
    uint32_t n;
    std::memcpy(&n, data, 4);
    if (n > size - 4) return 0;
    static SResources* resources = [] {
        // The readers' traces go nowhere.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
        enterTitleFolder();
        return new SResources;
    }();
    SResources::sResource = resources;
    if (resources->loadImage(data + 4, static_cast<int32_t>(n), data + 4 + n, static_cast<int32_t>(size - 4 - n))) {
        const SResource* root = resources->getRoot();
        step([] { GameLogicData::sCreate(); });
        GameLogicData* logic = GameLogicData::sm_instance;
        if (logic != nullptr) {
            for (int car = 0; car < CAR_NUM; ++car) readKart(logic->getCarRes(car), car == 0);
            step([&] { logic->loadEngineData(root); });
            for (int car = 0; car < CAR_NUM; ++car)
                for (bool player : {true, false}) step([&] { logic->getEngineBankId(car, Boolean(player)); });
            // The looks: with no archive open every model file is missing,
            // so only what the tree gives (entries, indices, file ids) is read.
            for (int car = 0; car < CAR_NUM; ++car)
                for (bool ai : {false, true}) {
                    CarRenderInfo look;
                    const SCarPart part{car, 0};
                    step([&] { look.load(srChild(root, "cars"), &part, nullptr, Boolean(ai)); });
                }
            for (int track = 0; track < TRACK_NUM; ++track) {
                SkyBox sky;
                step([&] { sky.load(nullptr, track); });
            }
            logic->unloadEngineData();
        }
        step([] { AIConfigure::getInstance(); });
        AIConfigure::release();
        GameLogicData::sDestroyInstance();
    }
    resources->unload();
    SResources::sResource = nullptr;
    return 0;
}
