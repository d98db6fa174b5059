// The word-builder race's shortcut sign: one arrow worked by hand on a flat
// road, the trail walked along the scenario kit's ring to the gate (cut at
// 20 arrows, none without a gate), the arrows shown one by one and gone
// after 15 s, and the arrows read back green with a vertex buffer left
// bound by an earlier draw.
#include <GLES/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 kOne = 4096;

std::string shortcutOf(int g) {
    return "<int32 name=\"groupid\">" + std::to_string(g) + "</int32><int32 name=\"wordbuildertype\">3</int32>";
}
std::string gateOf(int g) { return "<int32 name=\"groupid\">" + std::to_string(g) + "</int32>"; }

struct P3 {
    double x, y, z;
};
// Vertex v of triangle i in units (16.16 back to reals).
P3 vertex(const WordBuilderGadgetManager& m, int i, int v) {
    const int32_t* t = m.triangle(i);
    return {t[v * 3] / 65536.0, t[v * 3 + 1] / 65536.0, t[v * 3 + 2] / 65536.0};
}
P3 centroid(const WordBuilderGadgetManager& m, int i) {
    P3 c{0, 0, 0};
    for (int v = 0; v < 3; ++v) {
        const P3 p = vertex(m, i, v);
        c = {c.x + p.x / 3, c.y + p.y / 3, c.z + p.z / 3};
    }
    return c;
}
double flatDistance(const P3& a, const Vector3Fx& b) {
    return std::hypot(a.x - b.x / double(kOne), a.z - b.z / double(kOne));
}

class WordBuilderSignTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        WordGameTrackObjects::Register();
    }
    void TearDown() override {
        race.reset();
        WordGameTrackObjects::Withdraw();
        life.stopAll();
    }
    // Tester of group 1 in section testerSection, its gate (when asked) in
    // gateSection; the word game gathers them.
    std::string start(int testerSection, int gateSection, bool withGate = true) {
        std::vector<objkit::Placed> entries = {{31, testerSection, -3.0, 5.0, shortcutOf(1)}};
        if (withGate) entries.push_back({29, gateSection, 0.0, 5.0, gateOf(1)});
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        std::string out = qzk_test::captureStdout([&] {
            EXPECT_TRUE(objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({entries})), run));
            race->loadObjects(0, &textures);
            game.initWordBuildTrackObjects();
        });
        return out;
    }
    WordBuilderAnswerTester& tester() {
        return *static_cast<WordBuilderAnswerTester*>(race->objects().getTrackObject(0));
    }
    WordBuilderGate& gate() { return *static_cast<WordBuilderGate*>(race->objects().getTrackObject(1)); }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    // A ring of 40 sections (about 400 long), so that a gate half way
    // round lies beyond 20 arrows.
    objkit::Ring ring{40};
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
    TextureManager textures;
    WordBuilderGadgetManager game;
};

TEST_F(WordBuilderSignTest, AnArrowOnAFlatRoadHeadingAlongZIsTheTemplateMovedToTheWalker) {
    CarOnTrack walker;
    walker.mLane.mGroundNormal = Vector3Fx(0, kOne, 0);
    const Vector3Fx p(3 * kOne + 5, kOne / 2, -7 * kOne);
    walker.mLane.mGroundPosition = p;
    Vector3Fx direction(0, 0, kOne);
    game.buildShortCutTriangleVertex(0, Angle(0), direction, walker);
    // (-1.0, 205/4096, -1.0), (1.0, ..., -1.0), (0, ..., 2.0) from p, << 4.
    const fx32 expected[9] = {p.x - kOne, p.y + 205, p.z - kOne, p.x + kOne,    p.y + 205,
                              p.z - kOne, p.x,       p.y + 205,  p.z + 2 * kOne};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(game.triangle(0)[i], expected[i] * 16) << i;
    EXPECT_EQ(direction, Vector3Fx(0, 0, kOne));
    // A quarter turn about the up vector: the arrow now points across, and
    // the caller's direction follows.
    game.buildShortCutTriangleVertex(1, Angle(90 * kOne), direction, walker);
    EXPECT_EQ(direction.y, 0);
    EXPECT_EQ(std::abs(direction.x), kOne);
    EXPECT_EQ(direction.z, 0);
    const P3 tip = vertex(game, 1, 2);
    EXPECT_NEAR(tip.x, (p.x + 2.0 * direction.x) / kOne, 1.0 / kOne);
    EXPECT_NEAR(tip.z, p.z / double(kOne), 1.0 / kOne);
}

TEST_F(WordBuilderSignTest, TheTrailWalksTowardsTheGateAndStopsThere) {
    start(1, 4);
    game.buildShortCutSign(&tester());
    const int n = game.getTriangleCount();
    ASSERT_GT(n, 2);
    ASSERT_LT(n, WordBuilderGadgetManager::kMaxArrows);
    EXPECT_EQ(game.getSignTimer(), 61440);
    EXPECT_EQ(game.getShownCount(), 0);
    // The trail comes nearer the gate and ends within two steps of it.
    EXPECT_LT(flatDistance(centroid(game, n - 1), gate().mPosition),
              flatDistance(centroid(game, 0), gate().mPosition) - 5.0);
    EXPECT_LT(flatDistance(centroid(game, n - 1), gate().mPosition), 10.0);
}

TEST_F(WordBuilderSignTest, AFarGateGetsTwentyArrowsAndAGroupWithoutGateNone) {
    start(0, 20);
    game.buildShortCutSign(&tester());
    EXPECT_EQ(game.getTriangleCount(), 20);
    race = std::make_unique<objkit::RingRace>(ring);
    WordBuilderGadgetManager other;
    const std::string out = qzk_test::captureStdout([&] {
        std::vector<objkit::Placed> entries = {{31, 2, -3.0, 5.0, shortcutOf(1)}};
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        EXPECT_TRUE(objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({entries})), run));
        race->loadObjects(0, &textures);
        other.initWordBuildTrackObjects();
        other.buildShortCutSign(&tester());
    });
    EXPECT_NE(out.find("shortcut group 1 has no gate; no sign"), std::string::npos) << out;
    EXPECT_EQ(other.getTriangleCount(), 0);
    EXPECT_EQ(other.getSignTimer(), 0);
}

TEST_F(WordBuilderSignTest, ArrowsAppearEverySecondUpdateAtDt68AndGoAfterFifteenSeconds) {
    start(0, 20);
    game.buildShortCutSign(&tester());
    ASSERT_EQ(game.getTriangleCount(), 20);
    for (int u = 1; u <= 44; ++u) {
        game.update(68);
        EXPECT_EQ(game.getShownCount(), std::min(u / 2, 20)) << u;
    }
    // 15.0 s = 61440: 903 steps of 68 leave 36, the next one ends it.
    for (int u = 45; u <= 903; ++u) game.update(68);
    EXPECT_EQ(game.getSignTimer(), 61440 - 903 * 68);
    game.update(68);
    EXPECT_EQ(game.getSignTimer(), 0);
    const auto shot = qzk_test::screenShot([&] { game.render(); });
    EXPECT_EQ(std::count(shot.begin(), shot.end(), qzk_test::kBlack), long(shot.size()));
}

TEST_F(WordBuilderSignTest, TheArrowsReadBackGreenWithAVertexBufferLeftBound) {
    start(1, 4);
    game.buildShortCutSign(&tester());
    ASSERT_GT(game.getTriangleCount(), 0);
    game.update(102);
    ASSERT_EQ(game.getShownCount(), 1);
    // Looking down on the first arrow: its centroid at the screen's centre,
    // 10 pixels a unit, the road plane flattened onto the screen.
    const P3 c = centroid(game, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(160.0f, 120.0f, 0.0f);
    glScalef(10.0f, 10.0f, 0.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(float(-c.x), 0.0f, float(-c.z));
    // An earlier draw left a buffer of zeros bound through the port.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    std::vector<char> zeros(4096, 0);
    GLPort::tglBindVertexBuffer(buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(zeros.size()), zeros.data(), GL_STATIC_DRAW);
    glEnable(GL_CULL_FACE);
    const auto shot = qzk_test::screenShot([&] { game.render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kGreen);
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLfixed colour[4];
    glGetFixedv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 65536);
    EXPECT_EQ(colour[2], 65536);
    glDeleteBuffers(1, &buffer);
    glDisable(GL_CULL_FACE);
    glLoadIdentity();
}

}  // namespace
