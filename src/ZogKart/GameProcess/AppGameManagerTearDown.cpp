// The game manager's tear-down: every service in its fixed order, with the
// save file written before the profile goes and the title's exit logged last.
#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Base/StringID.h"
#include "General/External/waf/wafexp.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/RenderSystem/GLTextureManager.h"
#include "General/RenderSystem/RenderModule.h"
#include "General/RenderSystem/RunTimePVS.h"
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

void AppGameManager::Destroy() {
    GameManager::Destroy();
    GameServices& services = GetGameServices();
    delete micromod;
    micromod = nullptr;
    services.microMod = nullptr;
    delete mLoadingAnimPlayer;
    mLoadingAnimPlayer = nullptr;
    delete mLoadingAnim;
    mLoadingAnim = nullptr;
    DestroyMessageSystem();
    deleteStates();
    Singleton<VoiceOver, Tag_Singleton_Manual>::destroy();
    if (mAudioDevice != nullptr) AudioDevice::sDestroy();
    mAudioDevice = nullptr;
    Singleton<CurriculumManager, Tag_Singleton_Manual>::destroy();
    Singleton<Ogre::ParticleSystemManager, Tag_Singleton_Manual>::destroy();
    // The badge popup's page holds pictures and fonts of the render modules:
    // it goes while they still exist (afterwards its pictures would be
    // released through a new, empty texture manager, reading freed ones).
    Singleton<BadgeManager, Tag_Singleton_Manual>::destroy();
    ReleaseAllRenderModule();
    StringID::Destroy();
    GameLogicData::sDestroyInstance();
    ArcFileManager::close();
    if (SResources::sResource != nullptr) SResources::sDestroy();
    playTime = nullptr;
    if (profile != nullptr) profile->save();
    delete profile;
    profile = nullptr;
    services.playerProfile = nullptr;
    PVS::SetVisibilityArchive(nullptr);
    LoadingHook::SetLoadingUpdate(nullptr);
    LoadingHook::SetLoadingStartFinish(nullptr, nullptr);
    closeArchive(pvsArchive);
    closeArchive(fontsArchive);
    XGUI::SetUIArchive(nullptr);
    closeArchive(uiArchive);
    closeArchive(splashArchive);
    closeArchive(miscArchive);
    services.miscArchive = nullptr;
    services.splashArchive = nullptr;
    Singleton<GLTextureManager, Tag_Singleton_Manual>::destroy();
    if (logging != nullptr) logging->logTitleExit(static_cast<TitleExitReason>(mTitleExitReason));
    delete logging;
    logging = nullptr;
    services.logging = nullptr;
    services.logAchievement = nullptr;
}
