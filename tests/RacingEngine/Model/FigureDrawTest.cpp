// Skinned figures drawn in a real GL context and read back: the palette
// entries as the device stand-in holds them (inverse bind x pose x
// model-view, against a double-precision reference), a bone's quad moving
// with its pose, sub-models drawn last to first, the alpha byte, the matrix
// stack left as found, models that name bones their skeleton lacks, and
// static models, which load but draw nothing.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/MatrixPalette.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Model/AnimatedModel/AnimBanks.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Model/Model/ModelBank.h"
#include "RacingEngine/Model/Model/ModelTester.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Model/FigureFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using qzk_test::kBlack, qzk_test::kRed, qzk_test::kGreen;

// Body (bone 0) at rest; head (bone 1) rests at 10, 20 and nods 100 down.
const char* const kNodFigure = R"(
bone body -
bone head body rest t 10 20 0
action nod 2
key head 0 t 10 20 0
key head 1 t 10 120 0
submodel quads.txt
)";

// Two sub-models over the same pixels: 0 red, 1 green.
const char* const kLayers = R"(
bone body -
action still 1
key body 0 t 0 0 0
submodel red.txt
submodel green.txt
)";

// Each test runs in a real GL context. SetUp builds an archive holding red and green solid
// textures and a "tex" resource that lists them. Tests add figure files and then call open before
// loading. TearDown stops the services and drops the texture manager before it checks that no GL
// textures remain.
class FigureDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // Texturing is turned off, and the GLPort state block is reset here and again in TearDown,
        // so GL state from one test cannot carry into the next.
        glDisable(GL_TEXTURE_2D);
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<racefix::RaceArchive>(folder.path() / "archive");
        const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
        const int green = archive->addSolidTexture("green", {0, 255, 0, 255});
        // The texture array lists red first and green second. Each entry is a resource whose name
        // array holds one file id.
        std::string tree = "<resource name=\"tex\"><array name=\"texture\" type=\"resource\">";
        for (int id : {red, green})
            tree += "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(id) +
                    "</item></array></resource>";
        archive->setTree(tree + "</array></resource>");
    }
    // The order matters. Services stop and the texture manager is released before the check that
    // the GL texture manager holds nothing, and only after that is the archive closed.
    void TearDown() override {
        life.stopAll();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        archive.reset();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Adds the figure's files; returns the ids of skeleton, model and first action.
    std::array<int, 3> addFigure(const std::string& name, const std::string& text,
                                 const std::vector<std::pair<std::string, std::string>>& meshes,
                                 const std::string& action) {
        // makeFigure writes the figure's files under the temp folder. The returned archive ids are
        // in the order skeleton, model, action, and load passes them as model ids[1], skeleton
        // ids[0] and the action in slot 1.
        files = figfix::makeFigure(folder.path() / name, text, meshes, {action});
        return {archive->addBytes(name + ".ske", files.skeleton), archive->addBytes(name + ".mdl", files.model),
                archive->addBytes(name + ".act", files.actions[action])};
    }
    void open() {
        // This is called after every file is added. The texture manager is created before the
        // figure banks are started, because load hands that manager to init.
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
        life.figureBanks();
    }
    const SResource* material() const { return SResources::sResource->getRoot()->getResource(MemberName("tex")); }
    bool load(Animation& a, const std::array<int, 3>& ids) {
        // The action file is registered under slot 1, which is why each test calls changeAction(1)
        // before updating.
        return a.init(manager.get(), ids[1], ids[0], material(), {{1, ids[2]}});
    }
    void draw(const Animation& a) {
        qzk_test::clearScreen({0, 0, 0, 255});
        // The screen is cleared to opaque black first, so any pixel the figure does not cover
        // reads as kBlack.
        a.render(nullptr, 31, 4096, false);
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<racefix::RaceArchive> archive;
    figfix::FigureFiles files;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    qzk_test::Services life;  // the banks
};

TEST_F(FigureDrawTest, OnlyThePosedBonesQuadMoves) {
    const auto ids =
        addFigure("nod", kNodFigure,
                  {{"quads.txt", figfix::quadsMesh({{{10, 10, 50, 50, 0}}, {{100, 10, 140, 50, 1}}}, 0)}}, "nod");
    open();
    Animation a;
    ASSERT_TRUE(load(a, ids));
    a.changeAction(1);
    a.getAnimInfo().mSpeed = 4096;  // one key frame per second
    a.update(0);                    // frame 0: the head at rest
    draw(a);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(120, 130), kBlack);
    a.update(4096);  // frame 1 (4095/4096 of the way): the head 100 lower
    draw(a);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed) << "the body stays";
    EXPECT_EQ(qzk_test::readPixel(120, 30), kBlack);
    EXPECT_EQ(qzk_test::readPixel(120, 130), kRed);
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
    // The sub-model refers to both bones, each once; a reference made
    // without a file refers to none.
    const anim::AnimSubModel& sub = a.getModel()->getSubModel(0);
    // The references are sorted because the test checks only which bones the sub-model uses, not
    // their order in mBones.
    std::vector<int> refs;
    for (const anim::BoneRenderInfo& r : sub.mBones) refs.push_back(r.mBoneIndex);
    std::sort(refs.begin(), refs.end());
    EXPECT_EQ(refs, (std::vector<int>{0, 1}));
    EXPECT_EQ(anim::BoneRenderInfo().mBoneIndex, -1);
}

TEST_F(FigureDrawTest, EachPaletteEntryIsInverseBindTimesPoseTimesModelView) {
    const auto ids =
        addFigure("nod", kNodFigure,
                  {{"quads.txt", figfix::quadsMesh({{{10, 10, 50, 50, 0}}, {{100, 10, 140, 50, 1}}}, 0)}}, "nod");
    open();
    Animation a;
    ASSERT_TRUE(load(a, ids));
    a.changeAction(1);
    a.getAnimInfo().mSpeed = 4096;
    a.update(2048);  // half way: the head at 10, 70
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(7 << 16, 9 << 16, 0);
    glScalex(2 << 16, 2 << 16, 1 << 16);
    qzk_palette::clearRecordedCalls();
    a.render(nullptr, 31, 4096, false);
    // Row vectors: v x bind x pose x (scale 2, 2, 1, then move by 7, 9).
    // Body: bind and pose identity. Head: bind moves by (-10, -20), the
    // pose by (10, 70): (0, 50) in all, scaled to (0, 100), then (7, 109).
    const std::array<std::array<float, 3>, 2> expected = {{{7, 9, 0}, {7, 109, 0}}};
    const DisplayListForGL::GraphicData* d = a.getModel()->getSubModel(0).mDisplayList->mGraphicData;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->attributeNum, 1u);
    ASSERT_GE(d->maxPaletteSize, 2);
    for (int k = 0; k < 2; ++k) {
        // Either bone can sit in palette slot k. The expected translation is therefore chosen by
        // the bone the range maps to, not by k.
        const int bone = d->ranges[0].palette[k];
        ASSERT_TRUE(bone == 0 || bone == 1) << bone;
        const float* m = qzk_palette::paletteMatrix(k);
        const float diagonal[4] = {2, 2, 1, 1};
        // Each expected matrix is diag(2, 2, 1, 1) with the translation in row 3. For example,
        // with bone 1 in the slot, elements 12 and 13 must be 7 and 109 and element 14 must be 0.
        for (int e = 0; e < 16; ++e) {
            const int row = e / 4, column = e % 4;
            float want = row == column ? diagonal[row] : 0.0f;
            if (row == 3 && column < 3) want = expected[size_t(bone)][size_t(column)];
            EXPECT_EQ(m[e], want) << "bone " << bone << " element " << e;
        }
    }
    // Restores identity so that later drawing in this context is not scaled and moved.
    glLoadIdentity();
}

TEST_F(FigureDrawTest, SubModelsDrawFromTheLastToTheFirst) {
    const auto ids = addFigure(
        "layers", kLayers,
        {{"red.txt", figfix::quadMesh(10, 10, 60, 60, 0, 0)}, {"green.txt", figfix::quadMesh(10, 10, 60, 60, 0, 1)}},
        "still");
    open();
    Animation a;
    ASSERT_TRUE(load(a, ids));
    a.changeAction(1);
    a.update(128);
    draw(a);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed) << "sub-model 0 drawn last, over sub-model 1";
}

TEST_F(FigureDrawTest, DrawingLeavesTheMatrixStackAsFound) {
    const auto ids = addFigure("nod", kNodFigure, {{"quads.txt", figfix::quadMesh(10, 10, 50, 50, 1, 0)}}, "nod");
    open();
    Animation a;
    ASSERT_TRUE(load(a, ids));
    a.changeAction(1);
    a.update(128);
    // Pushing a matrix and translating gives the stack a depth and a top matrix to compare
    // against. Both render calls, with differing third and fourth arguments, must leave these
    // unchanged.
    glPushMatrix();
    glTranslatex(3 << 16, 0, 0);
    GLint before = 0, after = 0;
    GLfixed top[16], topAfter[16];
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    glGetFixedv(GL_MODELVIEW_MATRIX, top);
    a.render(nullptr, 31, 2048, false);
    a.render(nullptr, 31, 4096, true);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    glGetFixedv(GL_MODELVIEW_MATRIX, topAfter);
    EXPECT_EQ(after, before);
    for (int e = 0; e < 16; ++e) EXPECT_EQ(topAfter[e], top[e]) << e;
    // Pops the matrix pushed above, so the stack ends the test as it began.
    glPopMatrix();
}

TEST_F(FigureDrawTest, AModelNamingABoneItsSkeletonLacksIsNotDrawn) {
    // The model of a three-bone figure (quad on bone 2) with a two-bone skeleton.
    const figfix::FigureFiles big =
        figfix::makeFigure(folder.path() / "big", "bone a -\nbone b a\nbone c b\nsubmodel q.txt\n",
                           {{"q.txt", figfix::quadMesh(10, 10, 50, 50, 2, 0)}}, {});
    const auto ids = addFigure("nod", kNodFigure, {{"quads.txt", figfix::quadMesh(10, 10, 50, 50, 1, 0)}}, "nod");
    const int bigModel = archive->addBytes("big.mdl", big.model);
    open();
    Animation a;
    bool loaded = false;
    const std::string log = qzk_test::captureStdout([&] {
        // The three-bone model is loaded against the nod figure's two-bone skeleton. init still
        // returns true, but getModel is null and a message naming the model file is printed, so
        // the figure updates yet draws nothing.
        loaded = a.init(manager.get(), bigModel, ids[0], material(), {{1, ids[2]}});
    });
    EXPECT_TRUE(loaded) << "the figure plays, undrawn";
    EXPECT_EQ(a.getModel(), nullptr);
    EXPECT_NE(log.find("big.mdl names a bone its skeleton lacks"), std::string::npos) << log;
    a.changeAction(1);
    a.update(128);
    draw(a);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
}

TEST(FigureAlphaTest, AlphaBecomesAByteByTruncation) {
    // Alpha is fx32, with 4096 as full. Every case fits alpha x 255 / 4096 truncated and clamped
    // to 0..255: 2048 gives 127.5 and so 127, 4095 gives 254.9 and so 254, 1024 gives 63.75 and so
    // 63, while -5 stays at 0 and 8192 stops at 255.
    const std::pair<fx32, unsigned> cases[] = {{4096, 255}, {2048, 127}, {4095, 254}, {1, 0},
                                               {0, 0},      {-5, 0},     {8192, 255}, {1024, 63}};
    for (const auto& [alpha, byte] : cases) EXPECT_EQ(anim::alphaByte(alpha), byte) << alpha;
}

TEST_F(FigureDrawTest, AStaticModelIsReadOnceAndLoadsTexturesOnlyWithAMaterial) {
    files = figfix::makeFigure(folder.path() / "box", "bone a -\nsubmodel q.txt\n",
                               {{"q.txt", racefix::meshText({{10, 10, 50, 50, 0}}, {0})}}, {});
    const int box = archive->addBytes("box.mdl", files.staticModel);
    open();
    ModelBank& bank = *life.modelBank(4);
    // A second createModel with the same id must return the same pointer. With a null material, no
    // texture info is registered, as the last check expects.
    vlek::Model* m = bank.createModel(box, nullptr, manager.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(bank.createModel(box, nullptr, manager.get()), m);
    ASSERT_EQ(m->getNumSubModel(), 1);
    EXPECT_TRUE(m->getSubModel(0).mDisplayList->isLoaded());
    EXPECT_EQ(manager->getNumTextureInfo(), 0) << "no material: no textures";
}

// The tester's model is properties > box > model, its material the box
// resource itself; like every static model it draws nothing.
TEST_F(FigureDrawTest, TheModelTesterLoadsTheBoxWithItsMaterialAndDrawsNothing) {
    files = figfix::makeFigure(folder.path() / "box", "bone a -\nsubmodel q.txt\n",
                               {{"q.txt", racefix::meshText({{10, 10, 50, 50, 0}}, {0})}}, {});
    const int box = archive->addBytes("box.mdl", files.staticModel);
    const int blue = archive->addSolidTexture("blue", {0, 0, 255, 255});
    // The tester takes its model id from properties > box > model and uses the box resource as its
    // material. That makes the blue texture listed there the one texture registered.
    archive->setTree("<resource name=\"properties\"><resource name=\"box\"><fileid name=\"model\">" +
                     std::to_string(box) +
                     "</fileid><array name=\"texture\" type=\"resource\"><resource><array name=\"name\" "
                     "type=\"fileid\"><item>" +
                     std::to_string(blue) + "</item></array></resource></array></resource></resource>");
    open();
    ModelTester tester;
    ASSERT_TRUE(tester.load(manager.get()));
    ASSERT_NE(tester.getModel(), nullptr);
    ASSERT_EQ(tester.getModel()->getNumSubModel(), 1);
    EXPECT_TRUE(tester.getModel()->getSubModel(0).mDisplayList->isLoaded());
    EXPECT_EQ(manager->getNumTextureInfo(), 1) << "the box's own texture";
    qzk_test::clearScreen({0, 0, 0, 255});
    // Neither the tester's render nor the model's own render (zero matrix, bone 0) may colour any
    // of the nine sampled points inside the quad.
    tester.render();
    MtxFx44 m{};
    const int bones[1] = {0};
    tester.getModel()->render(&m, bones);
    for (int y : {15, 30, 45})
        for (int x : {15, 30, 45}) EXPECT_EQ(qzk_test::readPixel(x, y), kBlack) << x << "," << y;
}

// The skinned model's kept-empty drawing operations draw nothing; posed, the
// same model covers the quad.
TEST_F(FigureDrawTest, TheEmptyDrawingOperationsOfAFigureDrawNothing) {
    const auto ids =
        addFigure("nod", kNodFigure, {{"quads.txt", figfix::quadsMesh({{{10, 10, 50, 50, 0}}}, 0)}}, "nod");
    open();
    Animation a;
    ASSERT_TRUE(load(a, ids));
    a.changeAction(1);
    a.update(0);
    const anim::AnimModel* model = a.getModel();
    ASSERT_NE(model, nullptr);
    qzk_test::clearScreen({0, 0, 0, 255});
    // Calls the model's own render and renderDisplayList directly. These draw nothing, whereas
    // drawing through the Animation right afterwards covers the quad in red.
    model->render();
    model->renderDisplayList(&model->getSubModel(0), model->getSubModel(0).mDisplayList.get());
    EXPECT_EQ(qzk_test::readPixel(30, 30), kBlack);
    draw(a);
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
}

TEST_F(FigureDrawTest, TheModelTesterWithoutItsBoxLoadsNothing) {
    open();
    ModelTester tester;
    // Without the properties > box resource, load fails and prints a message naming that path.
    // render is then still called on the tester, which has no model.
    const std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(tester.load(manager.get())); });
    EXPECT_NE(out.find("properties > box"), std::string::npos);
    EXPECT_EQ(tester.getModel(), nullptr);
    tester.render();
}

}  // namespace
