// Skinned figures loaded from tool-made files through the banks and posed:
// rest transforms, parent concatenation, slerp and lerp between key frames
// (checked against hand-worked matrices), sharing through the banks, and
// the faults: short actions, action ids the kit lacks, full banks and
// every load-time check of the three files; the single-frame pose, the
// reference point, the second play info, binding a skeleton alone and
// turning a vector by a matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "RacingEngine/Model/AnimatedModel/ActionKit.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/AnimHelper.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using anim::AnimInfo;

// Bones: root (rest at 5, 6, 7), arm below it (rest 0, 20, 0), hand below
// the arm (rest 3, 0, 0). Actions animate the arm only.
const char* const kArmFigure = R"(
bone root - rest t 5 6 7
bone arm root rest t 0 20 0
bone hand arm rest t 3 0 0
action pair 2       # a pure translation from 0 to 8
key arm 0 t 0 0 0
key arm 1 t 8 0 0
action turn 2       # a quarter turn about z while moving to 40
key arm 0 t 0 0 0
key arm 1 rz 90 t 40 0 0
action still 1
key arm 0 t 1 2 3
action long 10
key arm 0 t 0 0 0
key arm 1 t 0 0 0
key arm 2 t 0 0 0
key arm 3 t 0 0 0
key arm 4 t 0 0 0
key arm 5 t 0 0 0
key arm 6 t 0 0 0
key arm 7 t 0 0 0
key arm 8 t 0 0 0
key arm 9 t 0 0 0
)";

constexpr int kPair = 1, kTurn = 2, kStill = 3, kLong = 4, kOther = 5;

MtxFx44 translation(double x, double y, double z) {
    MtxFx44 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 4096;
    m.m[3][0] = fx32(std::lround(x * 4096));
    m.m[3][1] = fx32(std::lround(y * 4096));
    m.m[3][2] = fx32(std::lround(z * 4096));
    return m;
}

void expectMatrix(const MtxFx44& actual, const MtxFx44& expected, int tolerance, const char* what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << what << " [" << i << "][" << j << "]";
}

class FigureTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        qzk_test::TempFolderTest::SetUp();
        files = figfix::makeFigure(dir / "fig", kArmFigure, {}, {"pair", "turn", "still", "long"});
        // A two-bone figure whose action cannot fit the three-bone skeleton.
        other = figfix::makeFigure(dir / "other",
                                   "bone a -\nbone b a\naction wag 2\nkey b 0 t 0 0 0\nkey b 1 t 1 0 0\n", {}, {"wag"});
        archive = std::make_unique<racefix::RaceArchive>(dir / "archive");
        skeleton = archive->addBytes("figure.ske", files.skeleton);
        model = archive->addBytes("figure.mdl", files.model);
        for (const char* a : {"pair", "turn", "still", "long"})
            actions.push_back(archive->addBytes(a, files.actions[a]));
        otherSkeleton = archive->addBytes("other.ske", other.skeleton);
        otherAction = archive->addBytes("wag", other.actions["wag"]);
    }
    void TearDown() override {
        life.stopAll();
        archive.reset();
        qzk_test::TempFolderTest::TearDown();
    }
    void open() {
        ASSERT_TRUE(archive->open());
        life.figureBanks();
    }
    std::vector<std::pair<int, FileId>> kit() const {
        return {{kPair, actions[0]}, {kTurn, actions[1]}, {kStill, actions[2]}, {kLong, actions[3]}};
    }
    bool load(Animation& a) { return a.init(nullptr, model, skeleton, nullptr, kit()); }
    // Plays action id at one key frame per second, so that dt 2048 is half a frame.
    void playAtOneFramePerSecond(Animation& a, int id) {
        a.changeAction(id);
        a.getAnimInfo().mSpeed = 4096;
    }

    figfix::FigureFiles files, other;
    std::unique_ptr<racefix::RaceArchive> archive;
    qzk_test::Services life;  // the banks
    int skeleton = 0, model = 0, otherSkeleton = 0, otherAction = 0;
    std::vector<int> actions;
};

TEST_F(FigureTest, UntilPosedEveryBoneHoldsItsRestTransform) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    const anim::SkeletonInstance& s = a.getSkeletonInstance();
    ASSERT_EQ(s.getNumTransform(), 3);
    expectMatrix(s.getTransform(0), translation(5, 6, 7), 0, "root");
    expectMatrix(s.getTransform(1), translation(0, 20, 0), 0, "arm");
    expectMatrix(s.getTransform(2), translation(3, 0, 0), 0, "hand");
    a.update(128);  // no action yet: nothing moves
    expectMatrix(s.getTransform(1), translation(0, 20, 0), 0, "arm");
}

TEST_F(FigureTest, ChildrenConcatenateTheirLocalTransformWithTheirParents) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    playAtOneFramePerSecond(a, kPair);
    a.update(2048);  // frames 0 and 1, fraction one half: the arm at 4, 0, 0
    const AnimInfo& info = a.getAnimInfo();
    ASSERT_EQ(info.mFrame, 0);
    ASSERT_EQ(info.mNextFrame, 1);
    ASSERT_EQ(info.mFraction, 2048);
    const anim::SkeletonInstance& s = a.getSkeletonInstance();
    expectMatrix(s.getTransform(0), translation(5, 6, 7), 0, "root keeps its rest");
    expectMatrix(s.getTransform(1), translation(9, 6, 7), 0, "arm: (4, 0, 0) x root");
    expectMatrix(s.getTransform(2), translation(12, 6, 7), 0, "hand: rest (3, 0, 0) x arm");
}

TEST_F(FigureTest, RotationsSlerpAndTranslationsLerp) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    playAtOneFramePerSecond(a, kTurn);
    a.update(2048);
    // Half of a quarter turn: 45 degrees (cos = sin = 0.7071 x 4096 = 2896.3);
    // half of 40 is 20, plus the root's 5, 6, 7.
    const double c = std::cos(std::numbers::pi / 4) * 4096;
    MtxFx44 arm = translation(25, 6, 7);
    arm.m[0][0] = arm.m[1][1] = fx32(std::lround(c));
    arm.m[0][1] = fx32(std::lround(c));
    arm.m[1][0] = -fx32(std::lround(c));
    expectMatrix(a.getSkeletonInstance().getTransform(1), arm, 4, "arm");
    // The hand's rest (3, 0, 0) turned by 45 degrees: (2.1213, 2.1213, 0) on top.
    MtxFx44 hand = arm;
    hand.m[3][0] = fx32(std::lround((25 + 3 * std::cos(std::numbers::pi / 4)) * 4096));
    hand.m[3][1] = fx32(std::lround((6 + 3 * std::sin(std::numbers::pi / 4)) * 4096));
    expectMatrix(a.getSkeletonInstance().getTransform(2), hand, 16, "hand");
}

TEST_F(FigureTest, OneSkeletonServesTwoFiguresAndIdsShareByTheirLowSixteenBits) {
    open();
    Animation a, b;
    ASSERT_TRUE(load(a));
    ASSERT_TRUE(load(b));
    EXPECT_EQ(a.getSkeletonInstance().getTemplate(), b.getSkeletonInstance().getTemplate());
    EXPECT_EQ(a.getModel(), b.getModel());
    // Id + 65536 names no file of the archive: only the shared entry answers.
    std::string log;
    const anim::SkeletonTemplate* aliased = nullptr;
    log = qzk_test::captureStdout([&] { aliased = anim::SkeletonBank::sSkeBankInstance->load(skeleton + 65536); });
    EXPECT_EQ(aliased, a.getSkeletonInstance().getTemplate());
    EXPECT_EQ(log, "");
}

TEST_F(FigureTest, ChangingToTheCurrentActionKeepsItsPlaceUnlessForced) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    a.changeAction(kLong, Animation::kModeLoop);
    EXPECT_EQ(a.getAnimInfo().mLength, 36864);
    for (int u = 0; u < 3; ++u) a.update(128);
    ASSERT_EQ(a.getAnimInfo().mPosition, 3 * 1920);
    a.changeAction(kLong, Animation::kModeNormal);
    EXPECT_EQ(a.getAnimInfo().mPosition, 3 * 1920);
    EXPECT_EQ(a.getAnimInfo().mFlags & AnimInfo::kTypeMask, AnimInfo::kTypeLoop);
    a.changeAction(kLong, Animation::kModeBounce, 1);
    EXPECT_EQ(a.getAnimInfo().mPosition, 0);
    EXPECT_EQ(a.getAnimInfo().mFlags & AnimInfo::kTypeMask, AnimInfo::kTypeBounce);
}

TEST_F(FigureTest, AnActionIdTheKitLacksLeavesNoActionAndKeepsThePose) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    playAtOneFramePerSecond(a, kPair);
    a.update(2048);
    const MtxFx44 posed = a.getSkeletonInstance().getTransform(1);
    const std::string log = qzk_test::captureStdout([&] {
        a.changeAction(99);
        for (int u = 0; u < 3; ++u) a.update(128);
    });
    EXPECT_EQ(a.getCurrentAction(), nullptr);
    EXPECT_TRUE(a.getAnimInfo().isEnded());
    EXPECT_TRUE(a.isFinished());
    EXPECT_EQ(a.getAnimInfo().mActionId, 99);
    expectMatrix(a.getSkeletonInstance().getTransform(1), posed, 0, "pose kept");
    size_t warnings = 0;
    for (size_t at = log.find("Warning"); at != std::string::npos; at = log.find("Warning", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1u) << log;
    EXPECT_NE(log.find("no action 99"), std::string::npos) << log;
    // A known action plays again afterwards.
    a.changeAction(kPair);
    a.getAnimInfo().mSpeed = 4096;
    a.update(4096);
    expectMatrix(a.getSkeletonInstance().getTransform(1), translation(5 + 8.0 * 4095 / 4096, 6, 7), 1, "played");
}

TEST_F(FigureTest, AnActionOfAnotherSkeletonIsLeftOutOfTheKit) {
    open();
    Animation a;
    std::vector<std::pair<int, FileId>> withOther = kit();
    withOther.emplace_back(kOther, otherAction);
    std::string log =
        qzk_test::captureStdout([&] { ASSERT_TRUE(a.init(nullptr, model, skeleton, nullptr, withOther)); });
    EXPECT_NE(log.find("covers 2 bones of a skeleton of 3"), std::string::npos) << log;
    log = qzk_test::captureStdout([&] { a.changeAction(kOther); });
    EXPECT_EQ(a.getCurrentAction(), nullptr);
    EXPECT_NE(log.find("no action 5"), std::string::npos) << log;
}

TEST_F(FigureTest, ShortActionsPoseOnlyTheirOwnKeyFrames) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    // One key frame, played normally and looped: frame 0 only, and the loop ends.
    for (int mode : {Animation::kModeNormal, Animation::kModeLoop}) {
        a.changeAction(kStill, mode, 1);
        EXPECT_EQ(a.getAnimInfo().mLength, 0);
        for (int u = 0; u < 3; ++u) a.update(128);
        expectMatrix(a.getSkeletonInstance().getTransform(1), translation(6, 8, 10), 0, "the one key frame");
    }
    // Two key frames held at 1.0 (the straight pose): frames 1 and 2, the
    // second clamped to frame 1.
    a.changeAction(kPair, Animation::kModeNormal, 1);
    a.getAnimInfo().mPosition = 4096;
    a.getAnimInfo().mHold = 1;
    a.update(128);
    EXPECT_EQ(a.getAnimInfo().mFrame, 1);
    EXPECT_EQ(a.getAnimInfo().mNextFrame, 2);
    expectMatrix(a.getSkeletonInstance().getTransform(1), translation(13, 6, 7), 0, "frame 1");
    EXPECT_TRUE(a.isFinished());
}

TEST_F(FigureTest, AFullBankKeepsWhatItCannotKeyUntilItGoes) {
    ASSERT_TRUE(archive->open());
    life.figureBanks(1);
    anim::SkeletonBank& bank = *anim::SkeletonBank::sSkeBankInstance;
    const anim::SkeletonTemplate* first = bank.load(skeleton);
    const anim::SkeletonTemplate* second = bank.load(otherSkeleton);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getNumBone(), 2);
    EXPECT_EQ(bank.getNumUnkeyed(), 1);
    EXPECT_EQ(bank.load(skeleton), first);
    // Not keyed: read again, and kept as well; the leak checker sees both go.
    const anim::SkeletonTemplate* again = bank.load(otherSkeleton);
    EXPECT_NE(again, second);
    EXPECT_EQ(bank.getNumUnkeyed(), 2);
}

// A refused skeleton refuses the figure; a refused file is named.
TEST_F(FigureTest, AFigureWithoutItsSkeletonIsRefused) {
    const int broken = archive->addBytes("broken.ske", figfix::patched(files.skeleton, 0, 0));
    open();
    Animation a;
    bool loaded = true;
    const std::string log = qzk_test::captureStdout([&] { loaded = a.init(nullptr, model, broken, nullptr, kit()); });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(a.isLoaded());
    EXPECT_NE(log.find("broken.ske is refused: bone count not above 0"), std::string::npos) << log;
    a.changeAction(kPair);
    a.update(128);
    a.render(nullptr, 31, 4096, false);
    EXPECT_EQ(a.getCurrentAction(), nullptr);
}

// The turn's frame 1 (a quarter turn about z, at 40, 0, 0) copied as it
// stands: no parent (the root's 5, 6, 7 is not added), no interpolation;
// the unanimated root and hand keep what the instance held; an ended info
// changes nothing.
TEST_F(FigureTest, AnimateSingleCopiesOneFrameWithoutParents) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    a.changeAction(kTurn);
    const anim::ActionTemplate* turn = a.getCurrentAction();
    ASSERT_NE(turn, nullptr);
    anim::SkeletonInstance instance;
    instance.init(a.getSkeletonInstance().getTemplate());
    AnimInfo info;
    info.mFrame = 1;
    info.mFlags = AnimInfo::kTypeNormal | AnimInfo::kEnded;
    turn->animateSingle(&instance, &info);
    expectMatrix(instance.getTransform(1), translation(0, 20, 0), 0, "ended: rest");
    info.mFlags = AnimInfo::kTypeNormal;
    turn->animateSingle(&instance, &info);
    MtxFx44 arm = translation(40, 0, 0);
    arm.m[0][0] = arm.m[1][1] = 0;
    arm.m[0][1] = 4096;
    arm.m[1][0] = -4096;
    expectMatrix(instance.getTransform(1), arm, 1, "arm");
    expectMatrix(instance.getTransform(0), translation(5, 6, 7), 0, "root");
    expectMatrix(instance.getTransform(2), translation(3, 0, 0), 0, "hand");
    // A frame past the end is clamped to the last.
    info.mFrame = 7;
    instance.init(a.getSkeletonInstance().getTemplate());
    turn->animateSingle(&instance, &info);
    expectMatrix(instance.getTransform(1), arm, 1, "clamped");
    // The helper poses through the interpolation, parents included.
    info.mFrame = 0;
    info.mNextFrame = 1;
    info.mFraction = 4096;
    anim::AnimHelper::animateSingle(&instance, turn, &info, 0, Boolean());
    arm.m[3][0] = 45 * 4096;
    arm.m[3][1] = 6 * 4096;
    arm.m[3][2] = 7 * 4096;
    expectMatrix(instance.getTransform(1), arm, 1, "helper");
}

TEST_F(FigureTest, TheReferencePointIsTheFirstBonesFirstTranslation) {
    open();
    // The root is animated by none of the arm actions.
    Animation a;
    ASSERT_TRUE(load(a));
    a.changeAction(kPair);
    const VecFx32 none = a.getCurrentAction()->getRefPoint();
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    EXPECT_EQ(none.z, 0);
    const figfix::FigureFiles root =
        figfix::makeFigure(dir / "root", "bone a -\naction go 2\nkey a 0 t 1 2 -3\nkey a 1 t 4 5 6\n", {}, {"go"});
    const std::string& bytes = root.actions.at("go");
    const char* error = nullptr;
    const auto go = anim::ActionTemplate::create(
        FileImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "go"), &error);
    ASSERT_NE(go, nullptr) << error;
    const VecFx32 p = go->getRefPoint();
    EXPECT_EQ(p.x, 4096);
    EXPECT_EQ(p.y, 8192);
    EXPECT_EQ(p.z, -12288);
}

TEST_F(FigureTest, TheSecondPlayInfoIsResetWithTheFirstAndNeverPlays) {
    open();
    Animation a;
    EXPECT_EQ(a.getSecondAnimInfo().mFlags, 0x108u);
    EXPECT_EQ(a.getSecondAnimInfo().mSpeed, 61440);
    EXPECT_EQ(a.getSecondAnimInfo().mRate, 4096);
    EXPECT_EQ(a.getSecondAnimInfo().mActionId, -1);
    ASSERT_TRUE(load(a));
    a.changeAction(kLong, Animation::kModeLoop);
    for (int k = 0; k < 5; ++k) a.update(128);
    EXPECT_EQ(a.getAnimInfo().mPosition, 5 * 1920);
    EXPECT_EQ(a.getSecondAnimInfo().mFlags, 0x100u);
    EXPECT_EQ(a.getSecondAnimInfo().mActionId, kLong);
    EXPECT_EQ(a.getSecondAnimInfo().mLength, 36864);
    EXPECT_EQ(a.getSecondAnimInfo().mPosition, 0);
}

TEST_F(FigureTest, InitSkeletonBindsTheSkeletonAlone) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    Animation bare;
    bare.initSkeleton(a.getSkeletonInstance().getTemplate());
    EXPECT_TRUE(bare.isLoaded());
    EXPECT_EQ(bare.getModel(), nullptr);
    ASSERT_EQ(bare.getSkeletonInstance().getNumTransform(), 3);
    expectMatrix(bare.getSkeletonInstance().getTransform(2), translation(3, 0, 0), 0, "hand at rest");
    // Without a kit it has no action to play.
    bare.changeAction(kPair);
    EXPECT_EQ(bare.getCurrentAction(), nullptr);
}

// Row vector times the upper 3 x 3, each sum shifted right by 12: 1.5
// becomes 1 and -1.5 becomes -2; the fourth row and column play no part.
TEST(ApplyMtxTest, TurnsByTheUpperThreeByThreeAndShiftsEachSum) {
    MtxFx44 m{};
    m.m[0][0] = 2048;   // x' gets 0.5 x
    m.m[1][0] = 4096;   // and y
    m.m[2][1] = -4096;  // y' = -z
    m.m[1][2] = 4096;   // z' = y
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 999 * 4096;
    m.m[0][3] = m.m[3][3] = 77;
    const Vector3Fx a = anim::ApplyMtx(m, Vector3Fx(3, 0, 0));
    EXPECT_EQ(a.x, 1);
    const Vector3Fx b = anim::ApplyMtx(m, Vector3Fx(-3, 0, 0));
    EXPECT_EQ(b.x, -2);
    const Vector3Fx c = anim::ApplyMtx(m, Vector3Fx(8192, 4096, 12288));
    EXPECT_EQ(c.x, 4096 + 4096);
    EXPECT_EQ(c.y, -12288);
    EXPECT_EQ(c.z, 4096);
    // Products beyond 32 bits are summed whole.
    const Vector3Fx d = anim::ApplyMtx(m, Vector3Fx(0, 1000 * 4096, 0));
    EXPECT_EQ(d.x, 1000 * 4096);
}

// setData overwrites one matrix of the pose; the template's own space is
// the file's (initSpace answers -1).
TEST_F(FigureTest, SetDataOverwritesOneMatrixOfThePose) {
    open();
    Animation a;
    ASSERT_TRUE(load(a));
    anim::SkeletonInstance instance;
    instance.init(a.getSkeletonInstance().getTemplate());
    instance.setData(2, translation(9, 8, 7));
    expectMatrix(instance.getTransform(2), translation(9, 8, 7), 0, "set");
    expectMatrix(instance.getTransform(1), translation(0, 20, 0), 0, "others keep their rest");
    anim::SkeletonTemplate* t = const_cast<anim::SkeletonTemplate*>(instance.getTemplate());
    EXPECT_EQ(t->initSpace(3), -1);
    EXPECT_EQ(t->getNumBone(), 3);
}

// The kit: an id takes the first free slot once; a full kit or a repeated
// id is refused; -1 (the free mark) is neither kept nor found.
TEST(ActionKitTest, IdsTakeTheFirstFreeSlotOnce) {
    anim::ActionKit kit;
    EXPECT_EQ(kit.find(1), nullptr);
    kit.initSpace(2);
    EXPECT_EQ(kit.getCapacity(), 2);
    EXPECT_EQ(kit.find(-1), nullptr);
    EXPECT_TRUE(kit.insert(7, 70));
    EXPECT_FALSE(kit.insert(7, 71));
    EXPECT_FALSE(kit.insert(-1, 5));
    EXPECT_TRUE(kit.insert(0, 30));
    EXPECT_FALSE(kit.insert(9, 90));
    ASSERT_NE(kit.find(7), nullptr);
    EXPECT_EQ(*kit.find(7), 70);
    ASSERT_NE(kit.find(0), nullptr);
    EXPECT_EQ(*kit.find(0), 30);
    EXPECT_EQ(kit.find(9), nullptr);
    EXPECT_EQ(kit.find(-1), nullptr);
    kit.freeSpace();
    EXPECT_EQ(kit.find(7), nullptr);
    EXPECT_EQ(kit.getCapacity(), 0);
}

// A figure's kit holds what it was given, the first file of a repeated id.
TEST_F(FigureTest, TheFiguresKitKeepsTheFirstFileOfAnId) {
    open();
    Animation a;
    std::vector<std::pair<int, FileId>> k = kit();
    k.emplace_back(kPair, actions[3]);
    std::string out;
    out = qzk_test::captureStdout([&] { ASSERT_TRUE(a.init(nullptr, model, skeleton, nullptr, k)); });
    EXPECT_NE(out.find("lists action 1 twice"), std::string::npos) << out;
    EXPECT_EQ(a.getActionKit().getCapacity(), 5);
    ASSERT_NE(a.getActionKit().find(kPair), nullptr);
    EXPECT_EQ(*a.getActionKit().find(kPair), actions[0]);
    a.changeAction(kPair);
    EXPECT_EQ(a.getAnimInfo().mLength, 4096);
}

// The two-bone "wag" (bone a unanimated, bone b at t 0 and t 1 over two
// frames) read per frame: entry 0 is empty, entry 1 locates two matrices
// (bone b's two, as the file holds them). The count is the bone count; a
// frame past the end is clamped; an ended info hands out nothing. Read per
// frame, the three-bone "pair" needs three matrices behind the arm's entry
// and is refused.
TEST_F(FigureTest, ThePerFrameFormHandsOutAWholeFrame) {
    const std::string& wag = other.actions["wag"];
    const char* error = nullptr;
    const auto perFrame = anim::ActionTemplate::create(
        FileImage(reinterpret_cast<const uint8_t*>(wag.data()), wag.size(), "wag"), &error, false);
    ASSERT_NE(perFrame, nullptr) << error;
    EXPECT_FALSE(perFrame->isPerBone());
    EXPECT_EQ(perFrame->getBoneFrames(1), nullptr);
    AnimInfo info;
    const MtxFx44* matrices = nullptr;
    const int* count = nullptr;
    info.mFrame = 0;
    perFrame->animateSimple(&info, matrices, count);
    EXPECT_EQ(matrices, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(*count, 2);
    for (int16_t frame : {1, 5}) {
        info.mFrame = frame;
        perFrame->animateSimple(&info, matrices, count);
        ASSERT_NE(matrices, nullptr) << frame;
        expectMatrix(matrices[0], translation(0, 0, 0), 0, "first");
        expectMatrix(matrices[1], translation(1, 0, 0), 0, "second");
    }
    const MtxFx44* kept = matrices;
    info.mFrame = 0;
    info.mFlags |= AnimInfo::kEnded;
    perFrame->animateSimple(&info, matrices, count);
    EXPECT_EQ(matrices, kept);
    // The per-bone form hands out nothing.
    const auto perBone = anim::ActionTemplate::create(
        FileImage(reinterpret_cast<const uint8_t*>(wag.data()), wag.size(), "wag"), &error);
    ASSERT_NE(perBone, nullptr);
    info.mFlags = AnimInfo::kTypeNormal;
    matrices = nullptr;
    count = nullptr;
    perBone->animateSimple(&info, matrices, count);
    EXPECT_EQ(matrices, nullptr);
    EXPECT_EQ(count, nullptr);

    const std::string& pair = files.actions["pair"];
    EXPECT_EQ(anim::ActionTemplate::create(
                  FileImage(reinterpret_cast<const uint8_t*>(pair.data()), pair.size(), "pair"), &error, false),
              nullptr);
    EXPECT_STREQ(error, "key frames outside the file");
}

}  // namespace
