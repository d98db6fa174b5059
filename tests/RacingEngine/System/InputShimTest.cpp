// The racing engine's input shim: action masks over the game pad, the
// pad's frame bookkeeping, its random button and the key-mapping table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/System/SR_InputManager.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {
// Returned by every scripted draw; each random-button case sets it first.
int sValue = 0;
// Number of scripted draws since the last reset, checked per case.
int sDraws = 0;
int scripted() {
    ++sDraws;
    return sValue;
}
void noSeed(unsigned) {}
const Random::Source kScripted = {scripted, noSeed};
}  // namespace

TEST(SR_InputManager, NothingFeedsThePadSoNothingIsEverReleased) {
    SR_InputManager& input = SR_InputManager::instance();
    EXPECT_EQ(&input, &SR_InputManager::instance());
    // Five frames of update() with no input fed in leave every action unpressed and unreleased.
    for (int frame = 0; frame < 5; ++frame) {
        for (int action = 0; action < SR_InputManager::kActionCount; ++action) {
            EXPECT_FALSE(input.isReleased(action));
            EXPECT_FALSE(input.isPressed(action));
        }
        input.update();
    }
}

TEST(SR_InputManager, ActionsSharingAMaskAnswerTogether) {
    SR_InputManager input;
    // Mapping type 0 lets one set call answer for several actions, so the checks below read
    // actions other than the one that was set.
    input.setKeyMappingType(0);
    input.setPressed(1);
    EXPECT_TRUE(input.isPressed(14));
    EXPECT_FALSE(input.isPressed(5));
    EXPECT_TRUE(input.isPressed(10));   // mask 9 shares bit 8 with mask 10
    EXPECT_FALSE(input.isTriggered(1));
    input.setTriggered(5);
    EXPECT_TRUE(input.isTriggered(12));
    input.setReleased(0);
    EXPECT_TRUE(input.isReleased(0));
    EXPECT_FALSE(input.isPressed(-1));
    EXPECT_FALSE(input.isPressed(22));
    input.setPressed(22);
    EXPECT_EQ(input.getActionMask(21), 8u);
    EXPECT_EQ(input.getKeyMappingCount(), 0);
}

TEST(SR_InputManager, AnyKeyAndFrameUpdate) {
    SR_InputManager input;
    input.setKeyMappingType(3);
    EXPECT_FALSE(input.isAnyKeyPressed());
    input.setPressed(0);
    EXPECT_TRUE(input.isAnyKeyPressed());
    input.setTriggered(0);
    EXPECT_FALSE(input.isAnyKeyTriggered());
    // The frame step turns action 0's press into a release and makes the earlier trigger visible
    // to isAnyKeyTriggered.
    input.update();
    EXPECT_TRUE(input.isReleased(0));
    EXPECT_FALSE(input.isPressed(0));
    EXPECT_TRUE(input.isAnyKeyTriggered());
    EXPECT_TRUE(input.isAnyKeyPressed());  // pressed 0 differs from the previous 4
    input.reset();
    EXPECT_FALSE(input.isReleased(0));
    EXPECT_FALSE(input.isAnyKeyTriggered());
}

TEST(SR_GamePad, UpdateMovesPressedToReleased) {
    SR_GamePad pad;
    pad.pressed = 0x10;
    pad.triggered = 0x2;
    pad.update();
    EXPECT_EQ(pad.released, 0x10);
    EXPECT_EQ(pad.pressed, 0);
    EXPECT_EQ(pad.triggered, 0);
    EXPECT_EQ(pad.previousPressed, 0x10);
    EXPECT_EQ(pad.previousTriggered, 0x2);
    pad.update();
    EXPECT_EQ(pad.released, 0);
}

TEST(SR_GamePad, RandomButtonChoosesAmongTheFreeCandidates) {
    Random::sSetSource(&kScripted);
    SR_GamePad pad;
    // Fields: the pressed bits, the value the draw returns, the expected button and the expected
    // draw count.
    struct Case { uint16_t pressed; int draw; uint16_t expected; int draws; } cases[] = {
        {0x0F, 0, 0, 0}, {0x00, 0, 7, 1}, {0x00, 1, 8, 1}, {0x01, 0, 8, 1}, {0x08, 5, 7, 1}, {0x30, 3, 8, 1},
    };
    for (const Case& k : cases) {
        pad.pressed = k.pressed;
        sValue = k.draw;
        sDraws = 0;
        EXPECT_EQ(pad.selectRandomButton(), k.expected) << k.pressed;
        EXPECT_EQ(sDraws, k.draws) << k.pressed;
    }
    SR_InputManager input;
    sValue = 1;
    EXPECT_EQ(input.selectRandomButton(4), 8u);
    EXPECT_EQ(input.getActionMask(4), 8u);
    // Leaving kScripted installed would feed its fixed value to every later random draw.
    Random::sSetSource(nullptr);
}

TEST(SR_InputManagerDeathTest, InitializeStops) {
    SR_InputManager input;
    EXPECT_DEATH(input.initialize(), "RacingEngine/System/SR_InputManager\\.cpp:[0-9]+: .*Assertion `0' failed");
}

namespace {
// The key-mapping table from a resource tree compiled by qzk_rdfc.
class KeyMappingTest : public qzk_test::TempFolderTest {
protected:
    // The base SetUp runs first so the temp folder exists before anything is put in it.
    void SetUp() override {
        TempFolderTest::SetUp();
        life.clearResourceTreeAtEnd();  // the tree loadTree() reads
    }
    // Services stop before the base class tears down the folder the tree was built in.
    void TearDown() override {
        life.stopAll();
        TempFolderTest::TearDown();
    }
    // Owns the resource tree loaded for the test and clears it when stopped.
    qzk_test::Services life;
    // Builds Data/main.waf from source and loads it as the resource tree.
    void loadTree(const std::string& source) {
        put("tree.xml", source);
        // qzk_rdfc compiles tree.xml into the rdf folder; a nonzero exit fails the helper here.
        ASSERT_EQ(qzk_test::runTool("qzk_rdfc", std::vector<std::string>{path("tree.xml"), path("rdf")}), 0);
        std::filesystem::create_directories(dir / "Data");
        // qzk_waf packs that folder into Data/main.waf; the Data folder has to exist first for it.
        ASSERT_EQ(qzk_test::runTool("qzk_waf", std::vector<std::string>{"pack", path("Data/main.waf"), path("rdf")}), 0);
        // The loader's console output is captured so it does not clutter the test log.
        qzk_test::captureStdout([this] { life.resourceTreeFrom(dir); });
        // An ASSERT in this void helper only returns from the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(SResources::sResource->isLoaded());
    }
};
}  // namespace

TEST_F(KeyMappingTest, EntriesGiveTheirFourWordsAndAMissingMappingIsZero) {
    // Three entries: two give four int32 words each, the third has no mapping array.
    ASSERT_NO_FATAL_FAILURE(loadTree(
        "<resource><resource name=\"gameplay\"><resource name=\"options\">"
        "<array name=\"keymapping\" type=\"resource\">"
        "<resource><array name=\"mapping\" type=\"int32\"><item>1</item><item>2</item><item>3</item><item>4</item></array></resource>"
        "<resource><array name=\"mapping\" type=\"int32\"><item>-7</item><item>0x7FFFFFFF</item><item>0</item><item>-1</item></array></resource>"
        "<resource><int32 name=\"other\">5</int32></resource>"
        "</array></resource></resource></resource>"));
    SR_InputManager input;
    input.loadKeyMapping();
    // Every entry counts, including the one without a mapping.
    ASSERT_EQ(input.getKeyMappingCount(), 3);
    // The entry without a mapping reads as four zeros; -7, 0x7FFFFFFF and -1 come through
    // unchanged.
    const int32_t want[3][4] = {{1, 2, 3, 4}, {-7, 0x7FFFFFFF, 0, -1}, {0, 0, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(input.getKeyMapping(i, k), want[i][k]) << i << "," << k;
    // An entry index past the count or a word index past 3 reads 0.
    EXPECT_EQ(input.getKeyMapping(3, 0), 0);
    EXPECT_EQ(input.getKeyMapping(0, 4), 0);
}

using KeyMappingDeathTest = KeyMappingTest;

// A mapping of fewer than four words is read past its end: the array's check stops.
TEST_F(KeyMappingDeathTest, AShortMappingStops) {
    // Only two words, where loadKeyMapping reads four.
    ASSERT_NO_FATAL_FAILURE(loadTree(
        "<resource><resource name=\"gameplay\"><resource name=\"options\">"
        "<array name=\"keymapping\" type=\"resource\">"
        "<resource><array name=\"mapping\" type=\"int32\"><item>1</item><item>2</item></array></resource>"
        "</array></resource></resource></resource>"));
    SR_InputManager input;
    EXPECT_DEATH(input.loadKeyMapping(), "Assertion `index<mLength' failed");
}

TEST_F(KeyMappingTest, NoTableOrNoTreeLeavesNone) {
    SR_InputManager input;
    // Loading with no tree gives a count of 0 rather than failing.
    input.loadKeyMapping();  // no resource tree at all
    EXPECT_EQ(input.getKeyMappingCount(), 0);
    ASSERT_NO_FATAL_FAILURE(
        loadTree("<resource><resource name=\"gameplay\"><int32 name=\"x\">1</int32></resource></resource>"));
    // A tree without the gameplay options keymapping array also leaves the count at 0, even on a
    // second load into the same manager.
    input.loadKeyMapping();
    EXPECT_EQ(input.getKeyMappingCount(), 0);
}
