// GameConfig: the program's one tree loaded from "Data/GameConfig.xml" in the
// working directory, and its Fixed vector getters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ConfigTestUtil.h"
#include "General/ConfigSystem/GameConfig.h"

namespace {
// Independent rounding reference: half away from zero of the exact product.
int32_t expectedRaw(double x) { return static_cast<int32_t>(std::llround(x * 4096.0)); }
}  // namespace

// Writes a small config tree to Data/GameConfig.xml in a temporary folder and makes that folder
// the working directory only for the GetGlobalConfig call, which must hand back the GameConfig
// singleton. The test then selects a nested node by a dotted path and reads vector2, vector3 and
// matrix2X2 properties as Fixed vectors. Each raw value is compared with the value times 4096,
// rounded half away from zero. Properties that are not vectors, are too small or are missing must
// return false and leave the output untouched, and LoadInputConfig must move the current path.
TEST(GameConfig, LoadsFromTheWorkingDirectoryAndConvertsVectors) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Data");
    writeFile(dir.file("Data/GameConfig.xml"),
              std::string("<Config><N name=\"PowerupSettings\" nodeType=\"childNode\">"
                          "<N name=\"BubbleShield\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">"
                          "<P name=\"BubbleSize_Zog\" type=\"vector2\" v0=\"0.5\" v1=\"-0.30000001\"/>"
                          "<P name=\"Box\" type=\"vector3\" v0=\"1.00012207\" v1=\"-1.00012207\" v2=\"0\"/>"
                          "<P name=\"Quad\" type=\"matrix2X2\" v00=\"0.0001\" v01=\"-0.0001\" v10=\"2.4\" v11=\"-2.4\"/>"
                          "<P name=\"Name\" type=\"string\" value=\"bubble\"/>"
                          "<P name=\"Duration\" type=\"float\" value=\"3.0\"/>"
                          "</G></N></N></Config>"));
    // The old directory is restored right after loading, so the getters below are expected to work
    // on the tree already in memory and not on the folder.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    ConfigFile* global = GetGlobalConfig();
    std::filesystem::current_path(old);

    // GetGlobalConfig returns a ConfigFile pointer; it must be the same object as the GameConfig
    // instance.
    ASSERT_EQ(global, GameConfig::instance());
    GameConfig* config = GameConfig::instance();
    // Each dot-separated part names one nested N node: first PowerupSettings, then BubbleShield
    // inside it.
    config->setCurrentPath("PowerupSettings.BubbleShield");
    Math3D::vec2 v2;
    ASSERT_TRUE(config->getProperty_Vec2("BubbleSize_Zog", v2));
    EXPECT_EQ(v2.x.raw(), expectedRaw(0.5));
    // -0.30000001 × 4096 is about -1228.8, so the expected raw value is -1229.
    EXPECT_EQ(v2.y.raw(), expectedRaw(-0.30000001));
    Math3D::vec3 v3;
    ASSERT_TRUE(config->getProperty_Vec3("Box", v3));
    // 1.00012207 × 4096 is just under 4096.5, so the expected raw value is 4096. A value this
    // close to a rounding boundary shows whether the conversion rounds the exact product.
    EXPECT_EQ(v3.x.raw(), expectedRaw(1.00012207));
    EXPECT_EQ(v3.y.raw(), expectedRaw(-1.00012207));
    EXPECT_EQ(v3.z.raw(), 0);
    Math3D::vec4 v4;
    // The four matrix cells v00, v01, v10 and v11 are expected in x, y, z and w in that order. For
    // example, 0.0001 × 4096 ≈ 0.41 gives 0, and 2.4 × 4096 = 9830.4 gives 9830.
    ASSERT_TRUE(config->getProperty_Vec4("Quad", v4));
    const double quad[] = {0.0001, -0.0001, 2.4, -2.4};
    EXPECT_EQ(v4.x.raw(), expectedRaw(quad[0]));
    EXPECT_EQ(v4.y.raw(), expectedRaw(quad[1]));
    EXPECT_EQ(v4.z.raw(), expectedRaw(quad[2]));
    EXPECT_EQ(v4.w.raw(), expectedRaw(quad[3]));

    // Not a vector, too small or missing: false and unchanged.
    Math3D::vec2 keep(Fixed::fromRaw(1), Fixed::fromRaw(2));
    // A string property, a float property and an absent name each return false; the check after
    // them shows that keep was never written.
    EXPECT_FALSE(config->getProperty_Vec2("Name", keep));
    EXPECT_FALSE(config->getProperty_Vec2("Duration", keep));
    EXPECT_FALSE(config->getProperty_Vec2("Nope", keep));
    EXPECT_EQ(keep, Math3D::vec2(Fixed::fromRaw(1), Fixed::fromRaw(2)));
    Math3D::vec3 keep3(Fixed::fromRaw(3), Fixed::fromRaw(3), Fixed::fromRaw(3));
    // A vector2 property has only two components, so reading it as a vec3 fails and no component
    // is written.
    EXPECT_FALSE(config->getProperty_Vec3("BubbleSize_Zog", keep3));
    EXPECT_EQ(keep3.x.raw(), 3);

    // LoadInputConfig is expected to leave the current path at InputControl.PC.
    config->LoadInputConfig();
    EXPECT_EQ(config->getCurrentPath(), "InputControl.PC");
}
