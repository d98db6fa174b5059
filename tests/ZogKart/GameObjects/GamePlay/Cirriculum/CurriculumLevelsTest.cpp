// The curriculum manager and the adaptive levels: start levels from the
// device grade and the save file, the normal and quick level systems with
// their level record, learning-log and milestone effects, the developer
// levels, positions outside the data, and the stop on a broken file.
#include <gtest/gtest.h>

#include <algorithm>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

using namespace curriculum_test;

namespace {

// Concatenates n copies of the default letter sub-level, so a level body built from it has
// sub-level ids 1 to n.
std::string subLevels(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += letterSubLevel();
    return out;
}

// Every level of every gadget with n sub-levels.
std::string documentWith(int n) {
    // Fills all twenty (gadget, level) keys, so document() never falls back to its one-sub-level
    // default body.
    std::map<std::pair<int, int>, std::string> bodies;
    for (int g = 1; g <= 5; ++g)
        for (int l = 1; l <= 4; ++l) bodies[{g, l}] = subLevels(n);
    return document(bodies);
}

// Every level here has six sub-levels, so 6 is the last sub-level in the moves and clamping traced
// below.
class CurriculumLevels : public CurriculumEnv {
protected:
    void SetUp() override {
        CurriculumEnv::SetUp();
        writeCurriculum(documentWith(6));
        levels().setPlayerProfileLevel(255);  // the grade of an earlier run: positions come from the record
    }
    void TearDown() override {
        // Ends any activity a test left running before the base fixture resets the profile and
        // services. The activity's printing is captured.
        qzk_test::captureStdout([] { ActivityExit(0, 1); });
        CurriculumEnv::TearDown();
    }
    // Starts an activity of gadget g (the level record raises it first).
    Curriculum& activity(GADGET_TYPE g) {
        Curriculum* c = manager().GetCurriculum(g);
        EXPECT_NE(c, nullptr);
        // reset() comes before ActivityStart(). Even so, a second staging-light round reports
        // getCACount() of 2, the same as the record's correctAnswers from the first round.
        c->reset();
        qzk_test::captureStdout([] { ActivityStart(); });
        return *c;
    }
    void place(int gadget, int level, int sub) {
        // setCurriculum takes the 0-based gadget index and is called first. The level and
        // sub-level writes that follow then land on that gadget's entry, the same entry recorded()
        // reads through entry(gadget - 1).
        levels().setCurriculum(gadget - 1);
        levels().setLevel(level);
        levels().setSubLevel(sub);
    }
    static void rightAnswers(Curriculum& c, int n) {
        for (int i = 0; i < n; ++i) c.setAnswerComplete();
    }
    // recorded() reads the level record and position() reads the live curriculum; tests compare
    // both to check that a move was written back.
    std::pair<int, int> recorded(int gadget) { return {entry(gadget).level, entry(gadget).subLevel}; }
    static std::pair<int, int> position(const Curriculum& c) { return {c.getLevelId(), c.getSubLevelId()}; }
    bool logged(const std::string& line) {
        // Matches one learning-log line exactly. The level text is level.sub, e.g. a move to
        // sub-level 2 of level 1 logs "LevelUp newLevel: 1.2".
        return std::find(log.calls().begin(), log.calls().end(), line) != log.calls().end();
    }
};

}  // namespace

// Each case takes a new profile, so no saved position exists. Every gadget starts at sub-level 1
// of the level its grade gives: 0 gives 2, 255 gives 1, and 3 and 8 both give 3. The record then
// keeps the grade itself.
TEST_F(CurriculumLevels, FirstRunStartsFromTheGrade) {
    const struct {
        int grade;
        int level;
    } cases[] = {{0, 2}, {255, 1}, {3, 3}, {8, 3}};
    for (const auto& k : cases) {
        newProfile();
        LTM::CPlayerProfile::SetGrade(1, k.grade);
        startManager();
        for (int g = 1; g <= 5; ++g) {
            EXPECT_EQ(position(*manager().GetCurriculum(static_cast<GADGET_TYPE>(g))), std::make_pair(k.level, 1))
                << "grade " << k.grade << " gadget " << g;
            EXPECT_EQ(recorded(g), std::make_pair(k.level, 1)) << k.grade;
        }
        EXPECT_EQ(levels().getPlayerProfileLevel(), k.grade);
    }
}

// At grade 3 the start position is 3.1. The jellyfish, saved ahead at 4.5, keeps its place. The
// staging light, saved behind at 1.2, is raised to 3.1, and the record takes that raise.
TEST_F(CurriculumLevels, SameGradeKeepsSavedPositionsAheadAndRaisesThoseBehind) {
    LTM::CPlayerProfile::SetGrade(1, 3);
    startManager();
    place(4, 4, 5);
    place(1, 1, 2);
    // The positions go through the save file, so the second manager reads them as a later run
    // would.
    saveNow();
    loadNew();
    startManager();
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_JELLYFISH)), std::make_pair(4, 5));
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_STAGING_LIGHT)), std::make_pair(3, 1));
    EXPECT_EQ(recorded(1), std::make_pair(3, 1));
    // A changed grade restarts every gadget from it.
    LTM::CPlayerProfile::SetGrade(1, 0);
    startManager();
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_JELLYFISH)), std::make_pair(2, 1));
}

// The staging light decides only after its second round. Two right answers in the first round
// leave the position, keep exit reason 1 and store round 1 with 2 right. Four more in the second
// round, six in all, move it to 1.2 and zero both counters.
TEST_F(CurriculumLevels, StagingLightEvaluatesOverTwoRounds) {
    startManager();
    Curriculum& c = activity(GADGET_STAGING_LIGHT);
    EXPECT_FALSE(c.isAnswerCorrect("zz", true));  // the quick system is off for this race
    rightAnswers(c, 2);
    EXPECT_EQ(c.checkToChangeLevel(), LEVEL_EVENT_NONE);
    EXPECT_EQ(gm().mActivityExitReason, 1);
    EXPECT_EQ(entry(1).playRound, 1);
    EXPECT_EQ(entry(1).correctAnswers, 2);
    Curriculum& again = activity(GADGET_STAGING_LIGHT);
    EXPECT_EQ(again.getCACount(), 2);
    rightAnswers(again, 4);
    EXPECT_EQ(again.checkToChangeLevel(), LEVEL_EVENT_SUBLEVEL_UP);
    EXPECT_EQ(position(again), std::make_pair(1, 2));
    EXPECT_EQ(recorded(1), std::make_pair(1, 2));
    EXPECT_EQ(entry(1).playRound, 0);
    EXPECT_EQ(entry(1).correctAnswers, 0);
    EXPECT_TRUE(logged("LevelUp newLevel: 1.2"));
    // No right answer in a first round: exit reason 2 and no move.
    Curriculum& third = activity(GADGET_STAGING_LIGHT);
    EXPECT_EQ(third.checkToChangeLevel(), LEVEL_EVENT_NONE);
    EXPECT_EQ(gm().mActivityExitReason, 2);
    EXPECT_EQ(recorded(1), std::make_pair(1, 2));
}

// The jellyfish decides after one round from 2.3. 0 or 5 right moves down to 2.2 with exit reason
// 2, 6 or 7 stays with reason 1, and 8 moves up to 2.4.
TEST_F(CurriculumLevels, JellyfishMovesByItsThresholds) {
    startManager();
    const struct {
        int right;
        int event;
        std::pair<int, int> at;
        int exitReason;
        const char* log;
    } cases[] = {
        {5, LEVEL_EVENT_SUBLEVEL_DOWN, {2, 2}, 2, "LevelDown newLevel: 2.2"},
        {0, LEVEL_EVENT_SUBLEVEL_DOWN, {2, 2}, 2, "LevelDown newLevel: 2.2"},
        {6, LEVEL_EVENT_NONE, {2, 3}, 1, nullptr},
        {7, LEVEL_EVENT_NONE, {2, 3}, 1, nullptr},
        {8, LEVEL_EVENT_SUBLEVEL_UP, {2, 4}, 1, "LevelUp newLevel: 2.4"},
    };
    for (const auto& k : cases) {
        // The record is put back at 2.3 and the manager restarted, so each case starts from the
        // same position whatever the last case moved.
        place(4, 2, 3);
        startManager();
        Curriculum& c = activity(GADGET_JELLYFISH);
        ASSERT_EQ(position(c), std::make_pair(2, 3));
        rightAnswers(c, k.right);
        EXPECT_EQ(c.checkToChangeLevel(), k.event) << k.right;
        EXPECT_EQ(position(c), k.at) << k.right;
        EXPECT_EQ(recorded(4), k.at) << k.right;
        EXPECT_EQ(gm().mActivityExitReason, k.exitReason) << k.right;
        if (k.log != nullptr) {
            EXPECT_TRUE(logged(k.log)) << k.right;
        }
    }
    // Down from the first sub-level goes to the last sub-level of the level below.
    place(4, 2, 1);
    startManager();
    Curriculum& c = activity(GADGET_JELLYFISH);
    // With no right answers at 2.1 the move is down past the first sub-level to 1.6, and the event
    // is a level move rather than a sub-level move.
    EXPECT_EQ(c.checkToChangeLevel(), LEVEL_EVENT_LEVEL_DOWN);
    EXPECT_EQ(position(c), std::make_pair(1, 6));
    EXPECT_EQ(recorded(4), std::make_pair(1, 6));
    // Up from the last sub-level goes to the next level.
    place(4, 3, 6);
    startManager();
    Curriculum& d = activity(GADGET_JELLYFISH);
    // Nine right answers at 3.6 move up; with no sub-level 7 the move goes to 4.1.
    rightAnswers(d, 9);
    EXPECT_EQ(d.checkToChangeLevel(), LEVEL_EVENT_LEVEL_UP);
    EXPECT_EQ(recorded(4), std::make_pair(4, 1));
}

// Two rounds with no right answer leave the target word at 2.2. The round counter is back to 0
// afterwards, so the check ran without moving down.
TEST_F(CurriculumLevels, TargetWordNeverMovesDown) {
    place(3, 2, 2);
    startManager();
    for (int round = 0; round < 2; ++round) {
        Curriculum& c = activity(GADGET_TARGET_WORD);
        EXPECT_EQ(c.checkToChangeLevel(), LEVEL_EVENT_NONE);
    }
    EXPECT_EQ(recorded(3), std::make_pair(2, 2));
    EXPECT_EQ(entry(3).playRound, 0);
}

// Each right answer is checked at once. The first two return 4, the third and later return 2. The
// record moves to 1.2 on the third answer and only once, while the curriculum's own sub-level
// stays 1 until the race ends.
TEST_F(CurriculumLevels, WordBuilderQuickMoveOncePerRace) {
    startManager();
    Curriculum& c = activity(GADGET_WORD_BUILDER);
    const int expected[6] = {4, 4, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        c.setAnswerComplete();
        EXPECT_EQ(c.checkToQuickLevelUp(), expected[i]) << i;
        EXPECT_EQ(recorded(2), std::make_pair(1, i >= 2 ? 2 : 1)) << i;
        EXPECT_EQ(c.getSubLevelId(), 1);
    }
    EXPECT_TRUE(logged("LevelUp newLevel: 1.2"));
    // The end of the race only applies the quick move.
    EXPECT_EQ(c.checkToChangeLevel(), LEVEL_EVENT_SUBLEVEL_UP);
    EXPECT_EQ(position(c), std::make_pair(1, 2));
    EXPECT_EQ(recorded(2), std::make_pair(1, 2));
    // A wrong answer before the third right one switches the quick system off.
    Curriculum& next = activity(GADGET_WORD_BUILDER);
    next.setAnswerComplete();
    next.checkToQuickLevelUp();
    // One wrong answer after the first right one. The three right answers that follow return no
    // event, and the record stays at 1.2.
    next.isAnswerCorrect("zz", true);
    for (int i = 0; i < 3; ++i) {
        next.setAnswerComplete();
        EXPECT_EQ(next.checkToQuickLevelUp(), LEVEL_EVENT_NONE);
    }
    EXPECT_EQ(recorded(2), std::make_pair(1, 2));
}

// The garage at 1.4 has no quick system, so six right answers only count toward the normal
// two-round check. Two more in the second round give a sub-level move, and only then is the
// milestone added, logged once as achievement 45, and reported as achieved.
TEST_F(CurriculumLevels, GarageMilestoneIsPassedThroughTheNormalSystem) {
    place(5, 1, 4);
    startManager();
    Curriculum& c = activity(GADGET_GARAGE);
    ASSERT_EQ(position(c), std::make_pair(1, 4));
    EXPECT_FALSE(c.isQuickTrackOn());
    rightAnswers(c, 6);
    EXPECT_EQ(c.checkToQuickLevelUp(), LEVEL_EVENT_NONE);
    EXPECT_EQ(c.checkToChangeLevel(), LEVEL_EVENT_NONE);  // first of two rounds
    Curriculum& again = activity(GADGET_GARAGE);
    rightAnswers(again, 2);
    EXPECT_TRUE(CMilestones::Instance()->Added().empty());
    EXPECT_EQ(again.checkToChangeLevel(), LEVEL_EVENT_SUBLEVEL_UP);
    EXPECT_EQ(CMilestones::Instance()->Added(), (std::vector<Glib::ustring>{"M_REBP007KG"}));
    EXPECT_EQ(std::count(log.achievements().begin(), log.achievements().end(), 45), 1);
    EXPECT_TRUE(again.isMilestoneAchieved("M_REBP007KG"));
    // A milestone the device knows moves the child at least to its position.
    newProfile();
    CMilestones::Instance()->Set({"M_REBP008KG"});
    startManager();
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_GARAGE)), std::make_pair(1, 6));
}

// With ten sub-levels per level, setHackLevels accepts gadget 1 to 5, level 1 to 4 and sub-level 1
// to 10. Each refused triple returns its message and leaves both the curriculum and the record at
// 1.1.
TEST_F(CurriculumLevels, DeveloperLevels) {
    writeCurriculum(documentWith(10));
    startManager();
    const struct {
        int gadget, level, sub;
        const char* message;
    } refused[] = {
        {2, 3, 99, "Wrong sublevel ID. \nID should be 1 ~ 10"},
        {2, 3, 0, "Wrong sublevel ID. \nID should be 1 ~ 10"},
        {6, 1, 1, "Wrong gadget ID. (ID 1 ~ 5)"},
        {-1, 1, 1, "Wrong gadget ID. (ID 1 ~ 5)"},
        {2, 5, 1, "Wrong level ID. (ID 1 ~ 4)"},
        {2, 0, 1, "Wrong level ID. (ID 1 ~ 4)"},
    };
    Curriculum& c = *manager().GetCurriculum(GADGET_WORD_BUILDER);
    for (const auto& k : refused) {
        EXPECT_EQ(manager().setHackLevels(k.gadget, k.level, k.sub), k.message);
        EXPECT_EQ(position(c), std::make_pair(1, 1));
        EXPECT_EQ(recorded(2), std::make_pair(1, 1));
    }
    // A valid triple sets the curriculum and writes the same position to the record.
    EXPECT_EQ(manager().setHackLevels(2, 3, 4), "Levels set successfully for gadget\n Zidudo Razud");
    EXPECT_EQ(position(c), std::make_pair(3, 4));
    EXPECT_EQ(recorded(2), std::make_pair(3, 4));
    // A hacked curriculum is no longer moved by the record.
    place(2, 4, 9);
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_WORD_BUILDER)), std::make_pair(3, 4));
    // Gadget 0 switches hacking off for all gadgets. The curriculum then follows the record's 4.9,
    // placed while it was hacked.
    EXPECT_EQ(manager().setHackLevels(0, 0, 0), "Curriculum Hacking turned off\n for all gadgets.\n(gadgetId is 0)");
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_WORD_BUILDER)), std::make_pair(4, 9));
}

// Positions outside four levels of six sub-levels are clamped when the manager starts. Gadget 3
// goes from 9.77 to 4.6, gadget 1 from -4.0 to 1.1, and gadget 2 from level 40, sub-level -3 to
// 4.1.
TEST_F(CurriculumLevels, PositionsOutsideTheDataAreClampedAndWrittenBack) {
    startManager();
    place(3, 9, 77);
    place(1, -4, 0);
    saveNow();
    loadNew();
    levels().setCurriculum(1);  // gadget 2
    levels().setLevel(40);
    levels().setSubLevel(-3);
    CMilestones::Instance()->Set({"M_LLRB30001"});  // level 1 sub-level 8 of a level of 6
    startManager();
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_TARGET_WORD)), std::make_pair(4, 6));
    EXPECT_EQ(recorded(3), std::make_pair(4, 6));
    EXPECT_EQ(position(*manager().GetCurriculum(GADGET_STAGING_LIGHT)), std::make_pair(1, 1));
    Curriculum& wb = *manager().GetCurriculum(GADGET_WORD_BUILDER);
    EXPECT_EQ(position(wb), std::make_pair(4, 1));
    EXPECT_EQ(recorded(2), std::make_pair(4, 1));
    // determineLevel clamps 99.99 to the last position 4.6, returns true and writes the result to
    // the record.
    EXPECT_TRUE(wb.determineLevel(99, 99));
    EXPECT_EQ(position(wb), std::make_pair(4, 6));
    EXPECT_EQ(recorded(2), std::make_pair(4, 6));
    // The setters clamp too: level -2 becomes 1 and sub-level 50 becomes 6.
    wb.setLevelId(-2);
    wb.setSubLevelId(50);
    EXPECT_EQ(position(wb), std::make_pair(1, 6));
    // Gadgets without a curriculum give empty level text; the others give level.sub.
    EXPECT_EQ(manager().GetLevelStr(GADGET_NONE), "");
    EXPECT_EQ(manager().GetLevelStr(GADGET_TUTORIAL), "");
    EXPECT_EQ(manager().GetLevelStr(GADGET_WORD_BUILDER), "4.6");
}

// The manager and its curricula hold the profile's level record they took
// when the file loaded; a profile replaced since (the old one deleted) is
// followed: its record gives the level text and takes the raised position,
// and the deleted one is never read.
TEST_F(CurriculumLevels, AReplacedProfilesRecordIsFollowed) {
    // The first profile's record holds 1.2 for gadget 2. After newProfile, the second record's 3.4
    // is what the manager reports and where determineLevel writes.
    startManager();
    place(2, 1, 2);
    newProfile();
    levels().setPlayerProfileLevel(255);
    place(2, 3, 4);
    EXPECT_EQ(manager().GetLevelStr(GADGET_WORD_BUILDER), "3.4");
    Curriculum& wb = *manager().GetCurriculum(GADGET_WORD_BUILDER);
    EXPECT_EQ(position(wb), std::make_pair(3, 4));
    EXPECT_TRUE(wb.determineLevel(4, 2));
    EXPECT_EQ(recorded(2), std::make_pair(4, 2));
}

// Tutorial 1 asks for the word "can". Tutorial 2 is at level 2 and answers with one of that word's
// letters in upper case. Neither tutorial is returned by GetCurriculum.
TEST_F(CurriculumLevels, TutorialCurriculumIsBuiltInCode) {
    startManager();
    Curriculum* t = manager().GetTutorial(1);
    std::string word;
    t->getCAWord(word);
    EXPECT_EQ(word, "can");
    t = manager().GetTutorial(2);
    EXPECT_EQ(t->getLevelId(), 2);
    std::string answer;
    t->getAnswer(answer, true);
    EXPECT_TRUE(answer == "C" || answer == "A" || answer == "N") << answer;
    EXPECT_EQ(manager().GetCurriculum(GADGET_TUTORIAL), nullptr);
}

TEST(CurriculumStartUpDeathTest, BrokenCurriculumFileStopsStartUp) {
    // The threadsafe style runs each dying statement in a newly executed copy of the test program
    // rather than a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        std::string file;
        const char* stop;
    } cases[] = {
        {"missing", "", "!!! \"Data/Curriculum/QLM_MDD.xml: cannot read Data/Curriculum/QLM_MDD.xml"},
        {"a level without sub-levels", document({{{3, 2}, ""}}),
         "!!! \"Data/Curriculum/QLM_MDD.xml: gadget 3, level 2: no sub-levels\""},
    };
    for (const auto& k : cases) {
        // Each case gets its own empty folder as the working directory, because the curriculum
        // path is relative.
        qzk_test::TempFolder folder;
        const auto old = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        // With empty text no file is written, which gives the missing-file case.
        if (!k.file.empty()) {
            ASSERT_TRUE(qzk_test::writeFile("Data/Curriculum/QLM_MDD.xml", k.file));
        }
        // The expected text is matched against the child's error output as a regular expression,
        // so the dots in the path match any character.
        EXPECT_DEATH(CurriculumManager::sStartUp(), k.stop) << k.name;
        std::filesystem::current_path(old);
    }
}

TEST(CurriculumStartUp, GoodCurriculumFileStartsUp) {
    qzk_test::TempFolder folder;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ASSERT_TRUE(qzk_test::writeFile("Data/Curriculum/QLM_MDD.xml", document()));
    qzk_test::Services life;
    // sStartUp makes the manager singleton itself, so the services only clear it at the end.
    life.clearAtEnd<CurriculumManager>();  // made by the start-up
    CurriculumManager* m = nullptr;
    qzk_test::captureStdout([&] { m = CurriculumManager::sStartUp(); });
    // A good file yields five curricula, and loadFault() is empty.
    EXPECT_EQ(m->getCurriculumNum(), 5);
    EXPECT_EQ(m->loadFault(), "");
    life.stopAll();
    std::filesystem::current_path(old);
}
