// Letter bubbles over an archive built with the tools: the shared
// resource read from the tree with its textures (and given back), the
// atlas or burst frame each state draws with, and the placement of an
// entry on the scenario kit's ring.
#include <memory>
#include <string>

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/LetterBubble.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

// Every expected fx32 value below is a fraction of this unit: the tree's "1.5" is checked as kUnit
// * 3 / 2 and "1.25" as kUnit * 5 / 4.
constexpr fx32 kUnit = objkit::kOne;

// Gives the bubbles here the collide-object class ECO_WordBuilderLetterBubble. Everything else
// they do is LetterBubble's own.
class WordBubble : public LetterBubble {
public:
    using LetterBubble::LetterBubble;
    ECollideObjectType getClass() const override { return ECO_WordBuilderLetterBubble; }
};

// Builds one fx32 element of the archive tree with its value as decimal text, which the resource
// reads back as a fixed-point number.
std::string fx(const char* name, const char* value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}
// Builds a fileid element naming a texture by the archive id that addSolidTexture returned.
std::string fileId(const char* name, int id) {
    return std::string("<fileid name=\"") + name + "\">" + std::to_string(id) + "</fileid>";
}

class LetterBubbleResourceTest : public ObjectTextureTest {
protected:
    void SetUp() override { ObjectTextureTest::SetUp(); }
    void TearDown() override {
        // The resource is dropped first, while everything the base fixture set up is still in
        // place.
        resource.reset();
        ObjectTextureTest::TearDown();
    }
    // Five solid textures (lower, upper, double atlas, two burst frames),
    // the configuration and the placement entries given.
    void open(const std::string& frames, const std::string& entries) {
        // Each texture has its own solid colour (red, green, blue, white, yellow), so the
        // rendering test can tell from one pixel which texture drew.
        lower = archive->addSolidTexture("lower", {255, 0, 0, 255});
        upper = archive->addSolidTexture("upper", {0, 255, 0, 255});
        twin = archive->addSolidTexture("double", {0, 0, 255, 255});
        frame0 = archive->addSolidTexture("frame0", {255, 255, 255, 255});
        frame1 = archive->addSolidTexture("frame1", {255, 255, 0, 255});
        // "list" stands for a fileidlist of the two burst frames. Any other text goes into the
        // tree as it is, which lets tests give the array form or a list holding an id the archive
        // lacks.
        const std::string framesXml = frames == "list"
                                          ? "<fileidlist name=\"collectvfx\"><item>" + std::to_string(frame0) +
                                                "</item><item>" + std::to_string(frame1) + "</item></fileidlist>"
                                          : frames;
        // The configuration sits under tracks, trackobjectconfig and letterbubble. It is followed
        // by a sibling "bubbles" array of placement entries, which entry(i) reads.
        archive->setTree(
            "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource "
            "name=\"letterbubble\">" +
            fx("radius", "1.5") + fx("size", "2.0") + fx("reborntime", "3.0") + fx("moveheight", "0.5") +
            fx("movespeed", "1.25") + fileId("lettertexture", lower) + fileId("upperlettertexture", upper) +
            fileId("doublelettertexture", twin) + framesXml + fx("collecteffectintervaltime", "0.1") +
            "</resource></resource></resource>" + "<array name=\"bubbles\" type=\"resource\">" + entries + "</array>");
        ASSERT_TRUE(archive->open());
        // A fresh texture manager for each open, so getNumTextureInfo counts only what this
        // resource's init loaded.
        textures = std::make_unique<TextureManager>(&animator);
        resource = std::make_unique<LetterBubbleResource>();
        resource->init(textures.get());
    }
    // The i-th resource of the "bubbles" array, in the form LetterBubble::init takes it.
    static const SResource* entry(int i) { return entryOf("bubbles", i); }

    std::unique_ptr<LetterBubbleResource> resource;
    int lower = 0, upper = 0, twin = 0, frame0 = 0, frame1 = 0;
};

TEST_F(LetterBubbleResourceTest, TheResourceReadsItsValuesAndTexturesAndGivesThemBack) {
    open("list", "");
    EXPECT_EQ(resource->mRadius, kUnit * 3 / 2);
    EXPECT_EQ(resource->mSize, 2 * kUnit);
    EXPECT_EQ(resource->mRebornTime, 3 * kUnit);
    EXPECT_EQ(resource->mMoveHeight, kUnit / 2);
    EXPECT_EQ(resource->mMoveSpeed, kUnit * 5 / 4);
    EXPECT_EQ(resource->mCollectFrameTime, 410);  // 0.1 x 4096 rounded
    ASSERT_EQ(resource->mCollectFrames.size(), 2u);
    // Lower, upper and double atlas plus the two burst frames.
    EXPECT_EQ(textures->getNumTextureInfo(), 5);
    // release hands every texture back to the manager and clears the frame list and texture
    // pointers.
    resource->release();
    EXPECT_EQ(textures->getNumTextureInfo(), 0);
    EXPECT_TRUE(resource->mCollectFrames.empty());
    EXPECT_EQ(resource->mLetterTexture, nullptr);
    resource->release();  // a second release gives nothing back twice
    EXPECT_EQ(textures->getNumTextureInfo(), 0);
}

TEST_F(LetterBubbleResourceTest, FramesGivenAsAnArrayAreReadToo) {
    // The single id 3 names a texture the archive holds, so one frame is read and reports that id.
    open("<array name=\"collectvfx\" type=\"fileid\"><item>3</item></array>", "");
    ASSERT_EQ(resource->mCollectFrames.size(), 1u);
    EXPECT_EQ(resource->mCollectFrames[0]->getFileId(), 3);
}

TEST_F(LetterBubbleResourceTest, EachStateDrawsWithItsAtlasOrBurstFrame) {
    open("list", "");
    struct Case {
        const char* text;
        int state;
        int frame;
        int texture;  // -1: none
    };
    // Single lower-case letters use the lower atlas. Any other single character, '`' included,
    // uses the upper atlas. Two or more characters use the double atlas. State 1 draws the burst
    // frame given by mEffectFrame, and a frame past the last one or state 2 draws nothing.
    const Case cases[] = {
        {"a", 0, 0, lower},  {"z", 0, 0, lower},  {"B", 0, 0, upper},  {"`", 0, 0, upper}, {"sh", 0, 0, twin},
        {"xyz", 0, 0, twin}, {"a", 1, 0, frame0}, {"a", 1, 1, frame1}, {"a", 1, 2, -1},    {"a", 2, 0, -1},
    };
    for (const Case& c : cases) {
        WordBubble bubble(nullptr, *resource);
        bubble.mText = c.text;
        bubble.mState = c.state;
        bubble.mEffectFrame = c.frame;
        // Zero stands for no texture; glNameOf turns an archive id into the GL texture name it was
        // loaded as.
        const uint32_t expected = c.texture < 0 ? 0u : glNameOf(c.texture);
        EXPECT_EQ(bubble.GetTextureId(), expected) << c.text << " state " << c.state << " frame " << c.frame;
        // Keeps a case from passing only because the texture never got a GL name and both sides
        // are zero.
        if (c.texture >= 0) EXPECT_NE(expected, 0u) << c.text;
    }
}

TEST_F(LetterBubbleResourceTest, EntriesPlaceTheBubbleHalfASizeAboveItsHeight) {
    objkit::Ring ring;
    // The first entry uses its world height; the second lacks useheight and groupid; the third
    // names section 99, which the kit's ring lacks.
    open("list", "<resource><int32 name=\"tracksectionindex\">3</int32>" + fx("sidedistance", "1.0") +
                     fx("fowarddistance", "4.0") + "<int32 name=\"groupid\">4</int32>" + fx("worldside", "7.0") +
                     fx("worldforward", "8.0") + fx("worldheight", "9.0") +
                     "<bool8 name=\"useheight\">true</bool8></resource>" +
                     "<resource><int32 name=\"tracksectionindex\">3</int32>" + fx("sidedistance", "1.0") +
                     fx("fowarddistance", "4.0") + fx("worldside", "7.0") + fx("worldforward", "8.0") +
                     fx("worldheight", "9.0") + "</resource>" +
                     "<resource><int32 name=\"tracksectionindex\">99</int32></resource>");
    WordBubble absolute(nullptr, *resource);
    ASSERT_TRUE(absolute.init(entry(0), textures.get()));
    EXPECT_EQ(absolute.mGroupId, 4);
    EXPECT_EQ(absolute.mTrackSectionIndex, 3);
    // The world values as they stand, the second lifted by half the size (1.0).
    EXPECT_EQ(absolute.mBasePosition, Vector3Fx(7 * kUnit, 9 * kUnit, 9 * kUnit));
    EXPECT_EQ(absolute.mPosition, absolute.mBasePosition);
    EXPECT_EQ(absolute.mState, 0);
    EXPECT_TRUE(absolute.mRising);
    // Section 3 falls in sub-space 1 of the kit's ring.
    EXPECT_EQ(absolute.mSubSpaceIndex, 1);

    WordBubble onRoad(nullptr, *resource);
    ASSERT_TRUE(onRoad.init(entry(1), textures.get()));
    Vector3Fx ground;
    ring.section(3)->computeGroundPosition(kUnit, 4 * kUnit, ground);
    // Without useheight the lifted component comes from the ground of section 3 at side 1.0 and
    // forward 4.0, still plus half the size. The other two stay the world values.
    EXPECT_EQ(onRoad.mBasePosition, Vector3Fx(7 * kUnit, ground.y + kUnit, 9 * kUnit));
    // A missing groupid reads as 0.
    EXPECT_EQ(onRoad.mGroupId, 0);

    WordBubble outside(nullptr, *resource);
    // init fails for a section outside the ring. Its printed report is captured so it stays off
    // the test output.
    qzk_test::captureStdout([&] { EXPECT_FALSE(outside.init(entry(2), textures.get())); });
}

TEST_F(LetterBubbleResourceTest, ATextureMissingFromTheArchiveIsNamedAndLeftOut) {
    // Id 4000 is not in the archive, so only the frame for id 3 is kept.
    open("<fileidlist name=\"collectvfx\"><item>3</item><item>4000</item></fileidlist>", "");
    ASSERT_EQ(resource->mCollectFrames.size(), 1u);
    // A second resource over the same archive is read inside the capture, so its report of the
    // missing id can be checked.
    LetterBubbleResource again;
    const std::string out = qzk_test::captureStdout([&] { again.init(textures.get()); });
    EXPECT_EQ(again.mCollectFrames.size(), 1u);
    again.release();
    EXPECT_NE(out.find("texture file 4000 is not in the archive"), std::string::npos) << out;
}

TEST_F(LetterBubbleResourceTest, WithoutConfigurationTheResourceStaysEmpty) {
    // A tree with no letterbubble configuration at all.
    archive->setTree("<int32 name=\"other\">1</int32>");
    ASSERT_TRUE(archive->open());
    LetterBubbleResource empty;
    // init reports the missing "letterbubble" node and leaves every value zero and every texture
    // null.
    const std::string out = qzk_test::captureStdout([&] { empty.init(nullptr); });
    EXPECT_NE(out.find("letterbubble"), std::string::npos) << out;
    EXPECT_EQ(empty.mSize, 0);
    EXPECT_EQ(empty.mLetterTexture, nullptr);
}

// The bubble drawn through the scene's billboard service with the race
// camera at the origin looking down -z: a bubble of size 4.0 at depth 10
// covers the middle of the screen.
TEST_F(LetterBubbleResourceTest, TheSpriteAppearsAndVanishesByState) {
    open("list", "");
    // The race camera's view is the identity with no translation, which puts the camera at the
    // origin.
    CameraManager::init();
    CameraManager::mCameraList[CameraType_Race]->view =
        MtxFx43{{{kUnit, 0, 0}, {0, kUnit, 0}, {0, 0, kUnit}, {0, 0, 0}}};
    // The billboard pool size is configured before Initialize reads it.
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Billboard", {{"MinBillboardPoolSize", "unsigned int", "8"}}}}));
    BillboardService billboards;
    billboards.Initialize();
    Scene scene;
    scene.mBillboardService = &billboards;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A symmetric frustum puts the view axis, where the bubble lies, on the centre pixel that
    // centre() samples.
    glFrustumf(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    // Overrides the configured 2.0 so the sprite is large enough to cover the centre.
    resource->mSize = 4 * kUnit;

    WordBubble bubble(&scene, *resource);
    bubble.mBasePosition = Vector3Fx(0, 0, -10 * kUnit);
    // reset takes up the new base position before drawing.
    bubble.reset();
    bubble.mIsVisible = True;
    // The bubble queues its sprite with the scene's billboard service, and the service then draws
    // it. An unqueued sprite leaves the centre black.
    const auto centre = [&] {
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
            bubble.render();
            billboards.Render();
        });
        return qzk_test::pixelAt(shot, 160, 120);
    };
    struct Case {
        const char* text;
        int state;
        bool enabled;
        qzk_test::Rgba colour;
    };
    const Case cases[] = {
        {"a", 0, true, qzk_test::kRed},     // lower-case atlas
        {"A", 0, true, qzk_test::kGreen},   // upper-case atlas
        {"ow", 0, true, qzk_test::kBlue},   // double-letter atlas
        {"a", 1, true, qzk_test::kWhite},   // burst frame 0
        {"a", 2, true, qzk_test::kBlack},   // gone: nothing queued
        {"a", 0, false, qzk_test::kBlack},  // disabled: nothing queued
    };
    for (const Case& c : cases) {
        bubble.mText = c.text;
        bubble.mState = c.state;
        bubble.mEnabled = Boolean(c.enabled);
        EXPECT_EQ(centre(), c.colour) << c.text << " state " << c.state << " enabled " << c.enabled;
    }
    // Enabled and in state 0, so mIsVisible alone decides the last check.
    bubble.mEnabled = True;
    bubble.mState = 0;
    bubble.mIsVisible = False;
    EXPECT_EQ(centre(), qzk_test::kBlack) << "not visible";
    // Both were set up by this test alone, so it tears them down itself.
    billboards.Destroy();
    CameraManager::exit();
}

}  // namespace
