// The world of a race's word game, built for each test: the curriculum
// environment (profile, coins, learning log, curriculum file, audio device
// with the announcer's cues and the word recordings), a generated ring with
// six test karts (kart 0 the player's), letter bubbles placed in numbered
// groups (group g's two bubbles in section 2g), the "wordgroupnum" entry
// of the resource tree, a weapon manager, and a recording race mode that
// owns the word game and hands out a recording display.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectType.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/GadgetKit.h"

namespace gadgetkit {

// Draws of the engine's random numbers, forced to one value.
struct ForcedDraws {
    static inline int value = 0;
    static int next() { return value; }
    static void seed(unsigned) {}
    static constexpr Random::Source source{&next, &seed};
};

// The announcer's cues, each with its own short recording.
inline const char* const kAnnouncerCues[] = {
    "missLetterBubbleInTargetWord",
    "collectLetterBubblesToSpellTheWord",
    "h_RAN_OhAndItLooksLike_1",
    "h_RAN_JustMssdThLttrBbbl_5",
    "h_RAN_And_1",
    "h_RAN_JustMssdAnthrLttrBbbl_5",
    "h_BN_SpellTheWord_1",
    "ui_correct",
    "lettervoicec",
    "lettervoicea",
    "lettervoicet",
    "h_BN_TimeForATuneUp_5",
};

class WordGameEnv : public curriculum_test::CurriculumEnv {
protected:
    void SetUp() override {
        CurriculumEnv::SetUp();
        restartAudio();
        writeCurriculum(curriculum_test::document(
            {{{3, 1}, curriculum_test::subLevel(curriculum_test::answerSet("True", 7, {"cat"}))}}));
        startManager();
        WeaponManager::ms_Singleton = new WeaponManager();
        WordGameTrackObjects::Register();
    }
    void TearDown() override {
        race.reset();
        ringRace.reset();
        WordGameTrackObjects::Withdraw();
        delete WeaponManager::ms_Singleton;
        WeaponManager::ms_Singleton = nullptr;
        Random::sSetSource(nullptr);
        CameraManager::mCurrentCamera = nullptr;
        CurriculumEnv::TearDown();
    }

    // The audio device again, its project holding the announcer's cues too,
    // and the word recording of "cat".
    void restartAudio() {
        std::string cues;
        for (const char* c : kAnnouncerCues) {
            ASSERT_TRUE(qzk_test::writeTone(path(std::string("Data/Sound/") + c + ".wav"), 0.05));
            cues += std::string("<C Name=\"") + c + "\"><N Name=\"Wave\" FileName=\"" + c + ".wav\"/></C>";
        }
        ASSERT_TRUE(qzk_test::writeTone(path("Data/Sound/Material/word/L_LROM_Cat_3.ogg"), 0.05));
        put("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues));
        device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
    }

    // The tree: groups of two bubbles of the given type and the wanted
    // numbers of groups per level.
    void mount(int groups, const std::vector<int>& wordGroupNum, int type = TOT_TARGET_WORD_LETTER_BUBBLE) {
        std::vector<objkit::Placed> bubbles;
        for (int g = 0; g < groups; ++g)
            for (int b = 0; b < 2; ++b)
                bubbles.push_back(
                    {type, 2 * g, b * 2.0 - 1.0, 3.0, "<int32 name=\"groupid\">" + std::to_string(g) + "</int32>"});
        std::vector<std::string> numbers;
        for (int n : wordGroupNum) numbers.push_back(std::to_string(n));
        const std::string gadget = "<resource name=\"gadget\"><resource name=\"targetword\">" +
                                   objkit::arrayXml("wordgroupnum", "int32", numbers) + "</resource></resource>";
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        ASSERT_TRUE(objkit::mountTree(services, dir, objkit::treeXml(objkit::tracksXml({bubbles}) + gadget), run));
    }

    // The race as the target-word race mode sets it up: the word game made
    // and started, the track objects loaded, then at the ready stage the
    // bubbles gathered and showing the due letter.
    TargetWordManager& startTargetWord(int groups, const std::vector<int>& wordGroupNum,
                                       RaceType type = RT_TARGET_WORD) {
        mount(groups, wordGroupNum);
        TargetWordManager* game = new TargetWordManager(type);
        race = std::make_unique<RecordingRace>(type, game, &hud);
        game->init();
        game->StartCurriculum();
        ringRace->loadObjects(0, nullptr);
        game->InitBubbleGroupTank();
        game->UpdateAllBubbles();
        return *game;
    }

    // The bubbles of the race, in creation order.
    std::vector<LetterBubble*> bubbles() {
        std::vector<LetterBubble*> out;
        for (int i = 0; i < ringRace->objects().getTrackObjectNum(); ++i)
            out.push_back(static_cast<LetterBubble*>(ringRace->objects().getTrackObject(i)));
        return out;
    }
    LetterBubble& bubble(int group, int i = 0) { return *bubbles()[static_cast<size_t>(2 * group + i)]; }

    // Kart k drives through the bubble: the bubble's reaction to the hit.
    void burst(int k, LetterBubble& b) {
        CollideInfo info;
        info.mCollideObject = &ringRace->kart(k);
        b.onCollide(info);
    }

    int coins() { return rec<CoinMan>().current(false); }

    // The "Question ..." lines of the learning log.
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const std::string& c : log.calls())
            if (c.rfind("Question", 0) == 0) out.push_back(c);
        return out;
    }

    objkit::Ring ring{24};
    std::unique_ptr<objkit::RingRace> ringRace = std::make_unique<objkit::RingRace>(ring);
    RecordingHud hud;
    std::unique_ptr<RecordingRace> race;
};

}  // namespace gadgetkit
