// The game's services a test uses, created through one helper instead of by
// hand: each is made when the test asks for it, in the order asked (make
// them in the start-up's order, as the game does), and deleted in reverse
// order when the helper goes or stopAll() runs. Services that a use may make
// again (the render modules, the voice-over player, ...) are named with
// clearAtEnd() so that whatever a use made is deleted too.
// Header only: a test program links only the services it asks for.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "RacingEngine/Car/AIConfigure.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"

namespace qzk_test {

class Services {
public:
    Services() = default;
    ~Services() { stopAll(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // A manual singleton, made now (a running one is kept) and deleted at
    // the end.
    template <class T>
    T* make() {
        T* made = Singleton<T, Tag_Singleton_Manual>::create();
        atEnd([] { Singleton<T, Tag_Singleton_Manual>::destroy(); });
        return made;
    }
    // A manual singleton the code under test makes by its use: deleted at
    // the end (a later use makes a fresh one).
    template <class T>
    void clearAtEnd() {
        atEnd([] { Singleton<T, Tag_Singleton_Manual>::destroy(); });
    }

    // The resource tree, loaded from the working folder's "Data/main.waf".
    void resourceTree() {
        SResources::sCreate();
        atEnd([] {
            if (SResources::sResource != nullptr) SResources::sDestroy();
        });
    }
    // A resource tree the test loads itself (from a folder of its own):
    // deleted at the end.
    void clearResourceTreeAtEnd() {
        atEnd([] {
            if (SResources::sResource != nullptr) SResources::sDestroy();
        });
    }
    // The game logic data, empty (its tables bind to the resource tree when
    // first read).
    void gameLogicData() {
        GameLogicData::sCreateInstance();
        atEnd([] { GameLogicData::sDestroyInstance(); });
    }
    // The audio device with the sound project at path (relative to the
    // working folder); a running device is replaced.
    CasporeAudioDevice* audioDevice(const char* project) {
        AudioDevice::sDestroy();
        CasporeAudioDevice* device = CasporeAudioDevice::sCreate();
        device->Initialize(project);
        atEnd([] { AudioDevice::sDestroy(); });
        return device;
    }

    // The collision processor, which the track's load makes by its use:
    // released at the end (the next use makes a fresh one).
    void collisionProcessor() {
        atEnd([] { CollisionProcessor::sRelease(); });
    }
    // The computer karts' tuning, loaded by the first race's use: released at
    // the end, as a race's end does (the next use loads it again).
    void aiConfigure() {
        atEnd([] { AIConfigure::release(); });
    }

    // Any other service: started now, stopped at the end.
    void start(const std::function<void()>& starting, std::function<void()> stopping) {
        starting();
        atEnd(std::move(stopping));
    }
    void atEnd(std::function<void()> stopping) { stops_.push_back(std::move(stopping)); }

    // Stops everything started through the helper, newest first.
    void stopAll() {
        while (!stops_.empty()) {
            std::function<void()> stopping = std::move(stops_.back());
            stops_.pop_back();
            stopping();
        }
    }

private:
    std::vector<std::function<void()>> stops_;
};

}  // namespace qzk_test
