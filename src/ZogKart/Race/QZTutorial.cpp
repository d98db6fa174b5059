// The tutorial race base: one kart, filtered track objects, no finish.
#include "ZogKart/Race/QZTutorial.h"

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "ZogKart/GameObjects/VoiceOver.h"

namespace {

VoiceOver* voice() { return Singleton<VoiceOver, Tag_Singleton_Manual>::instance(); }

}  // namespace

QZTutorial::QZTutorial() : QZRace(RT_TUTORIAL) {}

// mCarNum is set to one only after the base set-up, overwriting any count it left, so loadCars
// loads the player's kart alone.
Boolean QZTutorial::init(Scene* scene, TextureManager* textureManager) {
    const Boolean result = Race::init(scene, textureManager);
    mCarNum = 1;
    return result;
}

// The filter is installed before the base loads, so each track object built then goes through
// filter, which rejects every type.
Boolean QZTutorial::loadCars(CarDriverInfo::DriverType driver, const SCarPart* parts) {
    mTrackObjectManager.setFilter(this);
    return MultiPlayerRace::loadCars(driver, parts);
}

// Clears the over flag on every check, so the race runs until the lesson changes state.
void QZTutorial::CheckRaceFinish() { mRaceOver = False; }

void QZTutorial::startRace() { NotifyRaceReadyStageBegin(); }

bool QZTutorial::filter(ETrackObjectType) { return false; }

void QZTutorial::notifyTutorialFinish() {}

// Returns 0 without a device or while another sequence plays; lessonSequenceEnded treats 0 as
// ended, so a lesson waiting on it moves on at once. startDelay is taken as a raw fixed-point
// value.
int QZTutorial::playLessonSequence(std::initializer_list<const char*> cues, fx32 startDelay) {
    if (!AudioDevice::sExists()) return 0;
    VoiceOver* v = voice();
    // The player drops a sequence offered while another plays: it counts
    // as ended at once.
    if (v->hasCurrentSequence()) return 0;
    auto* sequence = new PlaySequence(Fixed::fromRaw(startDelay));
    for (const char* cue : cues) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    return v->playVoiceSequence(sequence);
}

bool QZTutorial::lessonSequenceEnded(int id) {
    return id == 0 || !AudioDevice::sExists() || !AudioDevice::sInstance()->isSequencePlaying(id);
}

void QZTutorial::say(const char* cue) {
    if (AudioDevice::sExists()) voice()->playVoice(cue);
}

// Plays the cue only when that same cue is not already playing, so calling it every frame does not
// restart it.
void QZTutorial::sayUnlessPlaying(const char* cue) {
    if (AudioDevice::sExists() && !voice()->isVoicePlaying(cue)) voice()->playVoice(cue);
}

bool QZTutorial::cuePlaying(const char* cue) { return AudioDevice::sExists() && voice()->isVoicePlaying(cue); }

bool QZTutorial::voicePlaying() { return AudioDevice::sExists() && voice()->isVoicePlaying(); }

// Only a VORPlayerCarController is switched; with no player kart or another controller nothing
// changes, and controlsOn answers false.
void QZTutorial::setControlsOn(bool on) {
    auto* controller =
        mPlayerCar != nullptr ? dynamic_cast<VORPlayerCarController*>(mPlayerCar->getController()) : nullptr;
    if (controller != nullptr) controller->mInputEnabled = on ? 1 : 0;
}

bool QZTutorial::controlsOn() const {
    const auto* controller =
        mPlayerCar != nullptr ? dynamic_cast<VORPlayerCarController*>(mPlayerCar->getController()) : nullptr;
    return controller != nullptr && controller->mInputEnabled != 0;
}

bool QZTutorial::held(uint32_t keys) { return (InputManager::instance()->getGamePad().getCurrent() & keys) != 0; }

bool QZTutorial::released(uint32_t keys) { return (InputManager::instance()->getGamePad().getReleased() & keys) != 0; }
