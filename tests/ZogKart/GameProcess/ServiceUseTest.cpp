// Every service of the game that its owner creates: a use before the
// creation stops the program naming the type, and the services that a
// first use makes stop when used after their deletion instead. The program
// holds only this file, so each death test's child starts from a process
// in which no test made any of these services.
#include <gtest/gtest.h>

#include <functional>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/Collision/CollisionManager.h"
#include "General/XGUI/UIInput.h"
#include "RacingEngine/Race/Scene/SoundListener.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"

namespace {

struct Use {
    const char* service;
    std::function<void()> use;
    const char* stop;  // the stop's message, naming the type
};

template <class T>
void instanceOf() {
    Singleton<T, Tag_Singleton_Manual>::instance();
}

// Made by its owner, and by it alone.
const Use kBeforeCreation[] = {
    {"SoundListener", instanceOf<SoundListener>, "SoundListener used before it was created"},
    {"CollisionManager", instanceOf<CollisionManager>, "CollisionManager used before it was created"},
    {"AudioDevice", [] { AudioDevice::sInstance(); }, "sAudioDevice != 0"},
    {"BadWordFilter", [] { BadWordFilter::sInstance(); }, "sBadWordFilter != __null"},
};

TEST(ServiceUse, AUseBeforeTheOwnerCreatedTheServiceStopsNamingIt) {
    for (const Use& u : kBeforeCreation) EXPECT_DEATH(u.use(), u.stop) << u.service;
}

// Made by the first use; deleted by the tear-down, after which a use stops
// rather than make a second one.
template <class T>
void madeByUseThenDestroyed() {
    typedef Singleton<T, Tag_Singleton_Manual> Slot;
    if (!Slot::exists() && Slot::instance() != nullptr && Slot::exists()) {
        Slot::destroy();
        Slot::instance();
    }
}

const Use kAfterDeletion[] = {
    {"XGUI::SystemLayer", madeByUseThenDestroyed<XGUI::SystemLayer>, "XGUI::SystemLayer used after it was destroyed"},
};

TEST(ServiceUse, AServiceMadeByItsFirstUseStopsWhenUsedAfterItsDeletion) {
    for (const Use& u : kAfterDeletion) EXPECT_DEATH(u.use(), u.stop) << u.service;
}

}  // namespace
