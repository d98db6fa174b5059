// Fuzzes what a race start reads through the engine resource tree from the
// title's archives: the tree is the input, mounted over the built sample
// title's "Data/main.waf" (so every file id it holds names a real track,
// model, body or picture file), with a GL context. For the input's track:
// the kart and track tables, the heads-up displays of the three word games
// and the plain one (minimap bounds, pictures, sheets, the reel), the
// power-ups' resources (the life ring's and anchor drag's models with their
// textures, the oil slick's, rocket boost's, bubble shield's and scepter's),
// and the race scene's loading (the race's set-up, the track and its sky,
// the karts with their looks, figures and behaviours), then its tear-down.
// Input: one byte (the track, modulo 17), a 32-bit little-endian length n,
// n bytes of "main.rdf", then "main.raf"; the seeds are the sample title's
// tree, compiled by qzk_rdfc, for a few tracks.
//
// A damaged tree may stop the game at one of the assertions its readers
// state for it (listed below): that ends the step, and the input goes on
// with the next. Any other assertion, or a sanitizer report, is a finding.
// QZK_FUZZ_TRACES=1 shows the readers' traces and the stops (with their
// stacks when QZK_FUZZ_STACKS is set); QZK_TITLE_DIR names another title.
#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "General/External/waf/wafexp.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/LifeRingResource.h"
#include "ZogKart/GameObjects/PowerUp/OilSlickResource.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/Hud_JellyFish.h"
#include "ZogKart/UI/Hud_TargetWord.h"
#include "ZogKart/UI/Hud_WordBuilder.h"

#include "fuzz/Support/StatedStops.h"

// The built sample title (see qzk_fuzz_path).
extern const char* const kFuzzTitleDir;

namespace {

// The stops a damaged tree may cause, as the readers state them.
const char* const kStatedStops[] = {
    "index<mLength",
    "carNum == CAR_NUM",
    "trackNum == TRACK_NUM",
    "behavior->getArraySize(MemberName(xName)) == behavior->getArraySize(MemberName(yName))",
    "resource->getArraySize(MemberName(xName)) == resource->getArraySize(MemberName(yName))",
    "mNum > 1",
    "frontLength>radius",
    "backLength>radius",
    // A picture's file id that names no file, or a file that is no picture.
    "fileSize != 0",
    "mCurrentTexture",
    "FileSize != 0",
    "NewTex",
    "valueArray.size() == 6 && intervalArray.size() == 6 && timesArray.size() == 6 && flagsArray.size() == 6",
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"x\")) && "
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"y\")) && "
    "curveParamRes->getArraySize(MemberName(\"time\")) == curveParamRes->getArraySize(MemberName(\"z\"))",
};

using qzk_fuzz::step;

// What stays for the whole run: the GL context, the title's archives and
// the tree the inputs are loaded into.
struct Title {
    VeskOpenGLConfig gl{4, 12};
    waf_archive* ui = nullptr;
    SResources resources;
};

Title* gTitle = nullptr;

// What a display or a power-up loads its pictures into, made anew for each
// reading so that a checked reading makes every record again; its end
// releases them with the shared sprite caches.
struct Pictures {
    TextureAnimator animator;
    TextureManager textures{&animator};
    ~Pictures() {
        textures.releaseAll();
        AnimatedSpriteDataManager::destroy();
        AnimatedModel2DRender::destroy();
    }
};

// A display of one kind the races make, over the input's tree.
template <class Display>
void readDisplay() {
    qzk_fuzz::leakCheckedUnlessStopped([] {
        Pictures pictures;
        Display hud;
        step([&] { hud.init(&pictures.textures); });
        hud.unInit();
    });
}

void readDisplays() {
    readDisplay<HudManager>();
    readDisplay<Hud_TargetWord>();
    readDisplay<Hud_JellyFish>();
    readDisplay<Hud_WordBuilder>();
}

// A power-up's shared resource, loaded and released.
template <class Resource>
void readPowerUp() {
    qzk_fuzz::leakCheckedUnlessStopped([] {
        Pictures pictures;
        Resource resource;
        step([&] { resource.init(&pictures.textures); });
        resource.release();
    });
}

void readPowerUps() {
    readPowerUp<LifeRingResource>();
    readPowerUp<AnchorDragResource>();
    readPowerUp<OilSlickResource>();
    readPowerUp<RocketBoostResource>();
    readPowerUp<BubbleShieldResource>();
    readPowerUp<ScepterResource>();
}

// The race scene's loading of the track and its karts, then its tear-down.
// A stop inside the loading leaves what the stopped kart or track had made
// half-built, as the game, which ends there, leaves it.
void loadRace() {
    qzk_fuzz::leakCheckedUnlessStopped([] {
        Race race;
        Scene scene;
        race.mScene = &scene;
        scene.mRace = &race;
        scene.Initialize();
        // The same draws every time, so that the checked loading runs as the
        // first did.
        std::srand(1);
        Random::sSeed(1);
        Math3D::Random_Seed(1);
        step([&] { scene.load(); });
        scene.Destroy();
        CollisionProcessor::sRelease();
        AnimatedSpriteDataManager::destroy();
        AnimatedModel2DRender::destroy();
    });
}

}  // namespace

namespace qzk {
// The game's assertion, for this fuzzer: a stated stop ends the step.
[[noreturn]] void assertFailed(const char* text, const char* file, unsigned line, const char* function) noexcept {
    std::fflush(stdout);
    qzk_fuzz::stopStep(text, [&] {
        std::printf("%s:%u: stopped at `%s'\n", file, line, text);
        if (std::getenv("QZK_FUZZ_STACKS") != nullptr) __sanitizer_print_stack_trace();
    });
    qzk_fuzz::abortAt(text, file, line, function);
}
}  // namespace qzk

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qzk_fuzz::setStatedStops(kStatedStops);
    // The readers' traces go nowhere unless asked for.
    const char* traces = std::getenv("QZK_FUZZ_TRACES");
    if ((traces == nullptr || std::strcmp(traces, "1") != 0) && std::freopen("/dev/null", "w", stdout) == nullptr)
        std::abort();
    // The built title, or the one QZK_TITLE_DIR names (as for the tests).
    const char* title = std::getenv("QZK_TITLE_DIR");
    if (title == nullptr || *title == '\0') title = kFuzzTitleDir;
    std::error_code ec;
    std::filesystem::current_path(title, ec);
    if (ec) {
        std::fprintf(stderr, "the sample title %s is missing (build the sample_title target): %s\n", title,
                     ec.message().c_str());
        std::abort();
    }
    gTitle = new Title;
    gTitle->ui = waf_archive_open("Data/ui.waf", 0);
    if (!gTitle->gl.IsValid() || gTitle->ui == nullptr || !bool(ArcFileManager::open())) {
        std::fprintf(stderr, "no GL context or the sample title's archives cannot be opened\n");
        std::abort();
    }
    XGUI::SetUIArchive(gTitle->ui);
    GameLogicData::sCreateInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int track = data[0] % TRACK_NUM;
    uint32_t n;
    std::memcpy(&n, data + 1, 4);
    if (n > size - 5) return 0;
    SResources& resources = gTitle->resources;
    SResources::sResource = &resources;
    GameLogicData* logic = GameLogicData::sm_instance;
    if (resources.loadImage(data + 5, static_cast<int32_t>(n), data + 5 + n, static_cast<int32_t>(size - 5 - n))) {
        GLPort::GGLState = GLPort::GLStateBlock(0);
        bool tables = false;
        step([&] { tables = logic->bindTables(); });
        MenuInfo info;
        info.mTrackId = track;
        // The karts are drawn by the C library's generator: the same every input.
        std::srand(1);
        logic->getRaceSettings().init(info);
        readDisplays();
        readPowerUps();
        if (tables) loadRace();
    }
    // The tables point into the tree that goes now.
    GameLogicData::sDestroyInstance();
    GameLogicData::sCreateInstance();
    resources.unload();
    SResources::sResource = nullptr;
    return 0;
}
