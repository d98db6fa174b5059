// The sample title's curriculum as the curriculum code reads it: the file
// passes the whole-document check, the word filter loads its list and lets
// every curriculum word through, and every voice step that the questions,
// answers and hints of the sample curriculum can name is a cue of the
// title's sound project or a spoken word file of the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Event.h"
#include "General/Base/Singleton.h"
#include "Platform/Control/Clock.h"
#include "Platform/LTM.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Answer.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/AnswerSet.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Level.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const char kWordFolder[] = "Data/Sound/Material/word/";

struct Curricula {
    std::vector<Curriculum*> list;
    ~Curricula() {
        for (Curriculum* c : list) delete c;
    }
};

// The right answers' words of every sub-level (or only its first, when
// firstOnly): {gadget, level, sub-level, word}.
struct Question {
    int gadget, level, subLevel;
    std::string word;
};

std::vector<Question> questionsOf(const Curricula& curricula, bool firstOnly = false) {
    std::vector<Question> out;
    for (const Curriculum* c : curricula.list)
        for (int l = 0; l < c->getLevelNum(); ++l) {
            const Level* level = c->getLevelAt(l);
            for (int s = 0; s < level->getSubLevelNum(); ++s) {
                const AnswerSet* right = level->getSubLevel(s)->getAnswerSet(0);
                for (int a = 0; a < (firstOnly ? 1 : right->getAnswerNum()); ++a)
                    out.push_back({c->getType(), l + 1, s + 1, right->getAnswer(a)->getWord()});
            }
        }
    return out;
}

bool loadSampleCurricula(Curricula& curricula, std::string& fault) {
    return loadCurriculumFile((fs::path(qzk_test::sampleTitleDir()) / "Data/Curriculum/QLM_MDD.xml").c_str(), curricula.list, fault);
}

struct Facts : RaceFacts {
    int jellyfish = 0, reward = 0, driver = 0;
    bool powerUp = false;
    bool hasRace() const override { return true; }
    bool isRaceOver() const override { return false; }
    int trackId() const override { return 0; }
    int playerDriverType() const override { return driver; }
    bool playerHoldsPowerUp() const override { return powerUp; }
    int playerJellyFishRightAnswerNum() const override { return jellyfish; }
    int wordBuilderRewardKind() const override { return reward; }
};

// Plays the sample title's sound project on the audio stand-in, in the
// title folder, and records every voice step that ends.
class SampleVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(qzk_test::sampleTitleDir()) / "Data/Sound/QuorinZogKart.soundproject"))
            << "build the sample title first (target sample_title)";
        oldCwd_ = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());  // resets every stand-in control
        device = life.audioDevice("Data/Sound/QuorinZogKart.soundproject");
        life.clearAtEnd<VoiceOver>();  // made by the first spoken line
        device->mPlaySequenceHandlers.add(new EventDelegate<SampleVoiceTest, PlaySequenceEventArgs>(this, &SampleVoiceTest::onStep));
        SetRaceFacts(&facts);
        Random::sSeed(19);
    }
    void TearDown() override {
        SetRaceFacts(nullptr);
        life.stopAll();
        qzk_test::leaveAudioTitle(oldCwd_);
    }
    void onStep(PlaySequenceEventArgs& step) {
        const std::string& name = step.mNodeName;
        ++steps;
        bool word = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
        bool present = word ? fs::is_regular_file(fs::path(kWordFolder) / name) : step.mSoundCue != nullptr;
        if (!present) missing.insert(name);
    }
    // Runs the device in quarter seconds until the sequence has ended (or
    // 60 s have passed).
    void playOut(int id) {
        for (int k = 0; k < 240 && id != 0 && device->isSequencePlaying(id); ++k) {
            Platform::Clock::advance(250000);
            device->update(Fixed::fromRaw(1024));
        }
    }

    qzk_test::Services life;
    CasporeAudioDevice* device = nullptr;
    Facts facts;
    std::set<std::string> missing;
    int steps = 0;

private:
    fs::path oldCwd_;
};

}  // namespace

TEST(SampleCurriculum, PassesTheCheckWithFiveGadgetsOfFourLevels) {
    Curricula curricula;
    std::string fault;
    ASSERT_TRUE(loadSampleCurricula(curricula, fault)) << fault;
    ASSERT_EQ(curricula.list.size(), 5u);
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(curricula.list[g]->getType(), g + 1);
        EXPECT_EQ(curricula.list[g]->getLevelNum(), 4);
    }
}

// The filter reads its list from the title folder, as at start-up.
TEST(SampleCurriculum, TheWordListFiltersItsWordsAndNoCurriculumWord) {
    qzk_test::Services life;
    fs::path oldCwd = fs::current_path();
    fs::current_path(fs::path(qzk_test::sampleTitleDir()));
    std::string console = qzk_test::captureStdout([&] { life.badWordFilter(); });
    fs::current_path(oldCwd);
    EXPECT_EQ(console, "");
    BadWordFilter* filter = BadWordFilter::sInstance();
    EXPECT_TRUE(filter->isBadWord("poo"));
    EXPECT_TRUE(filter->isBadWord("stupid"));
    Curricula curricula;
    std::string fault;
    ASSERT_TRUE(loadSampleCurricula(curricula, fault)) << fault;
    int words = 0;
    for (const Question& q : questionsOf(curricula)) {
        EXPECT_FALSE(filter->isBadWord(q.word)) << q.word;
        ++words;
    }
    EXPECT_GT(words, 100);
}

// Letters and their reference words, in both locales the sounds know.
TEST_F(SampleVoiceTest, EveryLetterHasItsCuesAndReferenceWord) {
    for (const char* locale : {"en-us", "en-gb"}) {
        LTM::CSystem::SetLocale(locale);
        for (char c = 'a'; c <= 'z'; ++c) {
            EXPECT_NE(device->getSoundCue(CurriculumSound::getLetterSoundCue(c)), nullptr) << locale << " " << c;
            EXPECT_NE(device->getSoundCue(CurriculumSound::getLetterInWordCue(c)), nullptr) << c;
            EXPECT_TRUE(fs::is_regular_file(kWordFolder + CurriculumSound::getWordSoundCueFromLetter(c))) << c;
        }
    }
}

// The drivers' names and the praise lines the sounds pick from.
TEST_F(SampleVoiceTest, EveryDriverNameAndPraiseLineIsACue) {
    for (const auto& driver : CHARACTER_NAME_VOICE)
        for (const char* cue : driver) EXPECT_NE(device->getSoundCue(cue), nullptr) << cue;
    for (const char* cue : CurriculumSound::CAVOICE) EXPECT_NE(device->getSoundCue(cue), nullptr) << cue;
}

// Every question, right answer, wrong answer and hint of each sub-level of
// the sample curriculum, with each race fact that changes the words spoken
// (the letters' and words' own files are checked above and by the title
// test).
TEST_F(SampleVoiceTest, EveryStepTheCurriculumCanSpeakExists) {
    Curricula curricula;
    std::string fault;
    ASSERT_TRUE(loadSampleCurricula(curricula, fault)) << fault;
    CurriculumSound sound;
    for (const Question& q : questionsOf(curricula, true)) {
        // The reward kind and the jellyfish count matter to their gadgets only.
        const int variants = q.gadget == GADGET_WORD_BUILDER || q.gadget == GADGET_JELLYFISH ? 3 : 1;
        for (int variant = 0; variant < variants; ++variant) {
            facts.reward = variant;
            facts.jellyfish = variant == 0 ? 3 : variant == 1 ? 8 : 9;
            facts.powerUp = variant == 1;
            sound.reset();
            playOut(sound.playQuestionSound(q.gadget, q.level, q.subLevel, q.word));
            playOut(sound.playQuestionSound(q.gadget, q.level, q.subLevel, q.word));  // the prompt after the first
            playOut(sound.playCorrectAnswerSound(q.gadget, q.level, q.subLevel, q.word, false));
            playOut(sound.playCorrectAnswerSound(q.gadget, q.level, q.subLevel, q.word, true));
            playOut(sound.playWrongAnswerSound(q.gadget, q.word));
            for (int hint : {1, 2}) playOut(sound.playHintSound(hint, static_cast<GADGET_TYPE>(q.gadget), q.word));
        }
    }
    EXPECT_GT(steps, 200);
    EXPECT_EQ(missing, std::set<std::string>{});
}
