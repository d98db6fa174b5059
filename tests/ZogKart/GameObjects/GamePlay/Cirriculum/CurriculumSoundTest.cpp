// The curriculum's voice sequences, followed through the audio stand-in's
// event log: every cue of the test project plays its own file, so the files
// started in order are the steps that a request built.
#include <gtest/gtest.h>

#include <cstdlib>

#include "General/Base/Singleton.h"
#include "Platform/LTM.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/FakeRaceFacts.h"

using Platform::Audio::Op;
using Steps = std::vector<std::string>;

namespace {

// Each name becomes a cue that plays a file of the same name, so played() can turn a started file
// back into its cue name.
const char* const kCues[] = {
    "h_BN_TimeForATuneUp_5", "tightenWithALetterMakeTheSound", "letterInWordb", "asIn", "tightenWithTheLetter",
    "lettervoicea", "lettervoiceb", "lettervoicec", "lettervoicez", "lettervoicezgb", "h_BROM_CA", "h_BROM_WA",
    "tapAllTheUppercaseLetters", "h_BN_Now_1", "h_BN_DriveThroughAGate_2", "h_BN_TakeAJump_2", "h_BN_ChooseASide_2",
    "toCompleteAWord", "h_BN_YouEarnedAPowerUp_5", "h_BN_YouUnlckdThShrtCtGFrIt_5", "h_RAN_ThatsTenFor_1",
    "h_RAN_ItsARaceToTheFinish_5", "h_RAN_HasTnAndIsHdngFrThFnshLn_5", "h_RAN_Duvo_1", "h_RAN_Gotem_5",
    "h_RAN_NiceCatch_5", "h_RAN_GreatSnag_5", "h_RAN_AnotherJellyfishInTheNet_5", "h_RAN_AnotherJellyfishFor_1",
    "h_RAN_OnlyNeedsOneMoreToWin_5", "collectLetterBubblesToSpellTheWord", "nextWord", "lastLetter",
    "caanotherbubble", "ui_correct", "h_BN_Great_5", "h_BN_TerrificTuneUp_5", "PET0487", "h_BN_LookingGood_5",
    "h_BN_SpellTheWord_1", "catchWithLetters", "h_BN_RememberFrstTCtchTnAndCrs_5",
};

class CurriculumSounds : public qzk_test::AudioDeviceFixture {
protected:
    void SetUp() override {
        AudioDeviceFixture::SetUp();
        life.clearAtEnd<VoiceOver>();  // made by the first spoken line
        std::string cues;
        for (const char* c : kCues) {
            sound(std::string(c) + ".wav", 0.05);
            cues += std::string("<C Name=\"") + c + "\"><N Name=\"Wave\" FileName=\"" + c + ".wav\"/></C>";
        }
        // Both sound-effect cues play fx.wav, so either one shows up as "fx" in a step list.
        sound("fx.wav", 0.05);
        // A three-second voice outlasts the frames the tests run, so it is still playing when a
        // request is tried against it.
        sound("long.wav", 3.0);
        cues += "<C Name=\"ui_count_01\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"fx.wav\"/></C>"
                "<C Name=\"unlock_shortcut\" Usage=\"EAU_SFX\"><N Name=\"Wave\" FileName=\"fx.wav\"/></C>"
                "<C Name=\"longVoice\"><N Name=\"Wave\" FileName=\"long.wav\"/></C>";
        loadProject(qzk_test::project(cues));
        // Word files are loaded from Material/word by file name. Only these two exist, and they
        // appear in step lists with their .ogg extension.
        for (const char* w : {"L_LROM_Bubble_3.ogg", "L_LROM_Cat_3.ogg"}) sound(std::string("Material/word/") + w, 0.05);
        SetRaceFacts(&race);
        race.driver = 3;
    }
    void TearDown() override {
        SetRaceFacts(nullptr);
        life.stopAll();
        AudioDeviceFixture::TearDown();  // resets every stand-in control
    }
    // The files started from now until the device is idle: cue files by
    // their cue's name, word files by their file name.
    Steps played(const std::function<void()>& request) {
        // Counting the start events first lets played() return only the files this request
        // started, even when earlier requests are still in the log.
        size_t from = logged(Op::Start).size();
        request();
        // Sixty frames let a sequence of short cues run to its end before the log is read.
        steps(60);
        Steps out;
        auto starts = logged(Op::Start);
        for (size_t i = from; i < starts.size(); ++i) {
            std::string name = std::filesystem::path(starts[i].path).filename().string();
            // Only a .wav suffix is dropped, so cue files read as cue names and word files keep
            // .ogg. The size check keeps compare inside a short name.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
            out.push_back(name);
        }
        return out;
    }

    qzk_test::Services life;
    // One CurriculumSound serves the whole test, so state such as the garage opening line and the
    // prompt state carries from one request to the next.
    CurriculumSound sound_;
    curriculum_test::FakeRaceFacts race;
};

}  // namespace

// Letter cues ignore case. Under en-gb only z has its own cue, y does not, and other locales use
// the plain cue.
TEST(CurriculumSoundNames, LetterAndWordCues) {
    struct Case {
        char c;
        const char* locale;
        const char* cue;
    } cases[] = {
        {'b', "en-us", "lettervoiceb"}, {'B', "en-us", "lettervoiceb"}, {'z', "en-us", "lettervoicez"},
        {'z', "en-gb", "lettervoicezgb"}, {'Z', "en-gb", "lettervoicezgb"}, {'z', "fr-fr", "lettervoicez"},
        {'y', "en-gb", "lettervoicey"},
    };
    for (const Case& c : cases) {
        LTM::CSystem::SetLocale(c.locale);
        EXPECT_EQ(CurriculumSound::getLetterSoundCue(c.c), c.cue) << c.c << " " << c.locale;
    }
    LTM::CSystem::ResetAll();
    EXPECT_EQ(CurriculumSound::getLetterInWordCue('b'), "letterInWordb");
    // Word cues name an .ogg file with the word capitalised; an empty word gives an empty name.
    EXPECT_EQ(CurriculumSound::getWordSoundCue("apple"), "L_LROM_Apple_3.ogg");
    EXPECT_EQ(CurriculumSound::getWordSoundCue(""), "");
    EXPECT_EQ(CurriculumSound::getWordSoundCueFromLetter('b'), "L_LROM_Bubble_3.ogg");
    EXPECT_EQ(CurriculumSound::getWordSoundCueFromLetter('Z'), "L_LROM_Zoo_3.ogg");
    // Only letters map to a word. '3' and '{' (the character just after 'z') give nothing.
    EXPECT_EQ(CurriculumSound::getWordSoundCueFromLetter('3'), "");
    EXPECT_EQ(CurriculumSound::getWordSoundCueFromLetter('{'), "");
}

// The gadget numbers 1 to 5 are staging light, word builder, target word, jellyfish and garage, as
// the case names show. Each case's steps are the exact files it must start, in order.
TEST_F(CurriculumSounds, RequestsPlayTheirTables) {
    struct Case {
        const char* name;
        std::function<void(CurriculumSound&)> request;
        Steps steps;
    } cases[] = {
        {"garage level 2", [](CurriculumSound& s) { s.playQuestionSound(5, 2, 1, "b"); },
         {"h_BN_TimeForATuneUp_5", "tightenWithALetterMakeTheSound", "letterInWordb", "asIn", "L_LROM_Bubble_3.ogg"}},
        {"garage level 2, no letter", [](CurriculumSound& s) { s.playQuestionSound(5, 2, 1, ""); },
         {"h_BN_TimeForATuneUp_5", "tightenWithALetterMakeTheSound", "asIn"}},
        {"garage level 1", [](CurriculumSound& s) { s.playQuestionSound(5, 1, 3, "c"); },
         {"h_BN_TimeForATuneUp_5", "tightenWithTheLetter", "lettervoicec"}},
        {"garage level 7: only the opening", [](CurriculumSound& s) { s.playQuestionSound(5, 7, 1, "c"); },
         {"h_BN_TimeForATuneUp_5"}},
        {"staging light", [](CurriculumSound& s) { s.playQuestionSound(1, 1, 2, "A"); }, {"tapAllTheUppercaseLetters"}},
        {"word builder, one letter of two", [](CurriculumSound& s) { s.playQuestionSound(2, 2, 1, "a"); },
         {"lettervoicea", "h_BN_Now_1", "h_BN_DriveThroughAGate_2", "toCompleteAWord"}},
        {"target word", [](CurriculumSound& s) { s.playQuestionSound(3, 1, 1, "cat"); },
         {"collectLetterBubblesToSpellTheWord", "L_LROM_Cat_3.ogg"}},
        {"jellyfish", [](CurriculumSound& s) { s.playQuestionSound(4, 1, 2, "a"); },
         {"catchWithLetters", "h_BN_RememberFrstTCtchTnAndCrs_5"}},
        {"wrong, staging light", [](CurriculumSound& s) { s.playWrongAnswerSound(1, "cat"); }, {"lettervoicec"}},
        {"wrong, garage", [](CurriculumSound& s) { s.playWrongAnswerSound(5, "bed"); }, {"lettervoiceb"}},
        {"wrong, target word", [](CurriculumSound& s) { s.playWrongAnswerSound(3, "bed"); }, {"h_BROM_WA"}},
        {"right, staging light", [](CurriculumSound& s) { s.playCorrectAnswerSound(1, 2, 1, "a", false); },
         {"h_BROM_CA", "lettervoicea"}},
        {"right, garage level 2 unfinished", [](CurriculumSound& s) { s.playCorrectAnswerSound(5, 2, 1, "b", false); },
         {"letterInWordb"}},
        {"right, word builder shortcut", [](CurriculumSound& s) { s.playCorrectAnswerSound(2, 2, 1, "cat", false); },
         {"fx", "h_BROM_CA", "L_LROM_Cat_3.ogg", "h_BN_YouUnlckdThShrtCtGFrIt_5"}},
        {"hint, target word", [](CurriculumSound& s) { s.playHintSound(1, GADGET_TARGET_WORD, "cat"); },
         {"collectLetterBubblesToSpellTheWord", "L_LROM_Cat_3.ogg"}},
        {"custom list hint", [](CurriculumSound& s) { s.playCyoHintSound("b"); }, {"tightenWithTheLetter", "lettervoiceb"}},
        {"custom list one-letter answer", [](CurriculumSound& s) { s.playCyoCorrectAnswerSound("a", false); },
         {"lettervoicea"}},
    };
    for (const Case& c : cases) {
        // Reward kind 2 is used only for the shortcut case, which adds the fx cue and the shortcut
        // line. The other cases use 0, whose word-builder question says the drive-through-a-gate
        // line.
        race.reward = std::string(c.name).find("shortcut") != std::string::npos ? 2 : 0;
        // A fresh CurriculumSound per case, so every garage question case begins with its opening
        // line.
        CurriculumSound s;
        EXPECT_EQ(played([&] { c.request(s); }), c.steps) << c.name;
    }
}

TEST_F(CurriculumSounds, OpeningLineOnlyOnTheFirstGarageQuestionAfterReset) {
    sound_.reset();
    const Steps withOpening = {"h_BN_TimeForATuneUp_5", "tightenWithALetterMakeTheSound", "letterInWordb", "asIn",
                               "L_LROM_Bubble_3.ogg"};
    EXPECT_EQ(played([&] { sound_.playQuestionSound(5, 2, 1, "b"); }), withOpening);
    // The same request again drops only the opening line, until reset() brings it back.
    EXPECT_EQ(played([&] { sound_.playQuestionSound(5, 2, 1, "b"); }), Steps(withOpening.begin() + 1, withOpening.end()));
    sound_.reset();
    EXPECT_EQ(played([&] { sound_.playQuestionSound(5, 2, 1, "b"); }), withOpening);
}

TEST_F(CurriculumSounds, QuestionNeverInterruptsARunningQuestion) {
    // A nonzero id identifies the running question.
    int first = sound_.playQuestionSound(1, 1, 1, "A");
    ASSERT_NE(first, 0);
    EXPECT_TRUE(sound_.isPlayingQuestionSound());
    size_t starts = logged(Op::Start).size();
    // A second question while the first runs returns the first's id and starts nothing.
    EXPECT_EQ(sound_.playQuestionSound(1, 1, 1, "A"), first);
    step();
    EXPECT_EQ(logged(Op::Start).size(), starts + 1);  // only the first's step started
    steps(30);
    EXPECT_FALSE(sound_.isPlayingQuestionSound());
    // After 30 more frames the first question is done, so a new one gets a new nonzero id.
    int second = sound_.playQuestionSound(1, 1, 1, "A");
    EXPECT_NE(second, first);
    EXPECT_NE(second, 0);
    // An answer interrupts the question.
    steps(1);
    // A wrong answer played over the running question leaves neither a question nor an answer
    // sound playing once it ends.
    EXPECT_EQ(played([&] { sound_.playWrongAnswerSound(1, "c"); }), Steps{"lettervoicec"});
    EXPECT_FALSE(sound_.isPlayingQuestionSound());
    EXPECT_FALSE(sound_.isPlayingCASound());
}

// Once race.over is set, every request returns 0, starts nothing and leaves the running voice
// playing. With no race at all, requests play again. The garage plays even with the race over.
TEST_F(CurriculumSounds, NothingIsQueuedOnceTheRaceIsOverExceptInTheGarage) {
    device->PlaySoundCue("longVoice");
    step();
    race.over = true;
    EXPECT_EQ(played([&] {
                  EXPECT_EQ(sound_.playQuestionSound(1, 1, 1, "A"), 0);
                  EXPECT_EQ(sound_.playCorrectAnswerSound(4, 1, 1, "a", false), 0);
                  EXPECT_EQ(sound_.playWrongAnswerSound(3, "a"), 0);
                  EXPECT_EQ(sound_.playHintSound(1, GADGET_TARGET_WORD, "a"), 0);
              }),
              Steps{});
    EXPECT_TRUE(logged(Op::Stop).empty());  // the voice was left alone
    race.race = false;                      // no race at all: the gate is open
    EXPECT_EQ(played([&] { sound_.playWrongAnswerSound(3, "a"); }), Steps{"h_BROM_WA"});
    race.race = true;
    EXPECT_EQ(played([&] { sound_.playQuestionSound(5, 1, 1, "c"); }),
              (Steps{"h_BN_TimeForATuneUp_5", "tightenWithTheLetter", "lettervoicec"}));
}

// A tutorial question plays nothing and returns a nonzero id. It stops the voice already running:
// one more stop event, and no voice left playing.
TEST_F(CurriculumSounds, TutorialRequestsSilenceTheVoice) {
    device->PlaySoundCue("longVoice");
    step();
    ASSERT_TRUE(device->IsSoundTypePlaying(EAU_Voice));
    size_t stops = logged(Op::Stop).size();
    EXPECT_EQ(played([&] { EXPECT_NE(sound_.playQuestionSound(6, 1, 1, "a"), 0); }), Steps{});
    EXPECT_EQ(logged(Op::Stop).size(), stops + 1);
    EXPECT_FALSE(device->IsSoundTypePlaying(EAU_Voice));
}

// With nine jellyfish caught, one random draw picks between two finish-line sequences. The test
// seeds std::rand and Random alike and predicts the branch from std::rand() % 2. Twelve seeds are
// run, and both branches must appear.
TEST_F(CurriculumSounds, CatchAtNineRightAnswersSaysTheFinishLine) {
    race.jellyfish = 9;
    bool sawTen = false, sawHeading = false;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        const bool ten = std::rand() % 2 == 0;  // the draw after the letter steps
        Random::sSeed(seed);
        Steps s = played([&] { sound_.playCorrectAnswerSound(4, 1, 1, "a", false); });
        Steps expected = ten ? Steps{"fx", "lettervoicea", "h_BROM_CA", "h_RAN_ThatsTenFor_1", "h_RAN_Duvo_1",
                                     "h_RAN_ItsARaceToTheFinish_5"}
                             : Steps{"fx", "lettervoicea", "h_BROM_CA", "h_RAN_Duvo_1", "h_RAN_HasTnAndIsHdngFrThFnshLn_5"};
        EXPECT_EQ(s, expected) << seed;
        (ten ? sawTen : sawHeading) = true;
    }
    EXPECT_TRUE(sawTen && sawHeading);
    // Eight caught gives one fixed line about needing one more.
    race.jellyfish = 8;
    EXPECT_EQ(played([&] { sound_.playCorrectAnswerSound(4, 1, 1, "a", false); }),
              (Steps{"fx", "lettervoicea", "h_BROM_CA", "h_RAN_Duvo_1", "h_RAN_OnlyNeedsOneMoreToWin_5"}));
    // Below those counts the fourth step is one of five ordinary lines, predicted as std::rand() %
    // 5 under the same seed.
    race.jellyfish = 3;
    const char* ordinary[5] = {"h_RAN_Gotem_5", "h_RAN_NiceCatch_5", "h_RAN_GreatSnag_5",
                               "h_RAN_AnotherJellyfishInTheNet_5", "h_RAN_AnotherJellyfishFor_1"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::srand(seed);
        int pick = std::rand() % 5;
        Random::sSeed(seed);
        Steps s = played([&] { sound_.playCorrectAnswerSound(4, 1, 1, "a", false); });
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s[3], ordinary[pick]) << seed;
    }
}

// After prompt state 2, a right letter always sets the state to 1. It adds "lastLetter" when the
// draw % 100 is 32 or less, which is 33 of the 100 values. In state 1 the same kind of draw
// decides "caanotherbubble".
TEST_F(CurriculumSounds, LastLetterStateIsClearedByTheNextRightLetter) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        const bool say = std::rand() % 100 <= 32;
        Random::sSeed(seed);
        sound_.setPromptState(2);
        Steps s = played([&] { sound_.playCorrectAnswerSound(3, 1, 1, "a", false); });
        EXPECT_EQ(s, say ? (Steps{"lettervoicea", "h_BROM_CA", "lastLetter"}) : (Steps{"lettervoicea", "h_BROM_CA"}))
            << seed;
        EXPECT_EQ(sound_.getPromptState(), 1);
        std::srand(seed);
        const bool another = std::rand() % 100 <= 32;
        Random::sSeed(seed);
        s = played([&] { sound_.playCorrectAnswerSound(3, 1, 1, "a", false); });
        EXPECT_EQ(s, another ? (Steps{"lettervoicea", "h_BROM_CA", "caanotherbubble"})
                             : (Steps{"lettervoicea", "h_BROM_CA"}))
            << seed;
    }
}

// A power-up already held suppresses the earned-power-up line.
TEST_F(CurriculumSounds, PraiseAndPowerUpFollowTheRaceFacts) {
    race.powerUp = true;
    race.reward = 0;
    EXPECT_EQ(played([&] { sound_.playCorrectAnswerSound(2, 1, 1, "a", false); }), (Steps{"h_BROM_CA", "lettervoicea"}));
    race.powerUp = false;
    EXPECT_EQ(played([&] { sound_.playCorrectAnswerSound(2, 1, 1, "a", false); }),
              (Steps{"h_BROM_CA", "lettervoicea", "h_BN_YouEarnedAPowerUp_5"}));
    // Reward 1 picks the take-a-jump line, and a two-letter question speaks both letters first.
    race.reward = 1;
    EXPECT_EQ(played([&] { sound_.playQuestionSound(2, 3, 1, "ab"); }),
              (Steps{"lettervoicea", "lettervoiceb", "h_BN_Now_1", "h_BN_TakeAJump_2", "toCompleteAWord"}));
    std::srand(5);
    // A finished garage word plays the word, then ui_correct, then one of the first four CAVOICE
    // lines drawn as std::rand() % 4.
    const char* praise = CurriculumSound::CAVOICE[std::rand() % 4];
    Random::sSeed(5);
    EXPECT_EQ(played([&] { sound_.playCorrectAnswerSound(5, 3, 1, "cat", true); }),
              (Steps{"L_LROM_Cat_3.ogg", "ui_correct", praise}));
}

TEST_F(CurriculumSounds, RewardKindOutsideTheThreeStops) {
    // Reward kinds 0 to 2 each pick a gate line. Kind 3 ends the process with output matching
    // "false".
    race.reward = 3;
    EXPECT_DEATH(sound_.playQuestionSound(2, 2, 1, "ab"), "false");
}
