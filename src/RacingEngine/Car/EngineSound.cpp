// EngineSound: the cue table by car id and the idle / accelerating switch.
#include "RacingEngine/Car/EngineSound.h"

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"

namespace {
// One row per car id, in the order the constructor indexes them.
struct EngineCues {
    const char* idle;
    const char* acc;
    const char* dec;
};

const EngineCues ENGINE_SOUND_CUE_NAME[EngineSound::kCarCount] = {
    {"kart02_engine_idle", "kart02_engine_acc", "kart02_engine_dec"},
    {"kart05_engine_idle", "kart05_engine_acc", "kart05_engine_dec"},
    {"kart08_engine_idle", "kart08_engine_acc", "kart08_engine_dec"},
    {"kart03_engine_idle", "kart03_engine_acc", "kart03_engine_dec"},
    {"kart07_engine_idle", "kart07_engine_acc", "kart07_engine_dec"},
    {"engine_idle", "engine_acc", "engine_dec"},
    {"kart04_engine_idle", "kart04_engine_acc", "kart04_engine_dec"},
};

// Null when no audio device exists; every cue method then returns without playing or stopping
// anything.
AudioDevice* device() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }
}  // namespace

EngineSound::EngineSound(const Car* kart) : mKart(kart) {
    // A null kart or an id outside the table leaves all names empty. An empty mIdle then keeps
    // UpdateIdle and Stop from acting, so the state never leaves idle.
    const int id = kart != nullptr ? static_cast<int>(kart->mCarId) : -1;
    if (id < 0 || id >= kCarCount) return;
    mIdle = ENGINE_SOUND_CUE_NAME[id].idle;
    mAcc = ENGINE_SOUND_CUE_NAME[id].acc;
    mDec = ENGINE_SOUND_CUE_NAME[id].dec;
}

bool EngineSound::acceleratorDown() {
    const uint32_t held = InputManager::instance()->getGamePad().getCurrent();
    // A held with either shoulder button counts as released: A + L reads as no accelerator.
    return (held & BUTTON_A) != 0 && (held & (BUTTON_SHOULDER_L | BUTTON_SHOULDER_R)) == 0;
}

void EngineSound::Update() {
    if (mStopped) return;
    if (mState == STATE_IDLE) UpdateIdle();
    else if (mState == STATE_ACCELERATING) UpdateAcc();
}

void EngineSound::UpdateIdle() {
    AudioDevice* audio = device();
    if (audio == nullptr || mIdle.empty()) return;
    // Idle restarts only once the run-down has finished, so the two never overlap.
    if (!audio->IsSoundCuePlaying(mIdle) && !audio->IsSoundCuePlaying(mDec)) audio->PlaySoundCue(mIdle);
    if (!acceleratorDown()) return;
    mState = STATE_ACCELERATING;
    audio->PlaySoundCue(mAcc);
    audio->StopSoundCueImmediately(mIdle);
    audio->StopSoundCueImmediately(mDec);
}

void EngineSound::UpdateAcc() {
    AudioDevice* audio = device();
    if (audio == nullptr || acceleratorDown()) return;
    // The run-down plays after release; UpdateIdle waits for it to end before idle starts again.
    audio->PlaySoundCue(mDec);
    audio->StopSoundCueImmediately(mAcc);
    mState = STATE_IDLE;
}

void EngineSound::Stop() {
    AudioDevice* audio = device();
    if (audio != nullptr && !mIdle.empty())
        for (const std::string* cue : {&mIdle, &mAcc, &mDec}) audio->StopSoundCueImmediately(*cue);
    // mStopped is set even without a device or names, so Update is held until Resume.
    mStopped = True;
}
