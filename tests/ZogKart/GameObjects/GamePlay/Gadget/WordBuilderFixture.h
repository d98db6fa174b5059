// The world of the word-builder race's tests: the curriculum environment
// (profile, learning log, audio device with its event log) with a word-
// builder curriculum of letter-pair questions, a listed-word file, the
// scenario kit's ring with its six karts, a race mode that owns the word
// game as the race modes do and a display that records what it is asked
// to show; the word game's bubbles, testers and gates placed from a tree
// built with the tools.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderHud.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/GadgetRaceWiring.h"

namespace wbtest {

// The display: every call as a line.
class RecordingHud : public RaceHud, public GadgetHud, public WordBuilderHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType type) override { calls.push_back("showPowerUp " + std::to_string(type)); }
    void OnPowerupAcquired(PowerupAcquiredEventArgs& args) override {
        calls.push_back("OnPowerupAcquired " + std::to_string(args.mWeaponType));
    }
    void showRainbow() override { calls.push_back("showRainbow"); }
    void startWordCollectEffect(const Vector2Fx&) override { calls.push_back("startWordCollectEffect"); }
    void setWordAnswer(const std::string& l, const std::string& r, const std::string& w,
                       WordBuilderAnswerType t) override {
        calls.push_back("setWordAnswer " + l + "|" + r + "|" + w + "|" + std::to_string(t));
    }
    void showWordBuilderGateAnswer(bool show) override {
        calls.push_back(std::string("showWordBuilderGateAnswer ") + (show ? "1" : "0"));
    }
    void startWordAnsweringEffect(int onLeft, int right) override {
        calls.push_back("startWordAnsweringEffect " + std::to_string(onLeft) + " " + std::to_string(right));
    }
    bool has(const std::string& line) const {
        for (const std::string& c : calls)
            if (c == line) return true;
        return false;
    }
    std::vector<std::string> calls;
};

// A word-builder race mode: it owns the word game and hands it out as the
// game's race modes do; the tutorials asked for are recorded.
class WordRace : public MultiPlayerRace, public GadgetRace {
public:
    RaceType getRaceType() const override { return type; }
    GadgetManager* getGadgetManager() const override { return manager.get(); }
    GadgetHud* getGadgetHud() const override { return hud; }
    void startTutorial(const std::string& word, bool flag) override {
        tutorials.push_back(word + (flag ? " 1" : " 0"));
    }
    RaceType type = RT_WORD_BUILDER;
    std::unique_ptr<WordBuilderGadgetManager> manager;
    GadgetHud* hud = nullptr;
    std::vector<std::string> tutorials;
};

// The letter-pair questions: the word part a bubble shows, the right and
// the wrong answer (the word with the part left out).
struct Question {
    std::string right, wrong;
};
inline const std::map<std::string, Question>& questions() {
    static const std::map<std::string, Question> q = {{"at", {"b__", "c__"}}, {"og", {"d__", "l__"}}};
    return q;
}

// The curriculum body of a word-builder level: letter-pair words, their
// right answers blanked, the wrong answers matched by id.
inline std::string pairLevel() {
    using curriculum_test::answerSet;
    return curriculum_test::subLevel(answerSet("True", 9, {"bat", "dog"}, 0, "at/og") +
                                     answerSet("False", 10, {"c__", "l__"}));
}

inline std::string fx(const char* name, double v) {
    return std::string("<fx32 name=\"") + name + "\">" + std::to_string(v) + "</fx32>";
}
inline std::string group(int g) { return "<int32 name=\"groupid\">" + std::to_string(g) + "</int32>"; }
inline std::string testerOf(int g, int type) {
    return group(g) + "<int32 name=\"wordbuildertype\">" + std::to_string(type) + "</int32>";
}

// One sequence source for the random draws: every draw gives value.
struct FixedDraw {
    static int value;
    static int next() { return value; }
    static void seed(unsigned) {}
};
inline int FixedDraw::value = 0;
inline const Random::Source kFixedSource = {&FixedDraw::next, &FixedDraw::seed};

class WordBuilderEnv : public curriculum_test::CurriculumEnv {
protected:
    void SetUp() override {
        CurriculumEnv::SetUp();
        writeCurriculum(curriculum_test::document({{{2, 1}, pairLevel()}, {{2, 2}, pairLevel()}}));
        startManager();
        startSounds();
        WordGameTrackObjects::Register();
        ring = std::make_unique<objkit::Ring>();
        race = std::make_unique<objkit::RingRace>(*ring);
        gadgetwiring::attach(mode, hud, *race, weapons);
    }
    void TearDown() override {
        gadgetwiring::detach(mode, race.get(), weapons);
        race.reset();
        ring.reset();
        WordGameTrackObjects::Withdraw();
        Random::sSetSource(nullptr);
        CurriculumEnv::TearDown();
    }

    // The audio device again, with the announcer's and the curriculum's cues.
    void startSounds() {
        std::string cues;
        for (const char* c : {WordBuilderGadgetManager::kMissCue, "rocketboost", "ui_correct"}) {
            ASSERT_TRUE(qzk_test::writeTone(path(std::string("Data/Sound/") + c + ".wav"), 0.05));
            cues += std::string("<C Name=\"") + c + "\"><N Name=\"Wave\" FileName=\"" + c + ".wav\"/></C>";
        }
        put("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues));
        device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
    }

    // The listed words, then the filter made as start-up makes it.
    void listWords(const std::vector<std::string>& words) {
        std::string xml = "<BadWordList>";
        for (const std::string& w : words)
            xml += "<Word length=\"" + std::to_string(w.size()) + "\" Content=\"" + w + "\"/>";
        put(BadWordFilter::BAD_WORD_FILE, xml + "</BadWordList>");
        services.badWordFilter();
    }

    // The entries placed as track 0 and loaded into the race mode; the
    // word game made and set up as the race mode does (init while loading,
    // the objects gathered at the ready stage). The output.
    std::string start(const std::vector<objkit::Placed>& entries, const std::string& config = "") {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        if (BadWordFilter::sBadWordFilter == nullptr) listWords({"zzzz"});
        std::string out;
        bool mounted = false;
        out += qzk_test::captureStdout([&] {
            mode.manager = std::make_unique<WordBuilderGadgetManager>();
            mode.manager->init();
            mounted = objkit::mountTree(
                services, dir, objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), config)), run);
        });
        EXPECT_TRUE(mounted) << out;
        out += qzk_test::captureStdout([&] {
            mode.mTrackObjectManager.init(&race->mScene, 0, &textures);
            mode.manager->initWordBuildTrackObjects();
        });
        return out;
    }
    WordBuilderGadgetManager& game() { return *mode.manager; }
    template <class T>
    T& object(int i) {
        return *static_cast<T*>(mode.mTrackObjectManager.getTrackObject(i));
    }
    Car& player() { return race->kart(0); }
    Car& cpu(int i = 1) { return race->kart(i); }
    // The group's tester carrying the right or a wrong answer.
    WordBuilderAnswerTester* testerWith(int g, bool right) {
        for (WordBuilderAnswerTester* t : game().testers().at(g))
            if ((t->mAnswerId != -1) == right) return t;
        return nullptr;
    }
    std::string questionOf(int g) { return game().bubbles().at(g).front()->mWordPart; }
    // The kart drives through the tester (its hit reported as the
    // collision pass reports it).
    static void drive(Car& kart, WordBuilderAnswerTester& tester) {
        CollideInfo info;
        info.mCollideObject = &kart;
        tester.onCollide(info);
    }
    // The player bursts a bubble of group g, as the bubble reports it.
    void burst(int g) {
        player().mWordPart = questionOf(g);
        game().showHudForAnswer(g, true);
        game().setLastCollectedGroup(g);
    }
    std::vector<std::string> questionLog() const {
        std::vector<std::string> out;
        for (const std::string& c : log.calls())
            if (c.rfind("Question", 0) == 0) out.push_back(c);
        return out;
    }

    std::unique_ptr<objkit::Ring> ring;
    std::unique_ptr<objkit::RingRace> race;
    WordRace mode;
    RecordingHud hud;
    TextureManager textures;
    std::unique_ptr<WeaponManager> weapons;
};

}  // namespace wbtest
