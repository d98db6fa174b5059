// The loading screen: its configuration parser, the pace of its drawing,
// what a drawn frame shows (read back from the GL context) and the bounded
// wait for the spoken tip.
#include <gtest/gtest.h>

#include "General/Audio/AudioDevice.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameProcess/LoadingConfig.h"
#include "tests/ZogKart/GameProcess/TitleFixture.h"

using qzk_test::readPixel;
using qzk_test::Rgba;

// Each case gives a tip line and, when it parses, the image, position and voice expected; the
// voice keeps a trailing carriage return, "a@b@[1,2]" splits at the first "@" and a minus sign in
// front of a number is dropped, so "-5" reads as 5.
TEST(LoadingConfig, TipLines) {
    const struct {
        const char* line;
        bool ok;
        const char* image;
        int x, y;
        const char* voice;
    } cases[] = {
        {"tip@[12,34]", true, "tip", 12, 34, ""},
        {"tip@[12,34]^say_this", true, "tip", 12, 34, "say_this"},
        {"tip@[-5,7]^v", true, "tip", 5, 7, "v"},
        {"tip@[ 3 ; 4 ]", true, "tip", 3, 4, ""},
        {"tip@[12,34]^v\r", true, "tip", 12, 34, "v\r"},
        {"a@b@[1,2]", true, "a", 1, 2, ""},
        {"tip@[12]", false, "", 0, 0, ""},
        {"tip@[1,2,3]", false, "", 0, 0, ""},
        {"tip[12,34]", false, "", 0, 0, ""},
        {"tip@12,34]", false, "", 0, 0, ""},
        {"tip@[12,34", false, "", 0, 0, ""},
        {"tip@[]", false, "", 0, 0, ""},
        // Numbers past the 32-bit range saturate instead of overflowing.
        {"tip@[2147483647,2147483648]", true, "tip", 2147483647, 2147483647, ""},
        {"tip@[99999999999999999999,0012]", true, "tip", 2147483647, 12, ""},
    };
    for (const auto& c : cases) {
        TipResource tip;
        // Both coordinates start at 99 so a passing case shows that the parser really wrote each
        // one.
        tip.x = 99;
        tip.y = 99;
        EXPECT_EQ(ParseTipResource(tip, c.line), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(tip.image, c.image) << c.line;
        EXPECT_EQ(tip.x, c.x) << c.line;
        EXPECT_EQ(tip.y, c.y) << c.line;
        EXPECT_EQ(tip.voice, c.voice) << c.line;
    }
    // A location without a comma fails and leaves both outputs as they were.
    int x = -1, y = -1;
    EXPECT_FALSE(ParseLocation("12", x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(LoadingConfig, Blocks) {
    LoadingResource blocks[9];
    // Comments inside a block keep it open; an empty line closes it; empty
    // lines outside blocks are skipped.
    const char text[] = "\n# header\nsplashA\na@[1,2]^va\n# between tips\nb@[3,4]\n\n\n\nsplashB\n#\nc@[5,6]";
    // The text holds two blocks: splashA with tips a and b, where the comment between them does
    // not end the block, and splashB with tip c after a lone "#".
    EXPECT_EQ(ParseLoadingConfig(text, blocks, 9), 2);
    EXPECT_EQ(blocks[0].splash, "splashA");
    ASSERT_EQ(blocks[0].tips.size(), 2u);
    EXPECT_EQ(blocks[0].tips.front().voice, "va");
    EXPECT_EQ(blocks[0].tips.back().image, "b");
    EXPECT_EQ(blocks[1].splash, "splashB");
    ASSERT_EQ(blocks[1].tips.size(), 1u);
    EXPECT_EQ(blocks[1].tips.front().x, 5);
}

TEST(LoadingConfig, NineBlocksAndTheTenthUnread) {
    std::string nine, ten;
    // Builds nine blocks "s0" to "s8", each a single splash line, with one empty line between
    // neighbours.
    for (int b = 0; b < 9; ++b) nine += (b ? "\n\ns" : "s") + std::to_string(b);
    LoadingResource blocks[10];
    EXPECT_EQ(ParseLoadingConfig(nine.c_str(), blocks, 9), 9);
    EXPECT_EQ(blocks[8].splash, "s8");
    // A tenth block follows, with a line that would stop the program if it were read as a tip.
    // With a limit of nine it is never read, so the call returns and more[9] stays empty.
    ten = nine + "\n\ns9\nbad tip line\n";
    LoadingResource more[10];
    EXPECT_EQ(ParseLoadingConfig(ten.c_str(), more, 9), 9);
    EXPECT_EQ(more[9].splash, "");
    // The sample title's own configuration also fills all nine slots.
    EXPECT_EQ(ParseLoadingConfig(titlefix::loadingConfigText().c_str(), more, 9), 9);
}

// A tip line without "@[x,y]" ends the process with this message instead of returning a count.
TEST(LoadingConfigDeathTest, ABadTipLineStops) {
    LoadingResource blocks[9];
    EXPECT_DEATH(ParseLoadingConfig("splash\nno location here\n", blocks, 9), "Parse tip resource failed.");
}

namespace {

// Runs against a started title, so the game manager already holds the loading animation and the
// parsed loading blocks.
class LoadingScreenTest : public titlefix::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        start();
        // Start-up showed its own loading screen: the tip was spoken and the
        // animation moved on. Each case starts from a quiet log and the
        // animation's first frame.
        Platform::Audio::clearLog();
        // Rewinds the animation to its first frame, so the track times checked below start from
        // zero.
        AnimatedModel2D* anim = gm->mLoadingAnim;
        anim->stop();
        anim->startAnimation(0, 0, 0);
        anim->update(Fixed());
    }
    // Moves the device's clock by ms milliseconds.
    static void wait(uint64_t ms) { Platform::Clock::advance(ms * 1000); }
    // Runs one loading update and reports whether it drew, judged by the "Render accepted" trace
    // it prints.
    bool update() {
        std::string out = qzk_test::captureStdout([this] { gm->LoadingUpdate(); });
        return out.find("[LOADING] Render accepted") != std::string::npos;
    }
};

}  // namespace

TEST_F(LoadingScreenTest, DrawsAtOnceThenAtMostEveryTenthOfASecond) {
    gm->LoadingStart(0);
    ASSERT_NE(gm->mSplashScreen, nullptr);
    ASSERT_NE(gm->mTipTexture, nullptr);
    ASSERT_NE(gm->mLoadingAnim, nullptr);
    Fixed animBefore = gm->mLoadingAnim->controller()->track().time;
    // Right after LoadingStart the update draws at once, and the animation's time does not move on
    // that first draw.
    EXPECT_TRUE(update());  // the first call draws without advancing
    EXPECT_EQ(gm->mLoadingAnim->controller()->track().time, animBefore);
    wait(50);
    // Only 50 ms have passed, less than a tenth of a second, so no frame is drawn.
    EXPECT_FALSE(update());
    wait(350);  // 0.4 s after the start
    EXPECT_TRUE(update());
    // 400 ms on the clock became 819 raw units of track time, which is about 0.2 s at 4096 units a
    // second. The animation moves at half the clock's pace.
    EXPECT_EQ(gm->mLoadingAnim->controller()->track().time.raw() - animBefore.raw(), 819);
    // The call right after a draw is refused because no time has passed.
    EXPECT_FALSE(update());
    gm->LoadingFinish();
}

TEST_F(LoadingScreenTest, AFrameShowsTheSplashAndTheTip) {
    gm->LoadingStart(0);
    ASSERT_TRUE(update());
    EXPECT_EQ(readPixel(160, 120), titlefix::kSplashColour);
    EXPECT_EQ(readPixel(2, 2), titlefix::kSplashColour);
    EXPECT_EQ(readPixel(317, 237), titlefix::kSplashColour);
    using titlefix::kTipX, titlefix::kTipY, titlefix::kTipWidth, titlefix::kTipHeight;
    EXPECT_EQ(readPixel(kTipX, kTipY), titlefix::kTipColour);
    EXPECT_EQ(readPixel(kTipX + kTipWidth - 1, kTipY + kTipHeight - 1), titlefix::kTipColour);
    // The three checks below look one pixel past the tip's right, bottom and left edges, where the
    // splash shows again. So the tip covers exactly kTipWidth by kTipHeight pixels from (kTipX,
    // kTipY).
    EXPECT_EQ(readPixel(kTipX + kTipWidth, kTipY), titlefix::kSplashColour);
    EXPECT_EQ(readPixel(kTipX, kTipY + kTipHeight), titlefix::kSplashColour);
    EXPECT_EQ(readPixel(kTipX - 1, kTipY), titlefix::kSplashColour);
    // The loading animation's 16 x 16 frame, centred on its position near
    // the bottom right corner.
    EXPECT_EQ(readPixel(titlefix::kAnimX - 8, titlefix::kAnimY - 8), titlefix::kAnimColour);
    // The frame covers kAnimX-8 to kAnimX+7 on each axis. The next two checks sit just outside
    // that range.
    EXPECT_EQ(readPixel(titlefix::kAnimX + 7, titlefix::kAnimY + 7), titlefix::kAnimColour);
    EXPECT_EQ(readPixel(titlefix::kAnimX - 9, titlefix::kAnimY), titlefix::kSplashColour);
    EXPECT_EQ(readPixel(titlefix::kAnimX + 8, titlefix::kAnimY + 8), titlefix::kSplashColour);
    gm->LoadingFinish();
    // LoadingFinish releases the splash, the tip texture and the tip.
    EXPECT_EQ(gm->mSplashScreen, nullptr);
    EXPECT_EQ(gm->mTipTexture, nullptr);
    EXPECT_EQ(gm->mTip, nullptr);
}

TEST_F(LoadingScreenTest, FinishWaitsForTheSpokenTip) {
    gm->LoadingStart(0);
    ASSERT_GT(gm->mVoiceSequence, 0);
    update();
    uint64_t before = Platform::Clock::nowMicroseconds();
    std::string out = qzk_test::captureStdout([this] { gm->LoadingFinish(); });
    uint64_t waited = Platform::Clock::nowMicroseconds() - before;
    // Block 0's voice "tip.ogg" ends on its own, so the wait lasts at least 0.4 s and stays well
    // under the give-up limit. The audio log shows one start and one end.
    EXPECT_GE(waited, 400000u);
    EXPECT_LT(waited, 1500000u);
    EXPECT_FALSE(gm->GetAudioDevice().isSequencePlaying(gm->mVoiceSequence));
    ASSERT_EQ(Platform::Audio::events(Platform::Audio::Op::Start).size(), 1u);
    EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::Start)[0].path, "Data/Sound/tip.ogg");
    EXPECT_EQ(Platform::Audio::events(Platform::Audio::Op::End).size(), 1u);
    EXPECT_NE(out.find("[LOADING] Render accepted"), std::string::npos);
    EXPECT_EQ(out.find("Gave up"), std::string::npos);
}

TEST_F(LoadingScreenTest, FinishGivesUpOnAVoiceThatDoesNotEnd) {
    gm->LoadingStart(1);
    ASSERT_GT(gm->mVoiceSequence, 0);
    update();
    uint64_t before = Platform::Clock::nowMicroseconds();
    std::string out = qzk_test::captureStdout([this] { gm->LoadingFinish(); });
    uint64_t waited = Platform::Clock::nowMicroseconds() - before;
    // Block 1's voice never ends, so LoadingFinish waits the full kLongestVoiceWait and gives up
    // no more than 0.2 s later. It still releases the splash afterwards.
    EXPECT_GE(waited, static_cast<uint64_t>(AppGameManager::kLongestVoiceWait * 1e6));
    EXPECT_LT(waited, static_cast<uint64_t>(AppGameManager::kLongestVoiceWait * 1e6) + 200000u);
    EXPECT_NE(out.find("Gave up"), std::string::npos);
    EXPECT_EQ(gm->mSplashScreen, nullptr);
}

TEST_F(LoadingScreenTest, ABlockWithoutTipsShowsOnlyItsSplash) {
    gm->LoadingStart(4);
    // Block 4 has no tips, so no tip texture is made, and the pixel where a tip would sit shows
    // block 4's own splash colour.
    EXPECT_EQ(gm->mTipTexture, nullptr);
    ASSERT_TRUE(update());
    EXPECT_EQ(readPixel(titlefix::kTipX, titlefix::kTipY), titlefix::kOtherSplashColour);
    gm->LoadingFinish();
}

TEST_F(LoadingScreenTest, AMissingSplashOrABadKindStops) {
    // A splash name with no matching texture trips the assertion on mSplashScreen. Kinds 9 and -1
    // fall outside the block range.
    _LoadingResources[3].splash = "nothing";
    EXPECT_DEATH(gm->LoadingStart(3), "mSplashScreen != 0");
    EXPECT_DEATH(gm->LoadingStart(9), "type >= 0 && type < kLoadingBlockCount");
    EXPECT_DEATH(gm->LoadingStart(-1), "type >= 0 && type < kLoadingBlockCount");
}

TEST_F(LoadingScreenTest, TheAnimationLoops) {
    AnimatedModel2D* anim = gm->mLoadingAnim;
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isPlaying());
    gm->LoadingStart(4);
    update();
    // The clock's 800 ms become 0.4 s of track time, which is 1638 raw units.
    wait(800);  // the animation advances by 0.4 s of its 0.5 s
    ASSERT_TRUE(update());
    EXPECT_EQ(anim->controller()->track().time.raw(), 1638);
    // The animation reaches 0.55 s, which is past its 0.5 s end. It restarts at exactly 0 rather
    // than carrying over the 0.05 s beyond the end.
    wait(300);  // 0.15 s more reach the end: it starts again from 0
    ASSERT_TRUE(update());
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->controller()->track().time.raw(), 0);
    wait(200);
    ASSERT_TRUE(update());
    // 200 ms on the clock give 0.1 s of track time, which is 410 raw units.
    EXPECT_EQ(anim->controller()->track().time.raw(), 410);
    gm->LoadingFinish();
}
