// Custom word lists over the device's list stand-in: passes and mastery with
// the save file's counts, a new list, the masked question, letters at and
// past a word's end, the spoken recordings (made with espeak-ng) through the
// audio event log, and the desktop variant.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/PcCyo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyo.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyoSpellingWord.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

using namespace curriculum_test;

namespace {

// The word spoken by espeak-ng, re-encoded as Ogg Vorbis with libsndfile.
bool speakOgg(const std::string& word, const std::string& oggPath) {
    // The temporary WAV goes next to the Ogg target, with ".wav" added to its path, so that folder
    // must exist before espeak-ng writes to it.
    std::filesystem::create_directories(std::filesystem::path(oggPath).parent_path());
    const std::string wav = oggPath + ".wav";
    // Both the path and the word go through std::system, so each is shell-quoted; -s 260 sets
    // espeak-ng's speaking rate in words per minute.
    const std::string cmd = "espeak-ng -s 260 -w " + qzk_test::shellQuote(wav) + " " + qzk_test::shellQuote(word);
    // A nonzero exit status from the shell command means no WAV can be read, so the function stops
    // before opening anything.
    if (std::system(cmd.c_str()) != 0) return false;
    SF_INFO in{};
    SNDFILE* src = sf_open(wav.c_str(), SFM_READ, &in);
    if (src == nullptr) return false;
    // The buffer holds interleaved samples, frames times channels, so 1000 stereo frames need 2000
    // floats.
    std::vector<float> samples(static_cast<size_t>(in.frames * in.channels));
    sf_readf_float(src, samples.data(), in.frames);
    sf_close(src);
    SF_INFO out{};
    // The Ogg output keeps the WAV's sample rate and channel count; only the container and codec
    // change.
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    out.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* dst = sf_open(oggPath.c_str(), SFM_WRITE, &out);
    if (dst == nullptr) return false;
    const sf_count_t written = sf_writef_float(dst, samples.data(), in.frames);
    sf_close(dst);
    std::remove(wav.c_str());
    // The function counts as a success only when every frame read from the WAV was also written to
    // the Ogg file.
    return written == in.frames;
}

// For each test, the fixture writes the curriculum file, records "cat", "dog" and "sun", puts
// list-1 on the device with target 2, and then starts the manager.
class CustomWordList : public CurriculumEnv {
protected:
    void SetUp() override {
        CurriculumEnv::SetUp();
        writeCurriculum(document());
        for (const char* w : {"cat", "dog", "sun"}) ASSERT_TRUE(speakOgg(w, recording(w))) << w;
        // "Cat" keeps its capital letter, but its recording path is lowercased by setList; the
        // question tests expect the lowercase "cat".
        setList("list-1", 2, {"Cat", "dog", "sun"});
        startManager();
    }
    std::string recording(const std::string& w) const { return path(std::string("rec/") + w + ".ogg"); }
    void setList(const std::string& id, int target, const std::vector<std::string>& words) {
        std::vector<LTM::CCyo::Word> list;
        for (const std::string& w : words) {
            std::string lower = w;
            // Each char is cast to unsigned char before std::tolower, because passing a negative
            // char value is undefined.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Each word starts with status 0; statuses() later reads 1 for words that are
            // mastered.
            list.push_back({w, recording(lower), 0});
        }
        // The list goes into device slot 1, the same slot that Words(1) and RemoveList(1) use.
        LTM::CCyo::SetList(1, id, target, list);
    }
    WnCyo& cyo() { return *static_cast<WnCyo*>(manager().GetCyoCurriculum()); }
    // This dereferences currentWord() without a check, so call it only after initCyo() has
    // returned true.
    const WnCyoSpellingWord& word() { return *cyo().currentWord(); }
    std::vector<int> statuses() {
        std::vector<int> out;
        for (const LTM::CCyo::Word& w : LTM::CCyo::Words(1)) out.push_back(w.status);
        return out;
    }
    bool logged(const std::string& line) {
        // A line counts as logged only if it equals a whole recorded call.
        return std::find(log.calls().begin(), log.calls().end(), line) != log.calls().end();
    }
};

}  // namespace

// With three words and a target of two passes, a pass ends at every third answer and mastery comes
// at the sixth.
TEST_F(CustomWordList, PassesAndMasteryOfAListOfThreeWithTargetTwo) {
    ASSERT_TRUE(manager().initCyo());
    manager().startCyo();
    EXPECT_TRUE(logged("CyoStart id: list-1 sublevel: Spelling"));
    std::vector<int> played;
    for (int done = 1; done <= 6; ++done) {
        ASSERT_TRUE(manager().initCyo()) << done;
        played.push_back(word().getIndex());
        cyo().setAnswerComplete(true);
        // The pass count is done / 3 in integer division: answers 1 and 2 give 0, answers 3 to 5
        // give 1, and answer 6 gives 2.
        EXPECT_EQ(cyo().currentPass(), done / 3) << done;
        EXPECT_EQ(rec<CyoData>().getCurAllWordCompleteCount(), done / 3);
        EXPECT_EQ(cyo().isMastered(), done == 6) << done;
        EXPECT_EQ(logged("CyoExit id: list-1 sublevel: Spelling"), done == 6) << done;
    }
    // Each pass plays every word once.
    EXPECT_EQ(std::set<int>(played.begin(), played.begin() + 3), (std::set<int>{0, 1, 2}));
    // The second pass must cover all three indices again, so no word is repeated within a pass.
    EXPECT_EQ(std::set<int>(played.begin() + 3, played.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 1}));
    // Once the list is mastered, initCyo() refuses to start it again.
    EXPECT_FALSE(manager().initCyo());
}

// Three answers finish the first pass; the fourth gives one word its second completion, which
// equals the target, so only that word is mastered.
TEST_F(CustomWordList, MasteredWordIsNeverPickedAgainAlsoAfterARestart) {
    for (int done = 0; done < 3; ++done) {
        ASSERT_TRUE(manager().initCyo());
        cyo().setAnswerComplete(true);
    }
    ASSERT_TRUE(manager().initCyo());
    const int mastered = word().getIndex();
    cyo().setAnswerComplete(true);
    EXPECT_EQ(statuses()[static_cast<size_t>(mastered)], 1);
    // The manager is saved, reloaded and restarted, so the mastery seen after this point can come
    // only from the save file.
    saveNow();
    loadNew();
    startManager();
    // Twelve different random seeds show that the mastered word is left out of the pick whatever
    // the seed.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Random::sSeed(seed);
        ASSERT_TRUE(manager().initCyo());
        EXPECT_NE(word().getIndex(), mastered) << seed;
    }
    EXPECT_EQ(rec<CyoData>().getCompleteCount(mastered), 2);
    EXPECT_EQ(cyo().currentPass(), 1);
    // A new list on the device starts every count again.
    setList("list-2", 2, {"Cat", "dog", "sun"});
    ASSERT_TRUE(manager().initCyo());
    EXPECT_EQ(rec<CyoData>().getCyoFileId(), "list-2");
    // After the list id changes, every per-word count reads -1, not 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rec<CyoData>().getCompleteCount(i), -1);
    EXPECT_EQ(cyo().currentPass(), 0);
}

TEST_F(CustomWordList, SpellingAWordLetterByLetter) {
    setList("one", 1, {"Cat"});
    ASSERT_TRUE(manager().initCyo());
    Curriculum& c = cyo();
    std::string q, w, a;
    c.getQuestion(q);
    c.getCAWord(w);
    // Each of the three letters is masked by an underscore.
    EXPECT_EQ(q, "___");
    EXPECT_EQ(w, "cat");
    // A wrong-answer draw is always one lowercase letter and never the current letter "c"; thirty
    // draws check this.
    for (int i = 0; i < 30; ++i) {
        c.getAnswer(a, false);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(a[0])));
        EXPECT_NE(a, "c");
    }
    c.getAnswer(a, true);
    EXPECT_EQ(a, "c");
    // The answer check is case-sensitive, so "C" fails against "c".
    EXPECT_FALSE(c.isAnswerCorrect("C", true));
    EXPECT_TRUE(c.isAnswerCorrect("c", true));
    // Each nextAnswer() reveals the current letter in the question: "___" becomes "c__", and after
    // three calls the question is "cat".
    c.nextAnswer();
    c.getQuestion(q);
    EXPECT_EQ(q, "c__");
    c.nextAnswer();
    c.nextAnswer();
    c.getQuestion(q);
    EXPECT_EQ(q, "cat");
    // Past the word's end: empty answers, false checks, nothing written.
    c.nextAnswer();
    c.getAnswer(a, true);
    EXPECT_EQ(a, "");
    c.getAnswer(a, false);
    EXPECT_EQ(a, "");
    EXPECT_FALSE(c.isAnswerCorrect("t", false));
    c.getQuestion(q);
    EXPECT_EQ(q, "cat");
    w = "kept";
    // Past the word's end, getWAWord leaves its output string untouched.
    c.getWAWord(w, "x");
    EXPECT_EQ(w, "kept");
}

TEST_F(CustomWordList, EmptyWordFromTheDevice) {
    setList("blank", 1, {""});
    ASSERT_TRUE(manager().initCyo());
    Curriculum& c = cyo();
    std::string q = "x", a = "x";
    c.getQuestion(q);
    EXPECT_EQ(q, "");
    c.getAnswer(a, true);
    EXPECT_EQ(a, "");
    c.getAnswer(a, false);
    EXPECT_EQ(a, "");
    // For an empty word, every check fails, even an empty answer.
    EXPECT_FALSE(c.isAnswerCorrect("", true));
    EXPECT_FALSE(c.isAnswerCorrect("a", true));
    c.nextAnswer();
    c.getQuestion(q);
    EXPECT_EQ(q, "");
    // The word is built directly and never given its question; nextLetter() on it still leaves the
    // question empty.
    WnCyoSpellingWord loose(0, "", "", 0);  // never given its question
    loose.nextLetter();
    EXPECT_EQ(loose.getQuestion(), "");
}

TEST_F(CustomWordList, RecordingsAndHintsAreSpoken) {
    setList("one", 1, {"Cat"});
    ASSERT_TRUE(manager().initCyo());
    Curriculum& c = cyo();
    // The audio event log is reset before each step, so started() lists only the files played in
    // that step.
    Platform::Audio::reset();
    c.playCurQuestionSound();
    EXPECT_TRUE(c.isPlayingQuestionSound());
    runAudio(120);
    EXPECT_FALSE(c.isPlayingQuestionSound());
    // The question sound is three files in order, ending with the word's own recording.
    EXPECT_EQ(started(), (std::vector<std::string>{"h_BN_TimeForATuneUp_5.wav", "h_BN_SpellTheWord_1.wav", "cat.ogg"}));
    const struct {
        int kind;
        std::vector<std::string> files;
    } hints[] = {{0, {"h_BN_SpellTheWord_1.wav", "cat.ogg"}}, {1, {"tightenWithTheLetter.wav", "lettervoicec.wav"}},
                 {2, {"tightenWithTheLetter.wav", "lettervoicec.wav"}}};
    // Hint kind 0 repeats the prompt and the recording; kinds 1 and 2 both say the current letter,
    // here "c".
    for (const auto& h : hints) {
        Platform::Audio::reset();
        c.showHint(h.kind, -1, "", "");
        runAudio(120);
        EXPECT_EQ(started(), h.files) << h.kind;
    }
    // One letter says the letter; the whole word plays the recording.
    Platform::Audio::reset();
    c.playCASound("c", false);
    runAudio(120);
    c.playCASound("cat", true);
    runAudio(120);
    EXPECT_EQ(started(), (std::vector<std::string>{"lettervoicec.wav", "cat.ogg"}));
}

TEST_F(CustomWordList, NoListOrADesktopBuildFallsBackToTheCurriculum) {
    // With slot 1 empty, initCyo() fails and the curriculum is not ready.
    LTM::CCyo::RemoveList(1);
    EXPECT_FALSE(manager().initCyo());
    EXPECT_FALSE(manager().isCyoReady());
    PcCyo pc;
    // The desktop variant never initializes; its getters leave the output untouched and its checks
    // return false.
    EXPECT_FALSE(pc.initialize());
    std::string out = "kept";
    pc.getQuestion(out);
    pc.getAnswer(out, true);
    pc.getCAWord(out);
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(pc.isAnswerCorrect("a", true));
    EXPECT_FALSE(pc.isMastered());
    EXPECT_FALSE(pc.isPlayingQuestionSound());
    EXPECT_FALSE(pc.isPlayingHintSound());
    EXPECT_FALSE(pc.isPlayingCASound());
}
