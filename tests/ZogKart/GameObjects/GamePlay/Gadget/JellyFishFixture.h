// The world of the jellyfish race's tests: the curriculum environment
// (profile, coins, learning log, audio device with its event log) with a
// jellyfish curriculum (whole words: right answer "cat", wrong "cot", wrong type 10), the scenario kit's
// ring carrying jellyfish paths, its six karts (kart 0 the player's), a race
// mode that owns the jellyfish game as the race modes do and records the
// tutorials asked for, a display that records every effect, the game's
// kart services (so karts can hold and answer jellyfish), and jellyfish and
// triggers placed from a tree built with the tools.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFishTrigger.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/JellyFishGadgetManager.h"
#include "ZogKart/GameProcess/GameKartServices.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/GadgetRaceWiring.h"

namespace jftest {

constexpr int kJellyFish = 27, kTrigger = 33;
constexpr fx32 ONE = 4096;

// The display: every call as a line ("catch cat 0 160 120", pixels).
class RecordingHud : public RaceHud, public GadgetHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType type) override { calls.push_back("showPowerUp " + std::to_string(type)); }
    void OnPowerupAcquired(PowerupAcquiredEventArgs& args) override {
        calls.push_back("OnPowerupAcquired " + std::to_string(args.mWeaponType));
    }
    void showRainbow() override { calls.push_back("showRainbow"); }
    void startJellyFishCatchEffect(const std::string& text, int type, const Vector2Fx& at) override {
        calls.push_back("catch " + text + " " + std::to_string(type) + " " + std::to_string(at.x / ONE) + " " +
                        std::to_string(at.y / ONE));
    }
    void disableJellyFishCatchEffect() override { calls.push_back("catch off"); }
    void startJellyFishAnsweringEffect(int kind, const Vector2Fx& at) override {
        calls.push_back("answering " + std::to_string(kind) + " " + std::to_string(at.x / ONE) + " " +
                        std::to_string(at.y / ONE));
    }
    void flashPlayerIcon(int kart) override { calls.push_back("flash " + std::to_string(kart)); }
    bool has(const std::string& line) const {
        for (const std::string& c : calls)
            if (c == line) return true;
        return false;
    }
    std::vector<std::string> calls;
};

// A jellyfish race mode: it owns the jellyfish game; tutorials are recorded.
class JellyRace : public MultiPlayerRace, public GadgetRace {
public:
    RaceType getRaceType() const override { return RT_JELLYFISH; }
    GadgetManager* getGadgetManager() const override { return manager.get(); }
    GadgetHud* getGadgetHud() const override { return hud; }
    void startJellyFishTutorial(int id) override { tutorials.push_back(id); }
    std::unique_ptr<JellyFishGadgetManager> manager;
    GadgetHud* hud = nullptr;
    std::vector<int> tutorials;
};

// Draws of the engine's random numbers, forced to one value.
struct ForcedDraw {
    static inline int value = 0;
    static int next() { return value; }
    static void seed(unsigned) {}
};
inline const Random::Source kForcedSource = {&ForcedDraw::next, &ForcedDraw::seed};

inline std::string fx(const char* name, double v) {
    return std::string("<fx32 name=\"") + name + "\">" + std::to_string(v) + "</fx32>";
}
inline std::string i32(const char* name, int v) {
    return std::string("<int32 name=\"") + name + "\">" + std::to_string(v) + "</int32>";
}
// A jellyfish of id on path pathId.
inline objkit::Placed jellyFish(int section, double side, double forward, int id, int pathId) {
    return {kJellyFish, section, side, forward, i32("pathid", pathId) + i32("id", id) + fx("height", 0)};
}
inline objkit::Placed trigger(int section, int target, int type) {
    return {kTrigger, section, 0, 0, i32("triggertojellyfishid", target) + i32("triggertype", type)};
}

// The jellyfish settings of every test: speed 3.0, turns 90 degrees a
// second, capsule 0.5 / 0.5 / 1.0, held 1.5 over the kart for 2.0 s, back
// 3.0 s after vanishing, the word shown 1.0 above.
inline std::string jellyFishConfig() {
    return "<resource name=\"jellyfish\">" + fx("speed", 3.0) + fx("turnspeednormal", 90.0) + fx("frontlength", 0.5) +
           fx("backlength", 0.5) + fx("radius", 1.0) + fx("tocatchedcardistance", 1.5) + fx("maxbecatchedtime", 2.0) +
           fx("becatchingspeed", 1.0) + fx("runawayspeed", 1.0) + fx("runawaytime", 1.0) + fx("toborntime", 3.0) +
           fx("answerrenderheight", 1.0) + "</resource>";
}

// The cues the jellyfish and their announcer play, each its own recording.
inline std::vector<std::string> jellyFishCues() {
    std::vector<std::string> cues = {"imp_jellyfish",
                                     "jellfish_away",
                                     "jellfish_hit",
                                     "jellyfish_move",
                                     "h_RAN_UhOh_5",
                                     "h_RAN_IsOneAwayFromWinning_5",
                                     "h_RAN_ThatsTenFor_1",
                                     "h_RAN_ItsARaceToTheFinish_5",
                                     "h_RAN_HasTnAndIsHdngFrThFnshLn_5",
                                     "h_RAN_Wow_5",
                                     "h_RAN_HasTakenACommandingLead_5",
                                     "h_RAN_IsJllyfshCtchngMchnOtThr_5",
                                     "h_BN_SteerIntoThemWithYourCar_5"};
    for (const auto& row : CHARACTER_NAME_VOICE) cues.push_back(row[0]);
    return cues;
}

class JellyFishEnv : public curriculum_test::CurriculumEnv {
protected:
    // Path 1 of the ring: a group in each of sections 1 to 4, one point each
    // 2.0 right of the road's middle, 5.0 into the section. Paths no
    // jellyfish can swim: 2 without groups, 3 with an empty group, 4 with a
    // group of path 1.
    static std::vector<trackgen::JellyFishPath> ringPaths() {
        trackgen::JellyFishPath p;
        p.pathId = 1;
        for (int s = 1; s <= 4; ++s) p.groups.push_back({s, {{s, 2.0, 5.0}}});
        trackgen::JellyFishPath none{2, {}};
        trackgen::JellyFishPath empty{3, {{1, {{1, 0, 5}}}, {2, {}}}};
        trackgen::JellyFishPath foreign{4, {{1, {{1, 0, 5}}}, {2, {{2, 0, 5}}, 1}}};
        return {p, none, empty, foreign};
    }

    void SetUp() override {
        CurriculumEnv::SetUp();
        using curriculum_test::answerSet;
        const std::string level =
            curriculum_test::subLevel(answerSet("True", 10, {"cat"}) + answerSet("False", 10, {"cot"}));
        writeCurriculum(
            curriculum_test::document({{{4, 1}, level}, {{4, 2}, level}, {{4, 3}, level}, {{4, 4}, level}}));
        startManager();
        startSounds();
        WordGameTrackObjects::Register();
        KartGameServices::Register(&kartServices);
        ring = std::make_unique<objkit::Ring>(12, std::vector<trackgen::ObstaclePoint>{}, paths);
        race = std::make_unique<objkit::RingRace>(*ring);
        gadgetwiring::attach(mode, hud, *race, weapons);
    }
    void TearDown() override {
        gadgetwiring::detach(mode, race.get(), weapons);
        race.reset();
        ring.reset();
        KartGameServices::Withdraw(&kartServices);
        WordGameTrackObjects::Withdraw();
        Random::sSetSource(nullptr);
        CurriculumEnv::TearDown();
    }

    void startSounds() {
        std::string cues;
        for (const std::string& c : jellyFishCues()) {
            ASSERT_TRUE(qzk_test::writeTone(path("Data/Sound/" + c + ".wav"), 0.05));
            cues += "<C Name=\"" + c + "\"><N Name=\"Wave\" FileName=\"" + c + ".wav\"/></C>";
        }
        put("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues));
        device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
    }

    // The entries placed as track 0 with the jellyfish settings and the
    // number needed to win; the game made and started as the race mode
    // does (init while loading), the objects loaded and reset. The output.
    std::string start(const std::vector<objkit::Placed>& entries, int toWin = 10) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        const std::string gadget =
            "<resource name=\"gadget\"><resource name=\"jellyfishgadget\"><resource "
            "name=\"common\">" +
            i32("correctnumtowin", toWin) + "</resource></resource></resource>";
        std::string out;
        bool mounted = false;
        out += qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(
                services, dir,
                objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), jellyFishConfig()) + gadget),
                run);
            mode.manager = std::make_unique<JellyFishGadgetManager>();
            mode.manager->init();
        });
        EXPECT_TRUE(mounted) << out;
        out += qzk_test::captureStdout([&] {
            mode.mTrackObjectManager.init(&race->mScene, 0, &textures);
            for (int i = 0; i < mode.mTrackObjectManager.getTrackObjectNum(); ++i)
                mode.mTrackObjectManager.getTrackObject(i)->reset();
        });
        return out;
    }
    JellyFishGadgetManager& game() { return *mode.manager; }
    template <class T>
    T& object(int i) {
        return *static_cast<T*>(mode.mTrackObjectManager.getTrackObject(i));
    }
    Car& player() { return race->kart(0); }
    Car& cpu(int i = 1) { return race->kart(i); }
    // The kart touches the jellyfish (its hit reported as the collision
    // pass reports it).
    static void touch(Car& kart, JellyFish& fish) {
        CollideInfo info;
        info.mCollideObject = &kart;
        fish.onCollide(info);
    }
    // A released jellyfish swimming (its first update).
    static void release(JellyFish& fish) {
        fish.unfreeze();
        fish.update(0);
    }
    std::vector<std::string> questionLog() const {
        std::vector<std::string> out;
        for (const std::string& c : log.calls())
            if (c.rfind("Question", 0) == 0) out.push_back(c);
        return out;
    }
    int startedCount(const std::string& cue) {
        int n = 0;
        for (const std::string& f : started())
            if (f == cue + ".wav") ++n;
        return n;
    }

    std::vector<trackgen::JellyFishPath> paths = ringPaths();
    std::unique_ptr<objkit::Ring> ring;
    std::unique_ptr<objkit::RingRace> race;
    JellyRace mode;
    RecordingHud hud;
    TextureManager textures;
    std::unique_ptr<WeaponManager> weapons;
    GameKartServices kartServices;
};

}  // namespace jftest
