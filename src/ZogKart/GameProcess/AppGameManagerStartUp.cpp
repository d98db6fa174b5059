// The game manager's start-up: every service of the game in one ordered
// list, ending with the first state launched for the first update.
#include <GLES/gl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Base/Sys.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/wafexp.h"
#include "General/InputSystem/InputManager.h"
#include "General/MessageService/MessageService.h"
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/RenderModule.h"
#include "General/TypeInfo/ScriptManager.h"
#include "General/TypeInfo/TypeInfo.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/FileSystem.h"
#include "RacingEngine/Car/Controller/CarControllerHook.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarRender/CarRenderHook.h"
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnLogging.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/ArtViewerState/ArtViewState.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperState.h"
#include "ZogKart/GameProcess/GameFontTable.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/PVSComputerScene.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/Race/RaceDisplays.h"
#include "ZogKart/Race/RaceWordGames.h"

namespace {

const char kSoundProject[] = "Data/Sound/QuorinZogKart.soundproject";
const char kParticleScript[] = "Data/Particle/particles/particles.particle";
// The largest particle script read: 1 MiB, hundreds of times the size of a
// title's every effect; a larger one is refused unread.
const uint64_t kLargestParticleScript = uint64_t{1} << 20;
const char kDeveloperMarker[] = "tremlis";

// A title archive; one that does not open is named at once, before whatever
// needs it stops the game or runs on without it.
waf_archive* openArchive(const char* path) {
    waf_archive* archive = waf_archive_open(path, 0);
    if (archive == nullptr) ReportWhyArchiveDidNotOpen(path);
    return archive;
}

}  // namespace

// The start-up's one ordered list: every service of the game and every
// step between them, in the order they come up. The tear-down
// (AppGameManagerTearDown.cpp) has its own list; docs/architecture.md shows
// both.
const AppGameManager::LifeStep AppGameManager::kStartUp[] = {
    {"random generator", &AppGameManager::seedRandom},
    {"error handler", &AppGameManager::startErrorHandler},
    {"script manager, type registry, input manager", &AppGameManager::startCoreServices},
    {"render modules", &AppGameManager::startRenderModules},
    {"archives", &AppGameManager::openArchives},
    {"learning log, content packs", &AppGameManager::startLogging},
    {"resource tree, engine data, game logic data", &AppGameManager::startEngineData},
    {"audio device", &AppGameManager::startAudio},
    {"fonts", &AppGameManager::startFonts},
    {"message service", &AppGameManager::startMessages},
    {"drivers", &AppGameManager::preloadDrivers},
    {"player profile", &AppGameManager::startProfile},
    {"curriculum manager", &AppGameManager::startCurriculum},
    {"loading animation, loading settings", &AppGameManager::startLoadingScreen},
    {"game states", &AppGameManager::createStates},
    {"first state", &AppGameManager::launchFirstState},
    {"title start", &AppGameManager::startTitleLog},
    {"alpha test, frame-rate counter", &AppGameManager::startDrawing},
    {"particle system manager", &AppGameManager::startParticles},
    {"saved options", &AppGameManager::applySavedOptions},
};

void AppGameManager::Initialize() {
    for (const LifeStep& step : kStartUp) (this->*step.run)();
}

void AppGameManager::seedRandom() {
    float now = sys::getGlobalTime();
    unsigned seed;
    std::memcpy(&seed, &now, sizeof seed);
    std::srand(seed);
}

void AppGameManager::startErrorHandler() { registerErrorFunc(BreakErrorHandle); }

// The function-local singletons: the script manager, the type registry's
// numbering (its first use numbers the registry) and the input manager.
void AppGameManager::startCoreServices() {
    InitGlobalScriptFunctions();
    TypeInfoInit::instance();
    InputManager::instance();
}

namespace {
// The racing engine's loaders advance the loading screen through this.
void trackLoadingUpdate() {
    if (Singleton<AppGameManager, Tag_Singleton_Manual>::exists())
        Singleton<AppGameManager, Tag_Singleton_Manual>::instance()->LoadingUpdate();
}
// The race flows show and finish the loading screen through these.
void raceLoadingStart(int type) {
    if (Singleton<AppGameManager, Tag_Singleton_Manual>::exists())
        Singleton<AppGameManager, Tag_Singleton_Manual>::instance()->LoadingStart(type);
}
void raceLoadingFinish() {
    if (Singleton<AppGameManager, Tag_Singleton_Manual>::exists())
        Singleton<AppGameManager, Tag_Singleton_Manual>::instance()->LoadingFinish();
}
}  // namespace

void AppGameManager::startRenderModules() { LoadAllRenderModule(); }

// The title's archives, with the loading hooks the engine's loaders call.
void AppGameManager::openArchives() {
    pvsArchive = openArchive("Data/pvs.waf");
    PVS::SetVisibilityArchive(pvsArchive);
    LoadingHook::SetLoadingUpdate(&trackLoadingUpdate);
    LoadingHook::SetLoadingStartFinish(&raceLoadingStart, &raceLoadingFinish);
    fontsArchive = openArchive("Data/fonts.waf");
    uiArchive = openArchive(XGUI::kUIArchivePath);
    splashArchive = openArchive("Data/splash.waf");
    miscArchive = openArchive(kMiscArchivePath);
    XGUI::SetUIArchive(uiArchive);
}

// The learning log and the content packs, registered with the game's parts
// together with the archives they read.
void AppGameManager::startLogging() {
    logging = new WnLogging;
    micromod = new WnMicroMod;
    GameServices& services = GetGameServices();
    services.logging = logging;
    services.logAchievement = LogAchievement;
    services.microMod = micromod;
    services.miscArchive = miscArchive;
    services.splashArchive = splashArchive;
}

void AppGameManager::startEngineData() {
    // The engine data's own readers leave their data empty without a word
    // when the archive is missing; the start-up names it first.
    waf_archive_close(openArchive("Data/main.waf"));
    SResources::sCreate();
    ArcFileManager::open();
    GameLogicData::sCreate();
}

void AppGameManager::startMessages() { InitializeMessageSystem(); }

void AppGameManager::preloadDrivers() { CarDriver::preLoad(); }

void AppGameManager::startProfile() {
    profile = new PlayerProfile;
    GetGameServices().playerProfile = profile;
    profile->load();
}

void AppGameManager::startCurriculum() { CurriculumManager::sStartUp(); }

// The loading screen's animation and settings, made ready for the loads
// that show the screen (the race set-up, the driving school, the developer
// scenes). Start-up itself shows nothing: no picture, no tip, no wait.
void AppGameManager::startLoadingScreen() {
    startLoadingAnimation();
    QZK_ASSERT_MSG(LoadingLoadConfig(), "!!! \"Load loading config file failed.\"");
}

void AppGameManager::launchFirstState() {
    _PVSCalcArgument = -1;
    mTitleExitReason = 1;
    mActivityExitReason = 1;
    LaunchGameState(Platform::FileSystem::exists(kDeveloperMarker) ? states[SLOT_DEVELOPER] : states[SLOT_MAIN_MENU]);
}

void AppGameManager::startTitleLog() { logging->logTitleStart(); }

void AppGameManager::startDrawing() {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.01f);
    ShowFPS(1);
}

void AppGameManager::startAudio() {
    destroyAudio();
    CasporeAudioDevice::sCreate();
    mAudioDevice = AudioDevice::sInstance();
    QZK_ASSERT(mAudioDevice != 0);
    mAudioDevice->Initialize(kSoundProject);
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_Voice, Fixed::fromRaw(4096));
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_Music, Fixed::fromRaw(4096));
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_SFX, Fixed::fromRaw(4096));
}

void AppGameManager::startFonts() { XFontManager::instance()->initialize(fontsArchive, kGameFontTable, kGameFontRows); }

void AppGameManager::createStates() {
    // The karts' display parts and controllers, before any state can make a
    // kart.
    CarRenderHook::Register();
    ChaseCameraHook::Register();
    CarControllerHook::Register();
    states[SLOT_MAIN_GAME] = new MainGameState;
    states[SLOT_ART_VIEW] = new ArtViewState;
    states[SLOT_MAIN_MENU] = new MainMenuState;
    states[SLOT_DEVELOPER] = new DeveloperState;
    states[SLOT_GARAGE_ROUND] = new RovadararState;
    states[SLOT_TUTORIAL] = new TutorialGameState;
    GameStateSlots::Register(states, STATE_SLOT_COUNT, this);
    FrontEndReturn::Register(&stateExits);
    KartGameServices::Register(&kartServices);
    WordGameTrackObjects::Register();
    PowerUps::Register();
    RaceDisplays::Register();
    RaceWordGames::Register();
}

// A missing script file is skipped, and anything else in its place is
// named and skipped.
void AppGameManager::startParticles() {
    Ogre::ParticleSystemManager* particles = Ogre::ParticleSystemManager::create();
    std::vector<unsigned char> script;
    Platform::FileSystem::ReadResult read;
    if (Platform::FileSystem::readRegular(kParticleScript, kLargestParticleScript, script, read)) {
        Ogre::DataStream* stream =
            new Ogre::MemoryDataStream(script.data(), static_cast<uint32_t>(script.size()), false, true);
        particles->parseScript(stream);
        delete stream;
    } else if (read.outcome != Platform::FileSystem::Outcome::Missing) {
        TRACE("[Particle] %s cannot be read: %s.", kParticleScript, read.why.c_str());
    }
}

// Play time and the music and effects volumes from the save's statistics.
void AppGameManager::applySavedOptions() {
    PlayerStatistic* statistics = profile->getRecord<PlayerStatistic>();
    playTime = statistics->item<int32_t>(PlayerStatistic::PLAY_TIME);
    SetVolumesFromOptions(statistics->item<int32_t>(PlayerStatistic::MUSIC_VOLUME)->value(),
                          statistics->item<int32_t>(PlayerStatistic::SFX_VOLUME)->value());
}
