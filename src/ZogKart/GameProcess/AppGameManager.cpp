// The game manager's start-up, frame step, drawing and tear-down.
#include "ZogKart/GameProcess/AppGameManager.h"

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Debug/Assert.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

const fx32 kLongestStep = 2048;  // 0.5 s
const fx32 kLongStepReplacement = 410;  // 0.1 s
const fx32 kFpsWindow = 2048;  // 0.5 s
const char kSoundProject[] = "Data/Sound/QuorinZogKart.soundproject";

// A saved volume option (0..10) as a volume: option / 10 in 20.12, rounded.
Fixed optionVolume(int option) {
    if (option < 0) option = 0;
    if (option > 10) option = 10;
    return Fixed(static_cast<float>(option) / 10.0f);
}

}  // namespace

GameManager* GetTheGM() { return Singleton<AppGameManager, Tag_Singleton_Manual>::instance(); }

AppGameManager::AppGameManager() = default;

AppGameManager::~AppGameManager() {
    deleteStates();
    destroyAudio();
}

// The main menu slot holds a plain state until the main menu exists; it is
// launched and becomes current at the first update.
void AppGameManager::Initialize() {
    initializeAudio();
    states[SLOT_MAIN_MENU] = new GameState;
    mTitleExitReason = 1;
    mActivityExitReason = 1;
    LaunchGameState(states[SLOT_MAIN_MENU]);
    ShowFPS(1);
}

void AppGameManager::Destroy() {
    GameManager::Destroy();
    deleteStates();
    destroyAudio();
}

void AppGameManager::initializeAudio() {
    destroyAudio();
    mAudioDevice = CasporeAudioDevice::sCreate();
    QZK_ASSERT(mAudioDevice != 0);
    mAudioDevice->Initialize(kSoundProject);
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_Music, Fixed(1));
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_SFX, Fixed(1));
    mAudioDevice->SetGlobalVolumeModifierByAudioUsage(EAU_Voice, Fixed(1));
}

void AppGameManager::destroyAudio() {
    if (mAudioDevice == nullptr) return;
    Singleton<VoiceOver, Tag_Singleton_Manual>::destroy();
    AudioDevice::sDestroy();
    mAudioDevice = nullptr;
}

AudioDevice& AppGameManager::GetAudioDevice() const {
    QZK_ASSERT(mAudioDevice);
    return *mAudioDevice;
}

void AppGameManager::SetVolumesFromOptions(int musicOption, int effectsOption) {
    GetAudioDevice().SetGlobalVolumeModifierByAudioUsage(EAU_Music, optionVolume(musicOption));
    GetAudioDevice().SetGlobalVolumeModifierByAudioUsage(EAU_SFX, optionVolume(effectsOption));
}

void AppGameManager::deleteStates() {
    for (GameState*& s : states) {
        delete s;
        s = nullptr;
    }
}

GameState* AppGameManager::GetState(int slot) const {
    return (slot >= 0 && slot < STATE_SLOT_COUNT) ? states[slot] : nullptr;
}

void AppGameManager::ShowFPS(int on) {
    if (on == showFps) return;
    if (on != 0) {
        fpsFrames = 0;
        fpsTime = 0;
        fps = 0.0f;
    }
    showFps = on;
}

// Frames per second over windows of at least 0.5 s; time counts also while
// paused, frames only while running.
void AppGameManager::countFrame(const Fixed& step) {
    if (!showFps) return;
    fpsTime = (Fixed::fromRaw(fpsTime) + step).raw();  // wraps, as every fx32 sum
    if (!paused) ++fpsFrames;
    if (fpsTime >= kFpsWindow) {
        int64_t rate = (static_cast<int64_t>(fpsFrames) << 24) / fpsTime;
        fps = static_cast<float>(rate) / 4096.0f;
        fpsFrames = 0;
        fpsTime = 0;
    }
}

bool AppGameManager::Update(const Fixed& step) {
    countFrame(step);
    if (!paused) {
        Fixed s = step.raw() > kLongestStep ? Fixed::fromRaw(kLongStepReplacement) : step;
        if (mAudioDevice != nullptr) {
            mAudioDevice->update(s);
            Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(s);
        }
        GameManager::Update(s);
    }
    return true;
}

void AppGameManager::Render() { GameManager::Render(); }

bool AppGameManager::InputMsgHandler(const InputMessage& msg) { return GameManager::InputMsgHandler(msg); }
