// The game manager's tear-down: every service in one ordered list, with the
// save file written before the profile goes and the title's exit logged last.
#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Base/StringID.h"
#include "General/External/waf/wafexp.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/RenderSystem/RenderModule.h"
#include "General/XGUI/UIArchive.h"
#include "RacingEngine/Common/LoadingHook.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/AnimPlayer.h"
#include "ZogKart/GameProcess/AppGameManager.h"

namespace {
void closeArchive(waf_archive*& archive) {
    if (archive != nullptr) waf_archive_close(archive);
    archive = nullptr;
}
}  // namespace

// The tear-down's one ordered list. It is not the start-up's list walked
// backwards: the states go before the services they use (the messages they
// publish, the particle systems they own), the save is written once the
// curriculum and the engine data are gone, and the title's exit is logged
// last, after every activity exit.
const AppGameManager::LifeStep AppGameManager::kTearDown[] = {
    {"current state", &AppGameManager::exitCurrentState},
    {"content packs, loading animation", &AppGameManager::stopMicroModAndLoadingAnimation},
    {"message service", &AppGameManager::stopMessages},
    {"game states", &AppGameManager::deleteStates},
    {"voice-over, audio device", &AppGameManager::stopAudio},
    {"curriculum manager", &AppGameManager::stopCurriculum},
    {"particle system manager", &AppGameManager::stopParticles},
    {"badge manager", &AppGameManager::stopBadges},
    {"render modules, names", &AppGameManager::stopRenderModules},
    {"game logic data, engine data, resource tree", &AppGameManager::stopEngineData},
    {"player profile", &AppGameManager::saveProfile},
    {"archives", &AppGameManager::closeArchives},
    {"texture manager", &AppGameManager::stopTextures},
    {"learning log", &AppGameManager::stopLogging},
};

void AppGameManager::Destroy() {
    for (const LifeStep& step : kTearDown) (this->*step.run)();
}

void AppGameManager::exitCurrentState() { GameManager::Destroy(); }

void AppGameManager::stopMicroModAndLoadingAnimation() {
    delete micromod;
    micromod = nullptr;
    GetGameServices().microMod = nullptr;
    delete mLoadingAnimPlayer;
    mLoadingAnimPlayer = nullptr;
    delete mLoadingAnim;
    mLoadingAnim = nullptr;
}

void AppGameManager::stopMessages() { DestroyMessageSystem(); }

void AppGameManager::stopAudio() {
    Singleton<VoiceOver, Tag_Singleton_Manual>::destroy();
    if (mAudioDevice != nullptr) AudioDevice::sDestroy();
    mAudioDevice = nullptr;
}

void AppGameManager::stopCurriculum() { Singleton<CurriculumManager, Tag_Singleton_Manual>::destroy(); }

void AppGameManager::stopParticles() { Singleton<Ogre::ParticleSystemManager, Tag_Singleton_Manual>::destroy(); }

// The badge popup's page holds pictures and fonts of the render modules: it
// goes while they still exist (afterwards its pictures would be released
// through a new, empty texture manager, reading freed ones).
void AppGameManager::stopBadges() { Singleton<BadgeManager, Tag_Singleton_Manual>::destroy(); }

void AppGameManager::stopRenderModules() {
    ReleaseAllRenderModule();
    StringID::Destroy();
}

void AppGameManager::stopEngineData() {
    GameLogicData::sDestroy();
    ArcFileManager::close();
    if (SResources::sResource != nullptr) SResources::sDestroy();
}

// The save file is written before the profile goes.
void AppGameManager::saveProfile() {
    playTime = nullptr;
    if (profile != nullptr) profile->save();
    delete profile;
    profile = nullptr;
    GetGameServices().playerProfile = nullptr;
}

void AppGameManager::closeArchives() {
    PVS::SetVisibilityArchive(nullptr);
    LoadingHook::SetLoadingUpdate(nullptr);
    LoadingHook::SetLoadingStartFinish(nullptr, nullptr);
    closeArchive(pvsArchive);
    closeArchive(fontsArchive);
    XGUI::SetUIArchive(nullptr);
    closeArchive(uiArchive);
    closeArchive(splashArchive);
    closeArchive(miscArchive);
    GameServices& services = GetGameServices();
    services.miscArchive = nullptr;
    services.splashArchive = nullptr;
}

void AppGameManager::stopTextures() { Singleton<GLTextureManager, Tag_Singleton_Manual>::destroy(); }

void AppGameManager::stopLogging() {
    if (logging != nullptr) logging->logTitleExit(static_cast<TitleExitReason>(mTitleExitReason));
    delete logging;
    logging = nullptr;
    GameServices& services = GetGameServices();
    services.logging = nullptr;
    services.logAchievement = nullptr;
}
