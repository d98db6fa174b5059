// The learning log: the device records that the logging helpers and the
// device logging object write (scopes, play areas by mode and track, the
// answer records, achievements, level texts from the level record), their
// console lines, and their text form.
#include <gtest/gtest.h>

#include <memory>

#include "General/Base/Singleton.h"
#include "Platform/AppManager.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnLogging.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/FakeRaceFacts.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace {

// Collects each record's text in file order.
std::vector<std::string> texts(const CLogFile& file) {
    std::vector<std::string> out;
    for (const CLogData& r : file.Records()) out.push_back(r.Text());
    return out;
}

// The profile environment gives the level record; the device log replaces
// its recording log.
class LearningLog : public profile_test::ProfileEnv {
protected:
    // The working directory moves to the test folder, the fake race facts and the device log are
    // installed as services, and the manager is created with its console output swallowed.
    void SetUp() override {
        ProfileEnv::SetUp();
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);  // no curriculum file here
        SetRaceFacts(&race);
        GetGameServices().logging = &deviceLog;
        newProfile();
        qzk_test::captureStdout([this] { services.make<CurriculumManager>(); });
    }
    void TearDown() override {
        GetGameServices().logging = nullptr;  // the helpers' own state back to nothing open
        qzk_test::captureStdout([] {
            // The helpers close the activity, the area and the game, innermost first, so no scope
            // stays open for the next test.
            ActivityExit(0, 1);
            GameAreaExit();
            GameExit();
        });
        // Services stop before the race facts are cleared and the directory is restored.
        services.stopAll();
        SetRaceFacts(nullptr);
        std::filesystem::current_path(oldCwd);
        ProfileEnv::TearDown();  // resets every stand-in control
    }
    // Title, game (mode) and area open; what the device log holds is cleared.
    void openArea(LoggingGameMode mode, int track) {
        // The track is set before GameAreaStart(), because the area id is read from the race
        // facts.
        race.track = track;
        qzk_test::captureStdout([&] {
            deviceLog.logTitleStart();
            GameStart(mode);
            GameAreaStart();
        });
    }
    // The device log and the application manager's log are separate files; each test checks which
    // one a record reached.
    static std::vector<std::string> device() { return texts(*CLogFile::Instance()); }
    static std::vector<std::string> app() { return texts(*CAppManager::Instance()->GetLogFile()); }
    LevelRecord& levels() { return *profile->getRecord<LevelRecord>(); }

    WnLogging deviceLog;
    curriculum_test::FakeRaceFacts race;
    std::filesystem::path oldCwd;
};

}  // namespace

TEST_F(LearningLog, PlayAreasByModeAndTrack) {
    // The table by track order 0, 8, 1, 9, 2, 10, 4, 12, 3, 11, 5, 13, 6, 14, 7, 15.
    const int order[16] = {0, 8, 1, 9, 2, 10, 4, 12, 3, 11, 5, 13, 6, 14, 7, 15};
    // Tournament areas for tracks 6 and 14 are both 27, and for 7 and 15 both 28; track 9 is at
    // index 3, giving tournament 4 and quick race 16.
    const int tm[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 27, 27, 28, 28};
    const int qp[16] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 32};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(GameAreaId(LOGGING_TOURNAMENT, order[i]), tm[i]) << order[i];
        EXPECT_EQ(GameAreaId(LOGGING_QUICK_RACE, order[i]), qp[i]) << order[i];
    }
    struct Case {
        LoggingGameMode mode;
        int track;
        int area;
    } cases[] = {
        {LOGGING_QUICK_RACE, 9, 16},      {LOGGING_TOURNAMENT, 9, 4},     {LOGGING_TOURNAMENT, 6, 27},
        {LOGGING_TOURNAMENT, 14, 27},     {LOGGING_QUICK_RACE, 6, 29},    {LOGGING_QUICK_RACE, 14, 30},
        {LOGGING_DRIVING_SCHOOL, 16, 26}, {LOGGING_GARAGE_ROUND, 3, 25},  {LOGGING_UNDEFINED, 3, 0},
        {LOGGING_QUICK_RACE, 16, 0},      {LOGGING_TOURNAMENT, -1, 0},
    };
    // The cases cover driving school (26) and garage (25) whatever the track, and 0 for an
    // undefined mode, track 16 in a quick race, or track -1.
    for (const Case& c : cases) {
        EXPECT_EQ(GameAreaId(c.mode, c.track), c.area);
        openArea(c.mode, c.track);
        ASSERT_FALSE(device().empty());
        EXPECT_EQ(device().back(), "GameAreaStart id=" + std::to_string(c.area)) << c.mode << " " << c.track;
        // Clearing the log keeps device() to the records written for one case only.
        CLogFile::Instance()->Clear();
    }
}

// The jellyfish gadget gives activity JYF, and the level text "2.4" comes from the level and
// sublevel; curriculum 3 does not appear in it.
TEST_F(LearningLog, OuterExitClosesTheInnerScopesInOrder) {
    openArea(LOGGING_QUICK_RACE, 9);
    Singleton<CurriculumManager, Tag_Singleton_Manual>::instance()->mCurGadget = GADGET_JELLYFISH;
    levels().setCurriculum(3);
    levels().setLevel(2);
    levels().setSubLevel(4);
    CLogFile::Instance()->Clear();
    std::string printed = qzk_test::captureStdout([] {
        ActivityStart();
        // GameExit() first closes the open activity with score 0 and reason 5, then the area, then
        // the game.
        GameExit();
    });
    EXPECT_EQ(device(), (std::vector<std::string>{"ActivityStart activity=JYF mode= level=2.4",
                                                  "ActivityExit score=0 reason=5", "GameAreaExit", "GameExit"}));
    // The console lines are indented by scope depth, and the last line ends without a newline.
    EXPECT_EQ(printed,
              "\t\t\tActivityStart activity: JYF mode:  level: 2.4\n"
              "\t\t\tActivityExit score: 0 reason: 5\n\t\tGameAreaExit\n\tGameExit\n[LOGGING] Game exit");
    // The title's exit closes whatever is open, then itself.
    openArea(LOGGING_TOURNAMENT, 2);
    CLogFile::Instance()->Clear();
    qzk_test::captureStdout([&] { deviceLog.logTitleExit(7); });
    EXPECT_EQ(device(), (std::vector<std::string>{"GameAreaExit", "GameExit", "TitleExit reason=7"}));
}

// Each call that lacks its enclosing scope writes nothing; only the title start goes through.
TEST_F(LearningLog, CallsOutsideTheirScopeWriteNothing) {
    std::string printed = qzk_test::captureStdout([&] {
        deviceLog.logGameStart("QP");  // no title
        deviceLog.logGameAreaStart("1");
        deviceLog.logActivityStart("SLL", "", "1.1");
        deviceLog.logActivityExit(0, 1);
        deviceLog.logGameAreaExit();
        deviceLog.logGameExit();
        deviceLog.logTitleExit(1);
        deviceLog.logCyoExit("list", "1");
        deviceLog.logAchievementEarned(3);
        deviceLog.logTitleStart();
        deviceLog.logGameAreaStart("1");  // no game
        deviceLog.logActivityStart("SLL", "", "1.1");
        deviceLog.logCyoStart("list", "1");  // no activity
    });
    EXPECT_EQ(device(), (std::vector<std::string>{"TitleStart productId=0 partNumber= packageVersion= flag=1"}));
    EXPECT_TRUE(app().empty());
    EXPECT_EQ(printed, "TitleStart\n");
    // The achievement was earned outside a scope, so no badge was saved.
    EXPECT_TRUE(LTM::CPlayerProfile::SavedBadges(1).empty());
    // A second title start closes the open title with reason 3.
    CLogFile::Instance()->Clear();
    qzk_test::captureStdout([&] { deviceLog.logTitleStart(); });
    EXPECT_EQ(device(), (std::vector<std::string>{"TitleExit reason=3",
                                                  "TitleStart productId=0 partNumber= packageVersion= flag=1"}));
}

// With invalid meta information the title never opens, so the game and area starts that follow
// write nothing either.
TEST_F(LearningLog, TitleOfInvalidMetaInformationOpensNothing) {
    LTM::CMetaInfo::TitleInfo info;
    info.valid = false;
    LTM::CMetaInfo::SetTitleInfo(CSystemData::Instance()->GetCurrentTitlePath(), info);
    openArea(LOGGING_QUICK_RACE, 1);
    EXPECT_TRUE(device().empty());
    info = LTM::CMetaInfo::TitleInfo{true, 4711, "PN-26", "1.2.3"};
    LTM::CMetaInfo::SetTitleInfo(CSystemData::Instance()->GetCurrentTitlePath(), info);
    openArea(LOGGING_QUICK_RACE, 1);
    // Quick race on track 1 is area 15 in the table above.
    EXPECT_EQ(device(), (std::vector<std::string>{"TitleStart productId=4711 partNumber=PN-26 packageVersion=1.2.3 flag=1",
                                                  "GameStart id=QP", "GameAreaStart id=15"}));
}

// The "x" params argument never reaches a record; params is always written empty.
TEST_F(LearningLog, AnswerRecordsByTypeWithEmptyParams) {
    struct Case {
        AnswerType type;
        const char* record;
        const char* line;
    } cases[] = {
        {ANSWER_CORRECT, "CorrectAnswer questionID=17 params= answer=cat", "\t\t\t\tCorrectAnswer questionID: 17 params:  answer: cat\n"},
        {ANSWER_CORRECT_TIMED, "CorrectAnswerTimed questionID=17 params= answer=cat time=70000",
         "\t\t\t\tCorrectAnswerTimed questionID: 17 params:  answer: cat time: 70000\n"},
        {ANSWER_WRONG, "WrongAnswer questionID=17 params= answer=cat", "\t\t\t\tWrongAnswer questionID: 17 params:  answer: cat\n"},
        {ANSWER_WRONG_TIMED, "WrongAnswerTimed questionID=17 params= answer=cat time=4464",
         "\t\t\t\tWrongAnswerTimed questionID: 17 params:  answer: cat time: 70000\n"},
        {ANSWER_SEMI_CORRECT, "SemiCorrectAnswer questionID=17 params= answer=cat",
         "\t\t\t\tSemiCorrectAnswer questionID: 17 params:  answer: cat\n"},
        {ANSWER_SEMI_CORRECT_TIMED, "SemiCorrectAnswerTimed questionID=17 params= answer=cat time=4464",
         "\t\t\t\tSemiCorrectAnswerTimed questionID: 17 params:  answer: cat time: 70000\n"},
    };
    for (const Case& c : cases) {
        CAppManager::Instance()->GetLogFile()->Clear();
        std::string printed = qzk_test::captureStdout([&] { LogQuestion(c.type, 17, "x", "cat", 70000); });
        // Only the wrong and semi-correct timed records wrap the time: 70000 - 65536 = 4464. The
        // correct timed record and every console line keep 70000.
        EXPECT_EQ(app(), std::vector<std::string>{c.record});  // no title needed; the 16-bit times wrap
        EXPECT_EQ(printed, c.line);
    }
    CAppManager::Instance()->GetLogFile()->Clear();
    qzk_test::captureStdout([&] {
        // An answer type of 6 writes no record; the untimed wrong answer that follows has no time
        // field and goes only to the application log.
        deviceLog.logQuestion(static_cast<AnswerType>(6), 1, "", "a", 0);
        LogQuestion(ANSWER_WRONG, 17, "x", "cat", 0);
    });
    ASSERT_EQ(CAppManager::Instance()->GetLogFile()->Records().size(), 1u);
    const CLogData& r = CAppManager::Instance()->GetLogFile()->Records()[0];
    EXPECT_EQ(r.Name(), "WrongAnswer");
    EXPECT_EQ(r.Field("questionID"), "17");
    EXPECT_TRUE(r.HasField("params"));
    EXPECT_EQ(r.Field("params"), "");
    EXPECT_EQ(r.Field("answer"), "cat");
    EXPECT_FALSE(r.HasField("time"));
    EXPECT_TRUE(device().empty());
}

TEST_F(LearningLog, AchievementsGoToTheDeviceProfileNotTheLog) {
    LTM::CSystem::SetCurrentPlayerID(2);
    openArea(LOGGING_QUICK_RACE, 0);
    CLogFile::Instance()->Clear();
    // Achievement 18 is printed and saved as badge 19, under the current player 2; ResetAll() at
    // the end clears that player id.
    std::string printed = qzk_test::captureStdout([] { LogAchievement(18); });
    EXPECT_EQ(printed, "\tAchievementEarned id: 19\n");
    EXPECT_EQ(LTM::CPlayerProfile::SavedBadges(2), std::vector<uint32_t>{19});
    EXPECT_EQ(LTM::CPlayerProfile::SaveCount(2), 1);
    EXPECT_TRUE(device().empty());
    EXPECT_TRUE(app().empty());
    LTM::CSystem::ResetAll();
}

TEST_F(LearningLog, LevelChangesLogTheRecordsNewPositionOfTheOpenActivity) {
    openArea(LOGGING_QUICK_RACE, 3);
    Singleton<CurriculumManager, Tag_Singleton_Manual>::instance()->mCurGadget = GADGET_WORD_BUILDER;
    levels().setCurriculum(1);
    levels().setLevel(2);
    levels().setSubLevel(5);
    std::string printed = qzk_test::captureStdout([&] {
        ActivityStart();
        levels().levelUp();
        // The arguments 99, 99 are not used; the logged level is the record's position after
        // levelUp(), here 2.5 becoming 3.1.
        LevelUp(99, 99);
        levels().subLevelDown();
        // Starting over an open activity first exits it with reason 5 and prints a warning.
        ActivityStart();  // the previous activity was not exited
        LevelDown(0, 0);
    });
    EXPECT_EQ(app(), (std::vector<std::string>{"LevelUp newLevel=3.1", "LevelDown newLevel=3.1"}));
    EXPECT_NE(printed.find("\t\t\t\tLevelUp newLevel: 3.1\n"), std::string::npos);
    EXPECT_NE(printed.find("[LOGGING] Previous activity not exited properly.\n"), std::string::npos);
    EXPECT_EQ(device().back(), "ActivityStart activity=LGS mode= level=3.1");
    EXPECT_EQ(device()[device().size() - 2], "ActivityExit score=0 reason=5");
    // A gadget's own activity start (no custom word list) takes its level text.
    levels().setCurriculum(4);
    levels().setLevel(4);
    levels().setSubLevel(2);
    // The gadget's own start takes its code GAR and the record's level text "4.2".
    qzk_test::captureStdout([] { ActivityStart(GADGET_GARAGE); });
    EXPECT_EQ(device().back(), "ActivityStart activity=GAR mode= level=4.2");
}

TEST_F(LearningLog, HintsTutorialsAndCustomListsGoToTheApplicationLog) {
    openArea(LOGGING_GARAGE_ROUND, 0);
    qzk_test::captureStdout([&] {
        deviceLog.logActivityStart("GAR", "", "");
        deviceLog.logCyoStart("list7", "2");
        // The list stays open after the activity exit; the first CyoExit writes a record and the
        // second writes nothing.
        deviceLog.logActivityExit(0, 1);  // does not end the list
        deviceLog.logCyoExit("list7", "2");
        deviceLog.logCyoExit("list7", "2");
        LogHintRequest(12, "p");
        deviceLog.logTutorialStart("t1");
        deviceLog.logTutorialExit();
    });
    EXPECT_EQ(app(), (std::vector<std::string>{"CyoStart id=list7 sublevel=2", "CyoExit id=list7 sublevel=2",
                                               "HintRequest questionID=12 params=p", "TutorialStart id=t1",
                                               "TutorialExit"}));
}

TEST_F(LearningLog, LogFilesAreWrittenAsTextLines) {
    openArea(LOGGING_QUICK_RACE, 9);
    std::string why;
    // Each record's text is written as one line; a path in a missing folder fails, and the system
    // error text is put in why.
    ASSERT_TRUE(CLogFile::Instance()->WriteText(path("log.txt"), why));
    EXPECT_EQ(qzk_test::readFile(dir / "log.txt"),
              "TitleStart productId=0 partNumber= packageVersion= flag=1\nGameStart id=QP\nGameAreaStart id=16\n");
    EXPECT_FALSE(CLogFile::Instance()->WriteText(path("missing/log.txt"), why));
    EXPECT_EQ(why, "No such file or directory");
}
