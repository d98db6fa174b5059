// The game manager's frame step, drawing, debugging keys and small services.
#include "ZogKart/GameProcess/AppGameManager.h"

#include <GLES/gl.h>

#include <climits>
#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Base/ScreenSize.h"
#include "General/Base/Singleton.h"
#include "General/Base/TimeText.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Assert.h"
#include "General/MessageService/MessagePublisherBase.h"
#include "General/MessageService/MessageService.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/TypeInfo/ScriptManager.h"
#include "RacingEngine/Car/Controller/CarControllerHook.h"
#include "RacingEngine/Display/CarRender/CarRenderHook.h"
#include "RacingEngine/Display/ChaseCamera/ChaseCameraHook.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatisticItem.h"
#include "ZogKart/GameObjects/PlayerProfile/VolumeOption.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "ZogKart/Race/RaceDisplays.h"
#include "ZogKart/Race/RaceWordGames.h"

namespace {

const fx32 kLongestStep = 2048;         // 0.5 s
const fx32 kLongStepReplacement = 410;  // 0.1 s
const fx32 kFpsWindow = 2048;           // 0.5 s
const unsigned kPauseKey = 0x100;
const unsigned kHintKey = 0x200;

typedef Singleton<AppGameManager, Tag_Singleton_Manual> GameManagerSingleton;

}  // namespace

GameManager* GetTheGM() { return GameManagerSingleton::instance(); }

GameState* GetMainGameState() {
    AppGameManager* gm = GameManagerSingleton::instance();
    // Slots are scanned upward from 0, so the lowest slot holding a main game state wins. With the
    // states made by createStates that is slot 2.
    for (int slot = 0; slot < AppGameManager::STATE_SLOT_COUNT; ++slot)
        if (dynamic_cast<MainGameState*>(gm->GetState(slot)) != nullptr) return gm->GetState(slot);
    return nullptr;
}

bool IsInMainGameState() {
    GameManagerSingleton::instance();
    return false;
}

GameState* GetMainMenuState() { return nullptr; }

XBaseGameWorld* GetCurrentWorld() { return nullptr; }

XBaseGameWorld* GetWorld() { return nullptr; }

XBaseGameWorld* FindGameWorld() { return nullptr; }

bool GotoMainMenu() { return false; }

bool IsInMainMenuState() { return false; }

// Nothing sets the break flag, so a report that asks to recover is refused
// and the program stops; with the flag set the report would be accepted.
bool BreakErrorHandle(const char*) {
    return GameManagerSingleton::exists() && GameManagerSingleton::instance()->breakFlag != 0;
}

std::string TimeStringFromFx32(int32_t t) {
    // FormatTime writes into a buffer of kTimeTextSize bytes, and the array becomes a std::string
    // on return.
    char text[kTimeTextSize];
    FormatTime(t, TimeLayout::HOURS_MINUTES_SECONDS, text, sizeof text);
    return text;
}

// The services' exit-reason pointer targets this manager's own field, so other parts of the game
// set the reason through it.
AppGameManager::AppGameManager() { GetGameServices().activityExitReason = &mActivityExitReason; }

AppGameManager::~AppGameManager() {
    // The pointer is cleared only while it still points here, so one set by another manager is
    // kept. The states go before the audio.
    if (GetGameServices().activityExitReason == &mActivityExitReason) GetGameServices().activityExitReason = nullptr;
    deleteStates();
    destroyAudio();
}

GameState* AppGameManager::GetState(int slot) const {
    return (slot >= 0 && slot < STATE_SLOT_COUNT) ? states[slot] : nullptr;
}

void AppGameManager::deleteStates() {
    // The registrations made by createStates are withdrawn before the states are deleted, and the
    // car hooks are withdrawn only after the states are gone.
    RaceDisplays::Withdraw();
    RaceWordGames::Withdraw();
    PowerUps::Withdraw();
    WordGameTrackObjects::Withdraw();
    KartGameServices::Withdraw(&kartServices);
    FrontEndReturn::Withdraw(&stateExits);
    GameStateSlots::Withdraw(states);
    // Every slot is deleted and nulled, the empty ones included (delete on null does nothing), so
    // a later call finds nothing left to delete.
    for (GameState*& s : states) {
        delete s;
        s = nullptr;
    }
    CarControllerHook::Withdraw();
    ChaseCameraHook::Withdraw();
    CarRenderHook::Withdraw();
}

void AppGameManager::destroyAudio() {
    // With no device there is nothing to destroy, so startAudio can call this before making one,
    // and the destructor can call it after tear-down.
    if (mAudioDevice == nullptr) return;
    // The VoiceOver singleton goes first, before the device it calls into.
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

int AppGameManager::GetCurrentStateType(GameState** state) {
    // Only a main game state counts, and 2 is SLOT_MAIN_GAME's number. Any other current state
    // gives null and -1.
    GameState* current = dynamic_cast<MainGameState*>(GetCurrentState());
    if (state != nullptr) *state = current;
    return current != nullptr ? 2 : -1;
}

bool AppGameManager::InitializeMessageSystem() {
    // Any existing publishers and service are torn down first, so a second call starts again from
    // a fresh service.
    DestroyMessageSystem();
    Singleton<MessageService, Tag_Singleton_Manual>::create();
    return true;
}

bool AppGameManager::DestroyMessageSystem() {
    for (MessagePublisherBase* publisher : publishers) {
        // Each publisher is taken out of the service by its message type id before it is deleted.
        Singleton<MessageService, Tag_Singleton_Manual>::instance()->removePublisher(publisher->getMessageTypeID());
        delete publisher;
    }
    publishers.clear();
    Singleton<MessageService, Tag_Singleton_Manual>::destroy();
    return true;
}

void AppGameManager::InitGlobalScriptFunctions() { EnsureScriptManager(); }

void AppGameManager::ShowFPS(int on) {
    // Passing the current value returns early, so repeated ShowFPS(1) calls do not restart the
    // window. Turning the counter off keeps the last rate.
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
    fpsTime = (Fixed::fromRaw(fpsTime) + step).raw();
    if (!paused) ++fpsFrames;
    if (fpsTime >= kFpsWindow) {
        // Shifting by 24 and dividing by 4096 gives frames*4096/fpsTime, the frames per second.
        // The 64-bit type keeps frames<<24 from overflowing past 127 frames. For example, 30
        // frames over raw 2048 give 245760, which becomes 60.0.
        int64_t rate = (static_cast<int64_t>(fpsFrames) << 24) / fpsTime;
        fps = static_cast<float>(rate) / 4096.0f;
        fpsFrames = 0;
        fpsTime = 0;
    }
}

// The total stays at the largest fx32 value instead of wrapping negative
// (about 145 hours of play).
void AppGameManager::addPlayTime(const Fixed& step) {
    if (playTime == nullptr) return;
    // The sum is taken in 64 bits so it can be compared with the int32 limits before narrowing.
    // The step passes through float before becoming fx32 again.
    int64_t sum = static_cast<int64_t>(playTime->value()) + Fixed(step.toFloat()).raw();
    playTime->value() = static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
}

bool AppGameManager::Update(const Fixed& step) {
    countFrame(step);
    if (!paused) {
        // The check is strictly greater, so a step of exactly 0.5 s passes unchanged. A 0.8 s step
        // (raw 3277) runs as raw 410. The device is updated before VoiceOver, which needs the
        // device's state for the frame.
        Fixed s = step.raw() > kLongestStep ? Fixed::fromRaw(kLongStepReplacement) : step;
        if (mAudioDevice != nullptr) mAudioDevice->update(s);
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(s);
        GameManager::Update(s);
        addPlayTime(s);
    }
    // Badges get the unclamped step and keep running while paused.
    Singleton<BadgeManager, Tag_Singleton_Manual>::instance()->update(step);
    return true;
}

void AppGameManager::Render() {
    // With the break flag set, the screen is cleared to opaque black before the base draws.
    if (breakFlag) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    GameManager::Render();
    // The counter's font batch over the whole screen; the measured rate is
    // not drawn in it, so its text is not formatted.
    if (showFps && XFontManager::exists()) {
        XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
        XFontManager::end();
    }
    // Badges are drawn after the base, so they sit over the frame.
    Singleton<BadgeManager, Tag_Singleton_Manual>::instance()->render();
}

bool AppGameManager::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == 1 && msg.keys == kPauseKey) {
        // The pause key goes straight to a current main menu state, and the message still reaches
        // the base handler afterwards.
        if (auto* menu = dynamic_cast<MainMenuState*>(GetCurrentState())) menu->InputMsgHandler(msg);
    }
    if (msg.type == 1 && msg.keys == kHintKey) {
        // The hint key prints the profile's play time, using 0 when no play-time statistic has
        // been found yet.
        std::printf("Total Play Time: %s\n", TimeStringFromFx32(playTime != nullptr ? playTime->value() : 0).c_str());
    }
    return GameManager::InputMsgHandler(msg);
}
