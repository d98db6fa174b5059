// The reel and the rainbow read their layout from the engine resource tree:
// the strip's and the sheet's file ids, the icon count and size, the icon's
// screen position, the rainbow's size. Without a texture manager both
// sheets are traced by file id as not loaded and nothing of them is drawn.
#include <gtest/gtest.h>

#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/HudRainbow.h"
#include "ZogKart/UI/PowerUpItemShow.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

namespace hud_layout_test {

// A GL context too: the rainbow makes its vertex buffer.
class HudLayoutTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearResourceTreeAtEnd();  // the layout's tree, loaded below
        const std::string source = folder.file("hud.xml");
        ASSERT_TRUE(qzk_test::writeFile(
            source,
            "<?xml version=\"1.0\" ?>\n<resource><resource name=\"hud\">"
            "<resource name=\"powerupshow\"><fileid name=\"texture\">5</fileid><int32 name=\"numpowerup\">6</int32>"
            "<int32 name=\"width\">32</int32><int32 name=\"height\">24</int32></resource>"
            "<resource name=\"resource\"><array name=\"textures\" type=\"fileid\"><item>1</item><item>2</item>"
            "<item>3</item></array>"
            "<resource name=\"rainbow\"><int32 name=\"x\">0</int32><int32 name=\"y\">0</int32>"
            "<int32 name=\"width\">128</int32><int32 name=\"height\">64</int32></resource>"
            "<resource name=\"starsinwordbuilder\"><int32 name=\"x\">0</int32><int32 name=\"y\">64</int32></resource>"
            "</resource>"
            "<resource name=\"targetwordhud\"><resource name=\"powerup\"><int32 name=\"x\">40</int32>"
            "<int32 name=\"y\">8</int32></resource></resource>"
            "<resource name=\"strange\"><int32 name=\"x\">600000</int32><int32 name=\"y\">-32768</int32>"
            "<int32 name=\"edge\">32767</int32><int32 name=\"lowedge\">-32767</int32>"
            "<int32 name=\"huge\">2147483647</int32></resource>"
            "</resource></resource>\n"));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
        hud = SResources::sResource->getRoot()->getResource(MemberName("hud"));
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override { life.stopAll(); }

    TempFolder folder;
    qzk_test::Services life;
    const SResource* hud = nullptr;
};

TEST_F(HudLayoutTest, ReelReadsItsStripAndPosition) {
    PowerUpItemShow reel;
    const SResource* position = hud->getResource(MemberName("targetwordhud"))->getResource(MemberName("powerup"));
    testing::internal::CaptureStdout();
    reel.init(nullptr, position);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the strip texture (file 5) did not load"), std::string::npos) << out;
    EXPECT_EQ(out.find("taken as 1"), std::string::npos) << out;
    const HudObject* icon = reel.getIcon();
    EXPECT_EQ(icon->mX, 40 * 4096);
    EXPECT_EQ(icon->mY, 8 * 4096);
    EXPECT_EQ(icon->mWidth, 32 * 4096);
    EXPECT_EQ(icon->mHeight, 24 * 4096);
    reel.showPowerUp(WEAPON_LIFE_RING);  // start (1 - 22) mod 6 = 3: 72 + 32 on the 144-pixel strip
    reel.update(410);
    EXPECT_EQ(reel.getOffset(), 104);
    EXPECT_EQ(icon->mVisible, 0);  // nothing of a strip that did not load
}

// A layout value that no place on the screen or in a sheet takes (beyond
// 32767 pixels either way; as fx32 it would overflow) reads as 0 with a line
// naming the file and the key; the reel placed by such values stands at 0.
TEST_F(HudLayoutTest, AValueBeyondAnyPixelReadsAsZeroWithALine) {
    const SResource* strange = hud->getResource(MemberName("strange"));
    ASSERT_NE(strange, nullptr);
    const struct {
        const char* key;
        int value;
        const char* line;  // null: none
    } cases[] = {
        {"edge", 32767, nullptr},
        {"lowedge", -32767, nullptr},
        {"x", 0, "main.rdf: the hud layout's \"x\" 600000 is no pixel value; read as 0.\n"},
        {"y", 0, "main.rdf: the hud layout's \"y\" -32768 is no pixel value; read as 0.\n"},
        {"huge", 0, "main.rdf: the hud layout's \"huge\" 2147483647 is no pixel value; read as 0.\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(HudLayoutPixel(strange, c.key), c.value) << c.key;
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.line == nullptr) EXPECT_EQ(out, "") << c.key;
        else EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
    PowerUpItemShow reel;
    testing::internal::CaptureStdout();
    reel.init(nullptr, strange);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reel.getIcon()->mX, 0);
    EXPECT_EQ(reel.getIcon()->mY, 0);
}

TEST_F(HudLayoutTest, RainbowReadsItsSheetAndSize) {
    HudRainbow rainbow;
    testing::internal::CaptureStdout();
    rainbow.init(nullptr, hud->getResource(MemberName("resource")));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the rainbow texture (file 3) did not load"), std::string::npos) << out;
    rainbow.show();
    for (int i = 0; i < 5; ++i) rainbow.update(410, 160 * 4096, 200 * 4096);
    ASSERT_EQ(rainbow.getState(), HudRainbow::kFull);
    ASSERT_EQ(rainbow.getVertexCount(), 12);
    fx32 x, y, u, v;
    rainbow.getVertex(0, x, y, u, v);  // the top-left corner of a 128 x 64 picture
    EXPECT_EQ(x, 96 * 4096);
    EXPECT_EQ(y, 136 * 4096);
    EXPECT_EQ(u, 0);  // a sheet of size 0 gives no texture coordinates
    rainbow.unInit();
}

}  // namespace hud_layout_test
