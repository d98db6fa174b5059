// The game's services a test uses, created through one helper instead of by
// hand: each is made when the test asks for it, in the order asked (make
// them in the start-up's order, as the game does), and deleted in reverse
// order when the helper goes or stopAll() runs. Services that a use may make
// again (the render modules, the voice-over player, ...) are named with
// clearAtEnd() so that whatever a use made is deleted too.
// Header only: a test program links only the services it asks for.
#pragma once
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/Model/ModelBank.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"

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
    // A manual singleton made anew (a running one is deleted first, as when
    // the game starts again) and deleted at the end.
    template <class T>
    T* remake() {
        Singleton<T, Tag_Singleton_Manual>::destroy();
        return make<T>();
    }
    // A manual singleton the code under test makes by its use: deleted at
    // the end (a later use makes a fresh one).
    template <class T>
    void clearAtEnd() {
        atEnd([] { Singleton<T, Tag_Singleton_Manual>::destroy(); });
    }

    // The working folder moved to folder (the title folder the services
    // below read), moved back at the end.
    void workingFolder(const std::filesystem::path& folder) {
        std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        atEnd([previous] { std::filesystem::current_path(previous); });
    }
    // The engine's data files (the "Data.gd*" entries of the working folder's
    // "Data/main.waf") opened, closed at the end; false when they did not open.
    bool engineArchive() {
        const bool opened = bool(ArcFileManager::open());
        atEnd([] { ArcFileManager::close(); });
        return opened;
    }
    // The resource tree, loaded from the working folder's "Data/main.waf"
    // (replacing a tree loaded before).
    void resourceTree() {
        if (SResources::sResource != nullptr) SResources::sDestroy();
        SResources::sCreate();
        clearResourceTreeAtEnd();
    }
    // The resource tree loaded from folder's "Data/main.waf" (the working
    // folder is changed back after), replacing a tree loaded before; deleted
    // at the end.
    void resourceTreeFrom(const std::filesystem::path& folder) {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        resourceTree();
        std::filesystem::current_path(previous);
    }
    // The resource tree deleted now, for a test of what runs without one
    // (the end's deletion then finds none).
    void dropResourceTree() {
        if (SResources::sResource != nullptr) SResources::sDestroy();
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
    // The game logic data with the car and track tables bound, as the
    // game's start-up makes it.
    void gameLogicDataWithTables() {
        GameLogicData::sCreate();
        atEnd([] { GameLogicData::sDestroy(); });
    }
    // The skinned figures' three banks, capacity slots each (the race makes
    // them with anim::kBankCapacity).
    void figureBanks(int capacity = anim::kBankCapacity) {
        anim::SkeletonBank::sCreateInstance()->initSpace(capacity);
        anim::ActionBank::sCreateInstance()->initSpace(capacity);
        anim::AnimModelBank::sCreateInstance()->initSpace(capacity);
        atEnd([] { anim::destroyBanks(); });
    }
    // The static models' bank, capacity slots.
    ModelBank* modelBank(int capacity) {
        ModelBank* bank = ModelBank::sCreateInstance();
        bank->initSpace(capacity);
        atEnd([] { ModelBank::sDestroyInstance(); });
        return bank;
    }
    // The word filter, read from the working folder's word list as the
    // start-up makes it; a filter made before is replaced.
    void badWordFilter() {
        if (BadWordFilter::sBadWordFilter != nullptr) BadWordFilter::sDestroy();
        BadWordFilter::sCreate();
        atEnd([] {
            if (BadWordFilter::sBadWordFilter != nullptr) BadWordFilter::sDestroy();
        });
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
