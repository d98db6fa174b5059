// Track loading and drawing over a drawable ring: visibility sets per
// section (with their faults: missing sets, short sets, stray and repeated
// entries), wrap and filter per list, draw order, the sky, the billboard
// update rhythm, fades with the uploaded alpha bytes, and the road read back
// from a race camera.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/GLObserve.h"
#include "Platform/Control/MissingNames.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "RacingEngine/Track/Track.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "TrackDrawFixture.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace {

using trackdraw::ListSpec;
constexpr fx32 kOne = 4096;
constexpr long kDt = 68;

// Lists ahead of an eye at (0, 5, 0) looking along -z.
std::vector<ListSpec> standardLists() {
    return {
        {0, 0, -20, 4, 0x542, {255, 0, 0, 255}},      // 0 solid, repeat, linear
        {0, 0, -40, 4, 0x542, {0, 255, 0, 255}},      // 1 solid
        {0, 0, -30, 4, 0x544, {0, 0, 255, 255}},      // 2 transparent
        {0, 0, -50, 4, 0x544, {255, 255, 255, 255}},  // 3 transparent
        {0, 0, -60, 4, 0x541, {128, 128, 128, 255}},  // 4 sky
        {0, 0, -70, 4, 0x2C2, {255, 255, 0, 255}},    // 5 solid, clamp, nearest
    };
}

class TrackDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        ring = std::make_unique<trackdraw::DrawableRing>(folder.path().string());
        camera = std::make_unique<RaceCamera>(False);
        camera->setAll({0, 5 * kOne, 0}, {0, 0, kOne}, {0, kOne, 0}, {kOne, 0, 0});
        camera->calculate();
    }
    void TearDown() override {
        track.reset();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        ring.reset();
        Platform::GLObserve::logDraws(false);
    }
    // Loads the ring; the load's output is kept in loadOutput.
    void load(trackdraw::Build build, std::vector<racedisplay_test::ModuleProperties> config = {}) {
        config.push_back({"Camera", {{"CullFarPlane_Far", "float", "200"}}});
        ASSERT_TRUE(racedisplay_test::useConfiguration(config));
        camera = std::make_unique<RaceCamera>(False);
        camera->setAll({0, 5 * kOne, 0}, {0, 0, kOne}, {0, kOne, 0}, {kOne, 0, 0});
        camera->calculate();
        if (build.lists.empty()) build.lists = standardLists();
        ASSERT_TRUE(ring->open(build));
        manager = std::make_unique<TextureManager>(&animator);
        track = std::make_unique<Track>(nullptr, manager.get());
        bool ok = false;
        loadOutput = qzk_test::captureStdout([&] { ok = track->loadTrack(0, ring->trackRecord()); });
        ASSERT_TRUE(ok) << loadOutput;
    }
    const DisplayList* list(int k) const { return track->trackInfo()->getDisplayList(k); }
    void inSection(int s) { camera->section = const_cast<TrackSection*>(track->trackInfo()->getTrackSection(s)); }
    std::vector<int> visible() const {
        std::vector<int> out;
        for (int k = 0; k < track->visibleCount(); ++k)
            for (int i = 0; i < track->trackInfo()->getNumDisplayLists(); ++i)
                if (track->visibleList(k) == list(i)) out.push_back(i);
        return out;
    }
    std::vector<int> order(const std::vector<DisplayListForGL::DrawCallNode>& calls) const {
        std::vector<int> out;
        for (const auto& node : calls)
            for (int i = 0; i < track->trackInfo()->getNumDisplayLists(); ++i)
                if (list(i) != nullptr && node.graphicData == list(i)->mGraphicData) out.push_back(i);
        return out;
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<trackdraw::DrawableRing> ring;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    std::unique_ptr<Track> track;
    std::unique_ptr<RaceCamera> camera;
    std::string loadOutput;
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

GLint texParameter(GLuint name, GLenum which) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
    return v;
}

TEST_F(TrackDrawTest, LoadsWithVisibilitySetsAndPerListWrapAndFilter) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0, 1, 2, 3, 4, 5}, {0, 2, 99, 0, 0, 2}, {}};
    load(b);
    EXPECT_TRUE(track->hasPvs());
    // Three cells for eight sections: one trace at load.
    EXPECT_EQ(count(loadOutput, "visibility set"), 1u) << loadOutput;
    EXPECT_EQ(track->skyList(), list(4));
    const GLuint repeat = list(0)->mGraphicData->materials[0].texture->glName();
    const GLuint clamp = list(5)->mGraphicData->materials[0].texture->glName();
    EXPECT_EQ(texParameter(repeat, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(texParameter(repeat, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(clamp, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParameter(clamp, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    // The defaults come back after the load.
    EXPECT_EQ(gxGetTextureManager()->wrapMode(), GL_REPEAT);
    EXPECT_EQ(gxGetTextureManager()->filter(), GL_NEAREST);

    struct Case {
        int section;
        std::vector<int> lists;
    } cases[] = {
        {0, {0, 1, 2, 3, 5}},  // the sky is never counted
        {1, {0, 2}},           // 99 skipped, repeats counted once
        {2, {}},
        {5, {0, 1, 2, 3, 5}},  // beyond the cells: every list
    };
    for (const Case& c : cases) {
        inSection(c.section);
        track->update(kDt, camera.get());
        EXPECT_EQ(visible(), c.lists) << c.section;
    }
}

TEST_F(TrackDrawTest, MissingVisibilitySetMakesEveryListACandidate) {
    load({});
    EXPECT_FALSE(track->hasPvs());
    EXPECT_EQ(count(loadOutput, "no visibility set"), 1u) << loadOutput;
    inSection(3);
    track->update(kDt, camera.get());
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 5}));
    // A list behind the eye is culled by the frustum.
    camera->setAll({0, 5 * kOne, -45 * kOne}, {0, 0, kOne}, {0, kOne, 0}, {kOne, 0, 0});
    camera->calculate();
    track->update(kDt, camera.get());
    EXPECT_EQ(visible(), (std::vector<int>{1, 3, 5}));
}

TEST_F(TrackDrawTest, SolidsFarToNearTransparentsNearToFarAndTheSkyEveryFrame) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0, 1, 2, 3, 4, 5}, {}};
    load(b);
    inSection(0);
    track->update(kDt, camera.get());
    Platform::GLObserve::logDraws(true);
    track->render(camera.get());
    EXPECT_EQ(order(track->solidCalls()), (std::vector<int>{5, 1, 0}));
    EXPECT_EQ(order(track->transparentCalls()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Platform::GLObserve::drawLog().size(), 6u);
    for (int frame = 0; frame < 3; ++frame) {
        inSection(1);
        track->update(kDt, camera.get());
        EXPECT_EQ(track->visibleCount(), 0);
        Platform::GLObserve::logDraws(true);
        track->render(camera.get());
        ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u) << "the sky alone";
        EXPECT_EQ(Platform::GLObserve::drawLog()[0].texture, list(4)->mGraphicData->materials[0].texture->glName());
    }
}

TEST_F(TrackDrawTest, BillboardsUpdateEveryTenthFrameWithTheGatheredTime) {
    trackdraw::Build b;
    b.extraTrackMembers =
        "<resource name=\"billboardobject\"><array name=\"allbillboardobjects\" type=\"resource\"><resource>"
        "<fx32 name=\"x\">0</fx32><fx32 name=\"y\">0</fx32><fx32 name=\"z\">-30.0</fx32>"
        "</resource><resource><fx32 name=\"z\">30.0</fx32></resource></array></resource>";
    load(b);
    ASSERT_EQ(track->billboardCount(), 2);
    inSection(0);
    std::vector<int> updated;
    fx32 last = track->billboardStep();
    fx32 gathered = 0;
    for (int frame = 1; frame <= 25; ++frame) {
        const fx32 dt = 100 + frame;
        gathered += dt;
        track->update(dt, camera.get());
        if (track->billboardStep() != last) {
            updated.push_back(frame);
            EXPECT_EQ(track->billboardStep(), gathered) << frame;
            gathered = 0;
            last = track->billboardStep();
        }
    }
    EXPECT_EQ(updated, (std::vector<int>{1, 11, 21}));
    EXPECT_TRUE(bool(track->billboard(0).visible));
    EXPECT_FALSE(bool(track->billboard(1).visible));
}

// A track without billboards or dynamic objects loads none, and since
// both lists may be left out, their absence is no missing name.
TEST_F(TrackDrawTest, ATrackWithoutDecorationsLoadsNoneAndMissesNothing) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0, 1}, {}};
    Platform::MissingNames::clear();
    load(b);
    EXPECT_EQ(track->billboardCount(), 0);
    EXPECT_EQ(track->dynamicObjectCount(), 0);
    EXPECT_EQ(Platform::MissingNames::lines(), std::vector<std::string>{});
}

// The track keeps the loaded collision image's section table: every section
// by its id, then the null end.
TEST_F(TrackDrawTest, TheTrackKeepsTheSectionTableOfItsCollisionImage) {
    trackdraw::Build b;
    load(b);
    const TrackSection* const* table = track->collisionImage();
    ASSERT_NE(table, nullptr);
    const int n = track->trackInfo()->getNumSections();
    ASSERT_GT(n, 0);
    for (int k = 0; k < n; ++k) {
        ASSERT_NE(table[k], nullptr) << k;
        EXPECT_EQ(table[k]->mId, k);
    }
    EXPECT_EQ(table[n], nullptr);
}

// Alpha byte of vertex 0 in the list's vertex buffer as GL holds it.
int uploadedAlpha(const DisplayList* l) {
    const auto& dc = l->mGraphicData->drawCall;
    const std::vector<uint8_t> bytes = Platform::GLObserve::bufferBytes(dc.vertexBuffer);
    if (bytes.size() < dc.stride) return -1;
    for (uint32_t v = 1; v < dc.vertexCount; ++v)
        if (bytes[v * dc.stride + dc.colorOffset + 3] != bytes[dc.colorOffset + 3]) return -2;
    return bytes[dc.colorOffset + 3];
}

// FadeSpeed 1530 alpha units a second: (1530 x 4096 x 68 + 2048) >> 12 =
// 104040 (25.4) a frame; the eleventh step passes 255.0.
TEST_F(TrackDrawTest, FadesInOutAndBackWithTheUploadedAlpha) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0, 1}, {}};
    load(b, {{"Track", {{"FadeSpeed", "float", "1530"}, {"EnableFadeEffect", "bool", "true"}}}});
    const DisplayList* solid = list(0);
    inSection(0);
    for (int frame = 1; frame <= 11; ++frame) {
        track->update(kDt, camera.get());
        track->render(camera.get());
        const fx32 alpha = std::min<fx32>(104040 * frame, 255 * kOne);
        ASSERT_EQ(track->fadeOf(solid)->FadeAlphaValue, alpha) << frame;
        EXPECT_EQ(uploadedAlpha(solid), frame < 11 ? int(alpha >> 12) : 255) << frame;
        // Drawn as transparent while fading in (the state before the step).
        EXPECT_EQ(order(track->transparentCalls()), (std::vector<int>{0, 1})) << frame;
    }
    track->update(kDt, camera.get());
    track->render(camera.get());
    EXPECT_EQ(order(track->solidCalls()), (std::vector<int>{1, 0}));
    EXPECT_TRUE(track->transparentCalls().empty());

    // Leaving the set: fading out, drawn as transparent.
    inSection(1);
    for (int frame = 1; frame <= 3; ++frame) {
        track->update(kDt, camera.get());
        track->render(camera.get());
        EXPECT_EQ(track->fadeOf(solid)->FadeAlphaValue, 255 * kOne - 104040 * frame);
        EXPECT_EQ(uploadedAlpha(solid), int((255 * kOne - 104040 * frame) >> 12));
        EXPECT_EQ(track->transparentCalls().size(), 2u);
    }
    // Back in the set while fading out: it keeps fading out down to 0 ...
    inSection(0);
    fx32 alpha = 255 * kOne - 3 * 104040;
    int frames = 0;
    while (alpha > 0) {
        track->update(kDt, camera.get());
        track->render(camera.get());
        alpha = std::max<fx32>(alpha - 104040, 0);
        ASSERT_EQ(track->fadeOf(solid)->FadeAlphaValue, alpha) << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    // ... and only then fades in again from 0.
    track->update(kDt, camera.get());
    track->render(camera.get());
    EXPECT_EQ(track->fadeOf(solid)->FadeAlphaValue, 104040);
    EXPECT_EQ(uploadedAlpha(solid), 25);
}

TEST_F(TrackDrawTest, WithoutFadeSpeedFadesFreeze) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0}, {}};
    load(b, {{"Track", {{"EnableFadeEffect", "bool", "true"}}}});
    inSection(0);
    for (int frame = 0; frame < 5; ++frame) {
        track->update(kDt, camera.get());
        track->render(camera.get());
    }
    EXPECT_EQ(track->fadeOf(list(0))->FadeAlphaValue, 0);
    EXPECT_EQ(uploadedAlpha(list(0)), 0);
    inSection(1);
    for (int frame = 0; frame < 5; ++frame) {
        track->update(kDt, camera.get());
        track->render(camera.get());
    }
    EXPECT_EQ(track->fadeList().size(), 1u);
    EXPECT_EQ(track->fadeOf(list(0))->FadeAlphaValue, 0);
}

// A list without vertex colours has no fade record and draws by its flag;
// an empty slot or an unloaded list is never visible.
TEST_F(TrackDrawTest, ListsWithoutColoursDrawByTheirFlag) {
    trackdraw::Build b;
    b.lists = standardLists();
    b.lists[0].colours = false;
    load(b, {{"Track", {{"FadeSpeed", "float", "1530"}, {"EnableFadeEffect", "bool", "true"}}}});
    EXPECT_EQ(track->fadeOf(list(0)), nullptr);
    inSection(0);
    track->update(kDt, camera.get());
    track->render(camera.get());
    const std::vector<int> solids = order(track->solidCalls());
    EXPECT_EQ(solids, (std::vector<int>{0}));
}

// From a race camera at (0, 5, 0) looking along -z with a 90-degree view,
// the red road quad at z = -20 (5 below the eye) shows a quarter of the
// half-height below the centre: row 150; the sky above the horizon is empty.
TEST_F(TrackDrawTest, RoadReadsBackFromARaceCamera) {
    trackdraw::Build b;
    b.lists = {{0, 0, -20, 4, 0x542, {255, 0, 0, 255}}};
    load(b);
    inSection(0);
    track->update(kDt, camera.get());
    auto load44 = [](const MtxFx44& m) {
        GLfixed v[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) v[r * 4 + c] = GLfixed(uint32_t(m.m[r][c]) << 4);
        glLoadMatrixx(v);
    };
    const auto shot = qzk_test::screenShot([&] {
        glMatrixMode(GL_PROJECTION);
        load44(camera->projection);
        glMatrixMode(GL_MODELVIEW);
        MtxFx44 view;
        MTX_Identity44_(&view);
        MTX_Copy43To44_(&camera->view, &view);
        load44(view);
        track->render(camera.get());
    });
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 150), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 100), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 40, 150), qzk_test::kBlack);
}

// Visibility-set entries naming an empty slot of the list table are skipped,
// by the frame pass and by the one-set draw alike.
TEST_F(TrackDrawTest, EntriesOnEmptySlotsAreSkipped) {
    trackdraw::Build b;
    b.lists = standardLists();
    b.lists[1].nullSlot = true;
    b.pvs = true;
    b.cells = {{0, 1, 2}, {1}};
    load(b);
    ASSERT_EQ(list(1), nullptr);
    struct Case {
        int section;
        std::vector<int> lists;
    } cases[] = {{0, {0, 2}}, {1, {}}};
    for (const Case& c : cases) {
        inSection(c.section);
        track->update(kDt, camera.get());
        EXPECT_EQ(visible(), c.lists) << c.section;
        Platform::GLObserve::logDraws(true);
        track->renderSpecificPvs(uint32_t(c.section));
        EXPECT_EQ(Platform::GLObserve::drawLog().size(), c.lists.size()) << c.section;
    }
}

// A track whose lists were never loaded (no "textures" member) has nothing
// visible, nothing fading and nothing drawn, not even the sky.
TEST_F(TrackDrawTest, UnloadedListsAreNeverVisibleFadedOrDrawn) {
    trackdraw::Build b;
    b.textures = trackdraw::Build::Textures::None;
    b.pvs = true;
    b.cells = {{0, 1, 2, 3, 4, 5}};
    load(b, {{"Track", {{"FadeSpeed", "float", "1530"}, {"EnableFadeEffect", "bool", "true"}}}});
    for (int i = 0; i < 6; ++i) ASSERT_FALSE(list(i)->isLoaded()) << i;
    EXPECT_EQ(track->skyList(), nullptr);
    inSection(0);
    for (int frame = 0; frame < 3; ++frame) {
        track->update(kDt, camera.get());
        Platform::GLObserve::logDraws(true);
        track->render(camera.get());
        EXPECT_EQ(track->visibleCount(), 0);
        EXPECT_TRUE(track->fadeList().empty());
        EXPECT_EQ(track->fadeOf(list(0)), nullptr);
        EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
    }
    track->updateForArtTool(camera.get());
    EXPECT_EQ(track->visibleCount(), 0);
    track->renderSpecificPvs(0);
    EXPECT_TRUE(Platform::GLObserve::drawLog().empty());
}

// The viewer takes every loaded list without the skip mark whose sphere is in
// the frustum, the sky included, in table order, whatever the visibility
// sets say; each is drawn by itself.
TEST_F(TrackDrawTest, ArtToolTakesEveryUnskippedListInTheFrustum) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{0}, {}};
    load(b);
    list(3)->mGraphicData->skip = 1;
    std::vector<GLuint> textures;
    for (int i = 0; i < 6; ++i) textures.push_back(list(i)->mGraphicData->materials[0].texture->glName());
    struct Case {
        fx32 eyeZ;
        std::vector<int> lists;
    } cases[] = {
        {0, {0, 1, 2, 4, 5}}, {-45 * kOne, {1, 4, 5}},  // 0 and 2 behind the eye
    };
    for (const Case& c : cases) {
        camera->setAll({0, 5 * kOne, c.eyeZ}, {0, 0, kOne}, {0, kOne, 0}, {kOne, 0, 0});
        camera->calculate();
        inSection(1);
        track->updateForArtTool(camera.get());
        EXPECT_EQ(visible(), c.lists) << c.eyeZ;
        Platform::GLObserve::logDraws(true);
        track->renderForArt(camera.get());
        std::vector<GLuint> drawn, expected;
        for (const auto& call : Platform::GLObserve::drawLog()) drawn.push_back(call.texture);
        for (int k : c.lists) expected.push_back(textures[size_t(k)]);
        EXPECT_EQ(drawn, expected) << c.eyeZ;
    }
}

// One visibility set drawn on demand: its lists in set order (stray entries
// skipped), nothing for a set past the file; the frame's own lists and draw
// calls are left alone.
TEST_F(TrackDrawTest, SpecificVisibilitySetDrawsItsListsInSetOrder) {
    trackdraw::Build b;
    b.pvs = true;
    b.cells = {{5, 2, 99, 0}, {}, {4}};
    load(b);
    std::vector<GLuint> textures;
    for (int i = 0; i < 6; ++i) textures.push_back(list(i)->mGraphicData->materials[0].texture->glName());
    inSection(0);
    track->update(kDt, camera.get());
    track->render(camera.get());
    struct Case {
        uint32_t index;
        std::vector<int> lists;
    } cases[] = {{0, {5, 2, 0}}, {1, {}}, {2, {4}}, {3, {}}, {1000, {}}};
    for (const Case& c : cases) {
        Platform::GLObserve::logDraws(true);
        track->renderSpecificPvs(c.index);
        std::vector<GLuint> drawn, expected;
        for (const auto& call : Platform::GLObserve::drawLog()) drawn.push_back(call.texture);
        for (int k : c.lists) expected.push_back(textures[size_t(k)]);
        EXPECT_EQ(drawn, expected) << c.index;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.index;
    }
    EXPECT_EQ(visible(), (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(order(track->solidCalls()), (std::vector<int>{5, 0}));
    EXPECT_EQ(order(track->transparentCalls()), (std::vector<int>{2}));
}

// The steps of one fade record, with FadeSpeed 1530 (104040 a 68-unit step,
// as above). The list's buffer is first filled with alpha 77, so a step that
// uploads nothing leaves 77; a completed fade-in uploads the list's own
// (opaque) vertices.
TEST_F(TrackDrawTest, FadeRecordStepsByThemselves) {
    load({}, {{"Track", {{"FadeSpeed", "float", "1530"}}}});
    const DisplayList* l = list(0);
    const auto& dc = l->mGraphicData->drawCall;
    constexpr uint32_t None = 0, In = FadeParameter::FadingIn, Out = FadeParameter::FadingOut,
                       Shown = FadeParameter::Shown;
    struct Case {
        uint32_t state;
        fx32 alpha;
        fx32 afterAlpha;
        uint32_t afterState;
        int uploaded;
    } cases[] = {
        {In, 0, 104040, In, 25},
        {In, 200000, 304040, In, 74},                    // 74.2
        {In, 255 * kOne - 104040, 255 * kOne, In, 255},  // exactly 255.0: not above
        {In, 255 * kOne - 100, 255 * kOne, Shown, 255},  // passes 255.0
        {Out, 200000, 95960, Out, 23},                   // 23.4
        {Out, 104040, 0, Out, 0},                        // exactly 0: not below
        {Out, 104039, 0, None, 77},                      // passes 0: no upload
        {Shown, 255 * kOne, 255 * kOne, Shown, 77},
        {None, 5000, 5000, None, 77},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> marked(dc.vertices, dc.vertices + dc.vertexCount * dc.stride);
        for (uint32_t v = 0; v < dc.vertexCount; ++v) marked[v * dc.stride + dc.colorOffset + 3] = 77;
        glBindBuffer(GL_ARRAY_BUFFER, dc.vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(marked.size()), marked.data());
        FadeParameter r;
        r.list = l;
        r.StartFadeIn();
        ASSERT_EQ(r.VertexBuffer.size(), size_t(dc.vertexCount) * dc.stride);
        r.setState(c.state);
        r.FadeAlphaValue = c.alpha;
        r.UpdateFade(kDt);
        r.PrepareForRender();
        EXPECT_EQ(r.FadeAlphaValue, c.afterAlpha) << c.alpha;
        EXPECT_EQ(r.state(), c.afterState) << c.state << " " << c.alpha;
        EXPECT_EQ(uploadedAlpha(l), c.uploaded) << c.state << " " << c.alpha;
    }
    // The copy is made once: a second start keeps it; a fade-out keeps it too.
    FadeParameter r;
    r.list = l;
    r.StartFadeIn();
    r.VertexBuffer[dc.colorOffset + 3] = 9;
    r.StartFadeOut();
    EXPECT_EQ(r.state(), Out);
    r.StartFadeIn();
    EXPECT_EQ(r.state(), In);
    EXPECT_EQ(r.VertexBuffer[dc.colorOffset + 3], 9);
    EXPECT_EQ(r.FadeFlag & ~FadeParameter::StateMask, 0u);
}

// A track whose images the loader refuses is not loaded, and the loader
// names the file whose records failed, the check and the reason: the two
// refusals kept as mends (no way points; a sub-space that starts at no
// section) and a section filed in an empty sub-space entry.
TEST_F(TrackDrawTest, ARefusedTrackNamesItsFileTheCheckAndWhy) {
    struct Case {
        const char* name;
        std::function<void(trk::Bytes&, trk::Bytes&)> damage;
        const char* line;  // after "Track: "
    } cases[] = {
        {"no way points", [](trk::Bytes&, trk::Bytes& g) { trk::put32(g, 28, 0); },
         "graphics file %d \"track.gfx\" fails the check \"way points\": the track has 0 way points, and the "
         "computer karts steer by them.\n"},
        {"a sub-space starting at section 12",
         [](trk::Bytes&, trk::Bytes& g) { trk::put32(g, trk::get32(g, trk::get32(g, 56)) + 4, 12); },
         "graphics file %d \"track.gfx\" fails the check \"sub-space first section\": sub-space 0 starts at section "
         "12, and the track has sections 0 to 7.\n"},
        {"sections filed in an empty entry", [](trk::Bytes&, trk::Bytes& g) { trk::put32(g, trk::get32(g, 56), 0); },
         "collision file %d \"track.col\" fails the check \"section sub-space\": section 0 names sub-space 0, an "
         "empty entry of the sub-space table: objects on it could not be filed.\n"},
    };
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Camera", {{"CullFarPlane_Far", "float", "200"}}}}));
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = folder.file("damaged" + std::to_string(k++));
        std::filesystem::create_directories(at);
        trackdraw::DrawableRing damaged(at);
        trackdraw::Build build;
        build.lists = standardLists();
        build.damage = c.damage;
        ASSERT_TRUE(damaged.open(build));
        TextureManager textures(&animator);
        Track refused(nullptr, &textures);
        bool ok = true;
        const std::string out = qzk_test::captureStdout([&] { ok = refused.loadTrack(0, damaged.trackRecord()); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(refused.trackInfo(), nullptr);
        // The file ids of the packed archive: collision first, graphics next.
        const SResource* model = damaged.trackRecord();
        const int collision = int(model->getFileId(MemberName("model"), 0));
        const int graphics = int(model->getFileId(MemberName("model"), 1));
        char line[400];
        std::snprintf(line, sizeof line, c.line, std::string(c.line).rfind("collision", 0) == 0 ? collision : graphics);
        EXPECT_NE(out.find(std::string("Track: ") + line), std::string::npos) << out;
        char both[200];
        std::snprintf(both, sizeof both,
                      "Track: the collision file %d \"track.col\" and graphics file %d \"track.gfx\" do not make a "
                      "track.\n",
                      collision, graphics);
        EXPECT_NE(out.find(both), std::string::npos) << out;
    }
}

// The generator's ring (radius 40, eight sections, road half width 8) with
// its lists and visibility file: section 0 runs from (40, 0, 0) towards
// (28.3, 0, 28.3) and sees lists 7, 0, 1 and the sky (8). A race camera 6
// above the start line, looking along the road, sees the road below the
// centre of the screen and the sky list never counted.
class GeneratedRingTest : public TrackDrawTest {
protected:
    std::vector<qzk_test::Rgba> startShot(const std::string& args);
    // The frame from eye (x, y, z) looking along (fx, fy, fz), with the
    // camera in section `section` and back faces culled as the race scene
    // does, over a magenta background.
    std::vector<qzk_test::Rgba> shotFrom(double x, double y, double z, double fx, double fy, double fz, int section);
};

TEST_F(GeneratedRingTest, LoadsWithItsListsAndTheRoadReadsBack) {
    const auto shot = startShot("--sky");
    ASSERT_EQ(track->trackInfo()->getNumDisplayLists(), 9);
    EXPECT_EQ(track->skyList(), list(8));
    // 6 below the eye at 12 ahead: half the half-height below the centre.
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 180), qzk_test::kRed);
    // The sky list (24 above the eye, seen from everywhere) fills the top.
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 60), qzk_test::kRed);
}

TEST_F(GeneratedRingTest, WithoutTheSkyTheTopStaysEmpty) {
    const auto shot = startShot("");
    ASSERT_EQ(track->trackInfo()->getNumDisplayLists(), 8);
    EXPECT_EQ(track->skyList(), nullptr);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 180), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 60), qzk_test::kBlack);
}

// The sky list is a closed box seen from inside: the race frame clears no
// colour, so from anywhere on the ring, looking anywhere, every pixel is
// drawn (none keeps the background). Its ceiling and walls take the sky's
// texture point of its own texture entry, the floor the ground's.
TEST_F(GeneratedRingTest, TheSkyBoxDrawsEveryPixelFromAnywhereOnTheRing) {
    const qzk_test::Rgba magenta{255, 0, 255, 255};
    trackdraw::Build b;
    b.generatorArgs = "--sky --sky-look 1 0.5 0.25 0.5 0.75";
    b.lists = {{0, 0, 0, 0, 0, {255, 0, 0, 255}}};
    b.moreTextures = {{{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}}};
    load(b);
    struct View {
        const char* what;
        double x, y, z, fx, fy, fz;
        int section;
        qzk_test::Rgba centre;  // the screen centre's colour
    } views[] = {
        {"outward and down, past the road's edge", 40, 6, 0, 1, -0.36, 0, 0, qzk_test::kGreen},
        {"steeply up", 40, 2, 0, 0.2, 1, 0.1, 0, qzk_test::kBlue},
        {"level, outward", 40, 2, 0, 1, 0, 0, 0, qzk_test::kBlue},
        {"level, inward across the ring", 40, 2, 0, -1, 0, 0, 0, qzk_test::kBlue},
        {"down into the ring's middle", 0, 6, 0, 0.1, -1, 0.2, 4, qzk_test::kGreen},
        {"backward along the road, up", -40, 3, 0, 0, 0.3, 1, 4, qzk_test::kBlue},
    };
    for (const View& v : views) {
        const auto shot = shotFrom(v.x, v.y, v.z, v.fx, v.fy, v.fz, v.section);
        size_t undrawn = 0;
        for (const qzk_test::Rgba& p : shot) undrawn += p == magenta ? 1 : 0;
        EXPECT_EQ(undrawn, 0u) << v.what;
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), v.centre) << v.what;
    }
}

// The generator refuses a sky look outside the texture or with a negative entry.
TEST_F(GeneratedRingTest, SkyLooksOutsideTheTextureAreRefused) {
    for (const char* look :
         {"--sky-look -1 0.5 0.5 0.5 0.5", "--sky-look 0 1.5 0.5 0.5 0.5", "--sky-look 0 0.5 0.5 0.5 -0.1"}) {
        trackdraw::Build b;
        b.generatorArgs = std::string("--sky ") + look;
        EXPECT_FALSE(ring->open(b)) << look;
    }
}

// The sample title's track 0 (the generated ring, its texture, a sprite and
// its visibility file) loads from the title's archives.
TEST_F(GeneratedRingTest, SampleTitleTrackZeroLoads) {
    const std::filesystem::path title = qzk_test::sampleTitleDir();
    ASSERT_TRUE(std::filesystem::exists(title / "Data/pvs.waf"))
        << "build the sample title first (target sample_title)";
    qzk_test::Services life;
    life.workingFolder(title);
    life.resourceTree();
    ASSERT_TRUE(life.engineArchive());
    waf_archive* pvs = waf_archive_open("Data/pvs.waf", 0);
    life.start([pvs] { PVS::SetVisibilityArchive(pvs); },
               [pvs] {
                   PVS::SetVisibilityArchive(nullptr);
                   waf_archive_close(pvs);
               });
    // The track and its textures go before the archives they were read from.
    life.atEnd([this] {
        track.reset();
        manager.reset();
    });
    const SResource* tracks = SResources::sResource->getRoot()->getResource(MemberName("tracks"));
    const SResource* record = tracks->getResource(MemberName("trackarray"), 0)->getResource(MemberName("track"));
    manager = std::make_unique<TextureManager>(&animator);
    track = std::make_unique<Track>(nullptr, manager.get());
    EXPECT_TRUE(track->loadTrack(0, record));
    EXPECT_TRUE(track->hasPvs());
    ASSERT_NE(track->trackInfo(), nullptr);
    // Eight ring sections, the sky and the fork's two branch sections.
    EXPECT_EQ(track->trackInfo()->getNumDisplayLists(), 11);
    EXPECT_NE(track->skyList(), nullptr);
    EXPECT_EQ(track->billboardCount(), 1);
    EXPECT_NE(track->billboard(0).GetTextureId(), 0u);
}

std::vector<qzk_test::Rgba> GeneratedRingTest::shotFrom(double x, double y, double z, double fx, double fy, double fz,
                                                        int section) {
    const double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= fl, fy /= fl, fz /= fl;
    // Right = forward x world up, up = right x forward.
    double rx = -fz, rz = fx;
    const double rl = std::sqrt(rx * rx + rz * rz);
    rx /= rl, rz /= rl;
    const double ux = -rz * fy, uy = rz * fx - rx * fz, uz = rx * fy;
    camera->setAll({trk::fx(x), trk::fx(y), trk::fx(z)}, {trk::fx(-fx), trk::fx(-fy), trk::fx(-fz)},
                   {trk::fx(ux), trk::fx(uy), trk::fx(uz)}, {trk::fx(rx), 0, trk::fx(rz)});
    camera->calculate();
    inSection(section);
    track->update(kDt, camera.get());
    auto load44 = [](const MtxFx44& m) {
        GLfixed v[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) v[r * 4 + c] = GLfixed(uint32_t(m.m[r][c]) << 4);
        glLoadMatrixx(v);
    };
    return qzk_test::screenShot(
        [&] {
            glMatrixMode(GL_PROJECTION);
            load44(camera->projection);
            glMatrixMode(GL_MODELVIEW);
            MtxFx44 view;
            MTX_Identity44_(&view);
            MTX_Copy43To44_(&camera->view, &view);
            load44(view);
            glCullFace(GL_BACK);
            glEnable(GL_CULL_FACE);
            track->render(camera.get());
            glDisable(GL_CULL_FACE);
        },
        {255, 0, 255, 255});
}

std::vector<qzk_test::Rgba> GeneratedRingTest::startShot(const std::string& args) {
    trackdraw::Build b;
    b.generatorArgs = args.empty() ? "--sections 8" : args;
    b.lists = {{0, 0, 0, 0, 0, {255, 0, 0, 255}}};
    load(b);
    EXPECT_TRUE(track->hasPvs());
    // Eye above the start line, looking along the first section.
    const double a = 2.0 * 3.14159265358979 / 8.0;
    const double dx = 40.0 * std::cos(a) - 40.0, dz = 40.0 * std::sin(a);
    const double len = std::sqrt(dx * dx + dz * dz);
    const fx32 lx = trk::fx(-dx / len), lz = trk::fx(-dz / len);  // the look axis points back to the eye
    camera->setAll({40 * kOne, 6 * kOne, 0}, {lx, 0, lz}, {0, kOne, 0}, {trk::fx(-dz / len), 0, trk::fx(dx / len)});
    camera->calculate();
    inSection(0);
    track->update(kDt, camera.get());
    std::vector<int> seen = visible();
    std::sort(seen.begin(), seen.end());
    for (int k : seen) EXPECT_TRUE(k == 0 || k == 1 || k == 7) << k;
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
    auto load44 = [](const MtxFx44& m) {
        GLfixed v[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) v[r * 4 + c] = GLfixed(uint32_t(m.m[r][c]) << 4);
        glLoadMatrixx(v);
    };
    return qzk_test::screenShot([&] {
        glMatrixMode(GL_PROJECTION);
        load44(camera->projection);
        glMatrixMode(GL_MODELVIEW);
        MtxFx44 view;
        MTX_Identity44_(&view);
        MTX_Copy43To44_(&camera->view, &view);
        load44(view);
        track->render(camera.get());
    });
}

}  // namespace
