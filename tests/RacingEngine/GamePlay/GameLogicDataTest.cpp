// Game logic data over tool-built resource trees: the car and track tables,
// the track names, the mango limits (0 without the score node), the engine
// sounds, the assertions on table sizes, and the AI car rating and tuning
// points that read the same data.
#include <gtest/gtest.h>

#include <string>

#include "RacingEngine/Car/Driver/SCarPart.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/AICarSelect.h"
#include "RacingEngine/GamePlay/ErrorInfo.h"
#include "RacingEngine/GamePlay/FozzLevelCalculator.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/Services.h"

namespace {

// A car whose only gear tops out at maxSpeed (units of the tree).
std::string car(int id, const std::string& maxSpeed, int gears = 1) {
    // Builds `gears` gear entries. Only the last carries maxSpeed and each earlier one tops out at
    // 1, so the car's top speed is its last gear's. With gears 0 the gearbox array is empty and
    // gearnum is 0.
    std::string gearbox;
    for (int g = 0; g < gears; ++g)
        gearbox += "<resource><fx32 name=\"maxspeed\">" + (g + 1 == gears ? maxSpeed : std::string("1")) +
                   "</fx32></resource>";
    // Nests the id and one engine (gear count plus gearbox) under
    // carres/behavior/engine/enginelist, the layout the car table and the speed-range test below
    // both depend on.
    return "<resource><resource name=\"carres\"><int32 name=\"id\">" + std::to_string(id) +
           "</int32><resource name=\"behavior\"><resource name=\"engine\"><array name=\"enginelist\" "
           "type=\"resource\"><resource><int32 name=\"gearnum\">" + std::to_string(gears) +
           "</int32><array name=\"gearbox\" type=\"resource\">" + gearbox +
           "</array></resource></array></resource></resource></resource></resource>";
}

// The defaults make a tree that sCreate accepts. 6 cars or 16 tracks trip its size assertions, and
// score false drops the gameplay/score node.
struct TreeOptions {
    int cars = 7;
    int tracks = 17;
    bool score = true;
};

std::string tree(const TreeOptions& o) {
    std::string s = "<?xml version=\"1.0\" ?>\n<resource>\n<resource name=\"cars\"><array name=\"playercars\" type=\"resource\">";
    const char* speeds[7] = {"10", "20", "30", "40", "50", "60", "1000"};
    // Car i tops out at speeds[i % 7] and gets 1 + i % 3 gears, except car 3, which gets none. So
    // cars 0 to 6 have 1, 2, 3, 0, 2, 3, 1 gears.
    for (int i = 0; i < o.cars; ++i) s += car(i, speeds[i % 7], i == 3 ? 0 : 1 + i % 3);
    s += "</array></resource>\n<resource name=\"tracks\"><array name=\"trackarray\" type=\"resource\">";
    // Track i carries id i, and only index 16 is of kind tutorial.
    for (int i = 0; i < o.tracks; ++i)
        s += "<resource><resource name=\"track\"><int32 name=\"id\">" + std::to_string(i) +
             "</int32><string name=\"kind\">" + (i == 16 ? "tutorial" : "race") + "</string></resource></resource>";
    s += "</array></resource>\n";
    // The score node gives the mango limits 12 and 34, three position scores and a best-lap score;
    // without it both limits read 0.
    if (o.score)
        s += "<resource name=\"gameplay\"><resource name=\"score\"><int32 name=\"max_combat_mango_num\">12</int32>"
             "<int32 name=\"max_stunt_mango_num\">34</int32><array name=\"positionnum\" type=\"int32\"><item>10</item>"
             "<item>8</item><item>6</item></array><int32 name=\"bestlapnum\">5</int32></resource></resource>\n";
    // The fixed tail holds two engine sound entries whose level1 picks setting 0 or 1 for cars 0
    // and 1, and two engine settings whose bank indices pick from bankid 70, 71, 72. It also holds
    // eight AI speed bounds in steps of 36 with twenty performance deltas, and the tuning-point
    // tables FozzLevelCalculator reads.
    s += "<resource name=\"carenginesound\"><array name=\"enginesounds\" type=\"resource\">"
         "<resource><int32 name=\"level1\">0</int32></resource><resource><int32 name=\"level1\">1</int32></resource>"
         "</array></resource>\n"
         "<resource name=\"engine\"><resource name=\"enginesoundsettings\"><array name=\"engine\" type=\"resource\">"
         "<resource><int32 name=\"playercurveid\">1</int32><int32 name=\"otherscurveid\">2</int32>"
         "<int32 name=\"playerbankid\">0</int32><int32 name=\"othersbankid\">1</int32></resource>"
         "<resource><int32 name=\"playercurveid\">3</int32><int32 name=\"otherscurveid\">4</int32>"
         "<int32 name=\"playerbankid\">2</int32><int32 name=\"othersbankid\">0</int32></resource>"
         "</array></resource><resource name=\"enginesounddata\"><array name=\"bankid\" type=\"int32\">"
         "<item>70</item><item>71</item><item>72</item></array></resource></resource>\n"
         "<resource name=\"ai\"><array name=\"speedrange\" type=\"fx32\"><item>36</item><item>72</item>"
         "<item>108</item><item>144</item><item>180</item><item>216</item><item>252</item><item>288</item></array>"
         "<array name=\"deltaperformancelevel\" type=\"int32\">"
         "<item>-2</item><item>0</item><item>3</item><item>7</item><item>9</item>"
         "<item>1</item><item>1</item><item>1</item><item>1</item><item>1</item>"
         "<item>2</item><item>2</item><item>2</item><item>2</item><item>2</item>"
         "<item>3</item><item>3</item><item>3</item><item>3</item><item>3</item></array>"
         "<array name=\"carlevelarray\" type=\"resource\"><resource/><resource/><resource/><resource/>"
         "<resource/><resource/><resource/><resource/></array></resource>\n"
         "<resource name=\"fozz\"><int32 name=\"fozzlevelpointsum\">0</int32>"
         "<array name=\"fozzlevelpointengine\" type=\"int32\"><item>0</item><item>5</item><item>10</item><item>15</item><item>20</item></array>"
         "<array name=\"fozzlevelpointbraking\" type=\"int32\"><item>0</item><item>2</item><item>4</item><item>6</item><item>8</item></array>"
         "<array name=\"fozzlevelpointsuspension\" type=\"int32\"><item>0</item><item>3</item><item>6</item><item>9</item><item>12</item></array>"
         "<array name=\"fozzlevelpointtires\" type=\"int32\"><item>0</item><item>1</item><item>2</item><item>3</item><item>4</item></array>"
         "<int32 name=\"fozzlevelpointrimtype\">7</int32><int32 name=\"fozzlevelpointfrontkit\">11</int32>"
         "<int32 name=\"fozzlevelpointrearwing\">13</int32><int32 name=\"fozzlevelpointfunnytouch\">17</int32>"
         "<int32 name=\"fozzlevelpointvinyl\">19</int32><fx32 name=\"blingpointperlevel\">2.5</fx32></resource>\n";
    return s + "</resource>\n";
}

class GameLogicDataTest : public ::testing::Test {
protected:
    // The instance is destroyed before the services stop, since its car and track entries refer
    // into the tree they hold; it also leaves sm_instance free for the next test's sCreate.
    void TearDown() override {
        GameLogicData::sDestroy();
        life.stopAll();
    }
    // Builds and loads the tree; the output of the creation is returned.
    std::string create(const TreeOptions& o = {}) {
        const std::string source = folder.file("tree.xml");
        // EXPECT rather than ASSERT, because ASSERT can only return from void functions; a failure
        // here is reported and the remaining steps still run.
        EXPECT_TRUE(qzk_test::writeFile(source, tree(o)));
        EXPECT_TRUE(buildWaf(source, folder.path()));
        load();
        EXPECT_NE(SResources::sResource, nullptr);
        // Only the creation's output is returned; load swallows what the build and loading print.
        return qzk_test::captureStdout([] { GameLogicData::sCreate(); });
    }
    const SResource* root() const { return SResources::sResource->getRoot(); }
    // The tree built in the folder, loaded in place of the one before.
    void load() {
        // Each call replaces the tree loaded before, which lets a test rebuild and reload in the
        // same folder; the loading output is captured so it stays out of what tests inspect.
        qzk_test::captureStdout([this] { life.resourceTreeFrom(folder.path()); });
    }

    TempFolder folder;
    qzk_test::Services life;  // the trees
};

TEST_F(GameLogicDataTest, BindsSevenCarsAndSeventeenTracks) {
    // An error set beforehand is cleared by creation, as the last-error checks below show.
    ErrorInfo::sSetLastError(ErrorInfo::ErrorType(3), 9);
    create();
    GameLogicData* d = GameLogicData::sm_instance;
    ASSERT_NE(d, nullptr);
    // Entry i holds the resource whose id is i, so both tables keep tree order.
    for (int i = 0; i < CAR_NUM; ++i) {
        ASSERT_NE(d->getCarRes(i), nullptr) << i;
        EXPECT_EQ(d->getCarRes(i)->getInt32(MemberName("id")), i);
    }
    for (int i = 0; i < TRACK_NUM; ++i) {
        ASSERT_NE(d->getTrackRes(i), nullptr) << i;
        EXPECT_EQ(d->getTrackRes(i)->getInt32(MemberName("id")), i);
    }
    EXPECT_STREQ(d->getTrackRes(16)->getString(MemberName("kind")), "tutorial");
    // Indices past either end, such as 17 or -1, give null instead of asserting.
    EXPECT_EQ(d->getTrackRes(17), nullptr);
    EXPECT_EQ(d->getCarRes(-1), nullptr);
    EXPECT_EQ(d->getMaxCombatMangoNum(), 12);
    EXPECT_EQ(d->getMaxStuntMangoNum(), 34);
    EXPECT_EQ(ErrorInfo::sGetLastErrorType(), 0);
    EXPECT_EQ(ErrorInfo::sGetLastErrorParam(), 0u);
    // The race settings come from construction, not the tree.
    EXPECT_EQ(d->getRaceSettings().mLapNum, 255) << "the race settings are constructed";
    EXPECT_EQ(d->getMasterPercentVolume(), 4096);
    EXPECT_EQ(d->save(), 0);
}

TEST_F(GameLogicDataTest, WithoutTheScoreNodeTheLimitsAreZero) {
    TreeOptions o;
    o.score = false;
    const std::string out = create(o);
    ASSERT_NE(GameLogicData::sm_instance, nullptr);
    EXPECT_EQ(GameLogicData::sm_instance->getMaxCombatMangoNum(), 0);
    EXPECT_EQ(GameLogicData::sm_instance->getMaxStuntMangoNum(), 0);
    // Two lines are printed, one for the failed gameplay lookup and one naming the missing score
    // path.
    EXPECT_NE(out.find("getResource(gameplay) does not exist"), std::string::npos) << out;
    EXPECT_NE(out.find("gameplay/score does not exist"), std::string::npos) << out;
    EXPECT_NE(GameLogicData::sm_instance->getCarRes(6), nullptr) << "start-up goes on";
}

TEST_F(GameLogicDataTest, TableSizesAndASecondCreationAreAssertionFailures) {
    struct Case {
        TreeOptions options;
        const char* message;
    };
    // Each case dies on its size check inside a death-test child process, so sm_instance stays
    // null here and the next case and the final create() start clean.
    const Case cases[] = {{{6, 17, true}, "carNum == CAR_NUM"}, {{7, 16, true}, "trackNum == TRACK_NUM"}};
    for (const Case& c : cases) {
        const std::string source = folder.file("bad.xml");
        ASSERT_TRUE(qzk_test::writeFile(source, tree(c.options)));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        load();
        EXPECT_DEATH(GameLogicData::sCreate(), c.message);
    }
    create();
    // A second creation while an instance is alive fails the sm_instance == 0 assertion.
    EXPECT_DEATH(GameLogicData::sCreate(), "sm_instance == 0");
}

// A tree without the kart or the track table (the node renamed) starts all
// the same: the table's entries stay empty, with a line that names the
// file and the key; so does an engine sound record without its settings.
TEST_F(GameLogicDataTest, AMissingTableLeavesItsEntriesEmptyWithALine) {
    const struct {
        const char* node;
        const char* line;
    } cases[] = {
        {"cars", "main.rdf: the root has no \"cars\"; no kart has its resource."},
        {"tracks", "main.rdf: the root has no \"tracks\"; no track has its resource."},
    };
    for (const auto& c : cases) {
        std::string text = tree({});
        const std::string key = std::string("<resource name=\"") + c.node + "\">";
        ASSERT_NE(text.find(key), std::string::npos);
        // Only the node's opening tag is renamed, so that one table is hidden and the rest of the
        // tree is unchanged.
        text.replace(text.find(key), key.size(), "<resource name=\"renamed\">");
        const std::string source = folder.file("tree.xml");
        ASSERT_TRUE(qzk_test::writeFile(source, text));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        load();
        const std::string out = qzk_test::captureStdout([] { GameLogicData::sCreate(); });
        ASSERT_NE(GameLogicData::sm_instance, nullptr) << c.node;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // Hiding cars empties all 7 car entries and leaves the 17 tracks bound; hiding tracks does
        // the reverse.
        const bool noCars = std::string(c.node) == "cars";
        for (int i = 0; i < 7; ++i) EXPECT_EQ(GameLogicData::sm_instance->getCarRes(i) == nullptr, noCars) << i;
        for (int i = 0; i < 17; ++i) EXPECT_EQ(GameLogicData::sm_instance->getTrackRes(i) == nullptr, !noCars) << i;
        // Destroyed every round, because a second sCreate while an instance is alive is fatal.
        GameLogicData::sDestroy();
    }
    create();
    GameLogicData* d = GameLogicData::sm_instance;
    // The root is passed instead of the engine node, so no enginesoundsettings child is found. A
    // line is printed and both counts stay 0.
    const std::string out = qzk_test::captureStdout([&] { d->loadEngineData(root()); });
    EXPECT_NE(out.find("main.rdf: no \"enginesoundsettings\"; the engine sounds have no banks."), std::string::npos)
        << out;
    EXPECT_EQ(d->mEngineNum, 0);
    EXPECT_EQ(d->mNumEngineBank, 0);
}

TEST(TrackNames, BackwardsAndTutorial) {
    // Entries 0 to 7 are distinct non-empty names, and entries 8 to 15 repeat them with the
    // backwards suffix.
    for (int i = 0; i < 8; ++i) {
        EXPECT_GT(std::string(EachTrackNames[i]).size(), 0u);
        EXPECT_EQ(std::string(EachTrackNames[i + 8]), std::string(EachTrackNames[i]) + " - Backwards!") << i;
        for (int j = 0; j < i; ++j) EXPECT_STRNE(EachTrackNames[i], EachTrackNames[j]);
    }
    EXPECT_STREQ(EachTrackNames[16], "Tutorial Track");
}

TEST_F(GameLogicDataTest, EngineSoundBanks) {
    create();
    GameLogicData* d = GameLogicData::sm_instance;
    // Loaded from the engine node: two settings and three bank ids.
    d->loadEngineData(root()->getResource(MemberName("engine")));
    EXPECT_EQ(d->mEngineNum, 2);
    EXPECT_EQ(d->mNumEngineBank, 3);
    // Car 0 uses setting 0 (a level-one engine), car 1 setting 1.
    EXPECT_EQ(d->getEngineBankId(0, Boolean(true)), 70);
    // Worked example: car 0's level1 is 0, so it uses setting 0. Its player bank index 0 gives
    // bankid[0] = 70, and the lookup sets mUseLevelOneEngine; the others index 1 gives 71.
    EXPECT_EQ(d->mUseLevelOneEngine, 1);
    EXPECT_EQ(d->getEngineBankId(0, Boolean(false)), 71);
    // Car 1 uses setting 1: player index 2 gives 72 and the flag drops back to 0, while others
    // index 0 gives 70.
    EXPECT_EQ(d->getEngineBankId(1, Boolean(true)), 72);
    EXPECT_EQ(d->mUseLevelOneEngine, 0);
    EXPECT_EQ(d->getEngineBankId(1, Boolean(false)), 70);
    // After unloading, the settings are gone, so a curve lookup asserts.
    d->unloadEngineData();
    EXPECT_EQ(d->mEngineSettings, nullptr);
    EXPECT_DEATH(d->getEngineCurveId(0, Boolean(true)), "0");
}

// A damaged title's engine sound entry gives no bank (-1) and a line naming
// the file and the key; the game goes on. Cars 2 and 3 name settings 2 and
// -1 of the two loaded; car 4 is past the entries' array, which stops at the
// array's own check.
TEST_F(GameLogicDataTest, AnEngineSettingThatIsNotLoadedGivesNoBank) {
    std::string text = tree({});
    // Two entries are inserted after the last one, so entries 2 and 3 have level1 2 and -1;
    // neither is one of the two settings.
    const std::string last = "<resource><int32 name=\"level1\">1</int32></resource>";
    ASSERT_NE(text.find(last), std::string::npos);
    text.insert(text.find(last) + last.size(),
                "<resource><int32 name=\"level1\">2</int32></resource>"
                "<resource><int32 name=\"level1\">-1</int32></resource>");
    const std::string source = folder.file("tree.xml");
    ASSERT_TRUE(qzk_test::writeFile(source, text));
    ASSERT_TRUE(buildWaf(source, folder.path()));
    load();
    qzk_test::captureStdout([] { GameLogicData::sCreate(); });
    GameLogicData* d = GameLogicData::sm_instance;
    // The third case runs with no engine data loaded, so even level1 0 falls outside the 0
    // settings.
    const struct {
        int car;
        bool loaded;
        const char* line;
    } cases[] = {
        {2, true, "main.rdf: \"enginesounds\" entry 2: \"level1\" 2 is not one of the 2 engine settings; no bank."},
        {3, true, "main.rdf: \"enginesounds\" entry 3: \"level1\" -1 is not one of the 2 engine settings; no bank."},
        {0, false, "main.rdf: \"enginesounds\" entry 0: \"level1\" 0 is not one of the 0 engine settings; no bank."},
    };
    for (const auto& c : cases) {
        if (c.loaded) d->loadEngineData(root()->getResource(MemberName("engine")));
        // Starts at 0, so reading -1 shows the lookup itself returned it.
        int32_t bank = 0;
        const std::string out = qzk_test::captureStdout([&] { bank = d->getEngineBankId(c.car, Boolean(true)); });
        EXPECT_EQ(bank, -1) << c.car;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // Unloaded after every case so that the unloaded case really sees no settings.
        d->unloadEngineData();
    }
    d->loadEngineData(root()->getResource(MemberName("engine")));
    // The enginesounds array has four entries, so car 4 fails the array's bounds assertion before
    // any setting is looked up.
    EXPECT_DEATH(d->getEngineBankId(4, Boolean(true)), "index<mLength");
    d->unloadEngineData();
}

// Without the "carenginesound" node no car has a bank.
TEST_F(GameLogicDataTest, WithoutTheEngineSoundTableNoCarHasABank) {
    std::string text = tree({});
    const std::string key = "<resource name=\"carenginesound\">";
    ASSERT_NE(text.find(key), std::string::npos);
    // Only this node's tag changes; the engine settings still load below.
    text.replace(text.find(key), key.size(), "<resource name=\"renamed\">");
    const std::string source = folder.file("tree.xml");
    ASSERT_TRUE(qzk_test::writeFile(source, text));
    ASSERT_TRUE(buildWaf(source, folder.path()));
    load();
    qzk_test::captureStdout([] { GameLogicData::sCreate(); });
    GameLogicData* d = GameLogicData::sm_instance;
    ASSERT_NE(d, nullptr);
    d->loadEngineData(root()->getResource(MemberName("engine")));
    int32_t bank = 0;
    // The settings load, but car 1 has no entry to read its level1 from, so the lookup gives -1
    // with a line.
    const std::string out = qzk_test::captureStdout([&] { bank = d->getEngineBankId(1, Boolean(false)); });
    EXPECT_EQ(bank, -1);
    EXPECT_NE(out.find("main.rdf: no \"carenginesound\"/\"enginesounds\" entry 1; car 1 has no engine sound bank."),
              std::string::npos)
        << out;
    d->unloadEngineData();
}

TEST_F(GameLogicDataTest, PlayerCarLevelBySpeedRange) {
    create();
    // The rating is read in rule mode 1; mode 0 asserts, as the last check shows.
    GameLogicData::sm_instance->getRaceSettings().mRuleMode = 1;
    GameLogicData::sm_instance->getRaceSettings().mEngineClass = 0;
    AICarSelect ai;
    ai.init(root()->getResource(MemberName("ai")));
    ai.init(nullptr);  // nothing changes
    // Bounds are stored as fx32, so 288 reads back as 288 * 4096.
    EXPECT_EQ(ai.mSpeedRange[7], 288 * 4096);
    // Reference: top speed x 3.6 in double precision against the bounds.
    const double top[7] = {10, 20, 30, 40, 50, 60, 1000};
    // Worked example: car 2 tops at 30, and 30 * 3.6 = 108 first fits (2 + 1) * 36 = 108, giving
    // level 2. Car 6 at 1000 gives 3600, above the last bound of 288, so -1. Car 3 is skipped and
    // stays -1.
    for (int c = 0; c < 7; ++c) {
        int want = -1;
        for (int i = 0; i < 8 && c != 3; ++i)
            if ((i + 1) * 36.0 >= top[c] * 3.6) {
                want = i;
                break;
            }
        EXPECT_EQ(ai.getPlayerCarPerformanceLevel(c), want) << "car " << c;
    }
    EXPECT_EQ(ai.getPlayerCarPerformanceLevel(6), -1) << "faster than every range";
    EXPECT_EQ(ai.getPlayerCarPerformanceLevel(3), -1) << "no gear";
    // From level 0, the first five deltas -2, 0, 3, 7, 9 come out clamped to the range 0 to 7.
    ai.calculateAICarPerformanceLevel(0);
    const int clamped[5] = {0, 0, 3, 7, 7};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ai.mAICarLevels[k], clamped[k]) << k;
    EXPECT_FALSE(bool(ai.testNoRepeatId(2, 5)));
    // testNoRepeatId(2, 5) holds only after calculateAICarInfo, and (2, 2) still fails.
    ai.calculateAICarInfo(99);
    EXPECT_TRUE(bool(ai.testNoRepeatId(2, 5)));
    EXPECT_FALSE(bool(ai.testNoRepeatId(2, 2)));
    GameLogicData::sm_instance->getRaceSettings().mRuleMode = 0;
    EXPECT_DEATH(ai.getPlayerCarPerformanceLevel(0), "0");
}

TEST_F(GameLogicDataTest, TuningPoints) {
    create();
    FozzLevelCalculator f;
    f.init(root()->getResource(MemberName("fozz")));
    // The tree's fozzlevelpointsum is 0, and a zero sum gives 0 percent.
    EXPECT_EQ(f.calculatePercent(50), 0) << "a sum of 0 gives 0";
    // The largest engine, braking, suspension and tires points plus the five single-part points
    // add up to 111.
    const int full = 20 + 8 + 12 + 4 + 7 + 11 + 13 + 17 + 19;
    // Set by hand in place of the tree's 0 so that percents can be checked.
    f.mTable[FozzLevelCalculator::kSum] = full;
    EXPECT_EQ(f.calculatePercent(full), 100);
    // Integer math: full / 2 is 55, and 55 * 100 / 111 = 49.
    EXPECT_EQ(f.calculatePercent(full / 2), full / 2 * 100 / full);
    // blingpointperlevel 2.5 is stored as fx32: 2.5 * 4096 = 10240.
    EXPECT_EQ(f.mTable[FozzLevelCalculator::kBlingPerLevel], 10240);
    SCarPart part{2, 3};
    EXPECT_EQ(f.calculateFozzLevel(&part), 15);
    EXPECT_EQ(f.calculatePercent(&part), 0);
    // For the tables, the change is the new level's points minus the old level's: engine 5 to 20
    // gives 15, braking 8 to 2 gives -6, suspension 0 to 6 gives 6.
    EXPECT_EQ(f.changeEngine(1, 4), 15);
    EXPECT_EQ(f.changeBraking(4, 1), -6);
    EXPECT_EQ(f.changeSuspension(0, 2), 6);
    EXPECT_EQ(f.changeTires(3, 3), 0);
    // In these cases a single part gives +points on a rise, -points on a fall and 0 when
    // unchanged. Rim 0 to 2 gives 7, front kit 1 to 0 gives -11, funny touch -1 to 0 gives 17, and
    // vinyl 0 to -1 gives -19.
    EXPECT_EQ(f.changeRimType(0, 2), 7);
    EXPECT_EQ(f.changeFrontKit(1, 0), -11);
    EXPECT_EQ(f.changeRearWing(1, 1), 0);
    EXPECT_EQ(f.changeFunnyTouch(-1, 0), 17);
    EXPECT_EQ(f.changeVinyl(0, -1), -19);
    EXPECT_EQ(f.getBpCofficient(0), 0);
}

}  // namespace
