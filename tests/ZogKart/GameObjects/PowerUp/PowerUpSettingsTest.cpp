// The power-ups' settings: defaults without a section, each key read and
// rounded half away from zero, a missing key falling back to its default
// rather than to a value an earlier configuration left, the per-driver
// bubble sizes by key, which readers leave the current path on their
// section, and the resources reading them when the factory makes them.
#include <gtest/gtest.h>

#include <string>

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Weapon/WeaponFactory.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"
#include "ZogKart/GameObjects/PowerUp/RocketBoost.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/Support/TestSupport.h"

namespace {

// Loads a configuration whose "PowerupSettings" node holds sections (the
// XML of their child nodes).
bool useSettings(const std::string& sections) {
    // Wraps the given sections in the "PowerupSettings" node and loads them from a file in a
    // temporary folder; it returns false when the file cannot be written, otherwise the loader's
    // result.
    const std::string xml = "<Config><N name=\"PowerupSettings\" nodeType=\"childNode\">" + sections + "</N></Config>";
    qzk_test::TempFolder dir;
    if (!qzk_test::writeFile(dir.file("GameConfig.xml"), xml)) return false;
    return GetGlobalConfig()->loadFromXMLFile(dir.file("GameConfig.xml").c_str());
}

// A section is a named child node holding one property group; an empty properties string gives a
// section whose keys are all missing, which the missing-key test relies on.
std::string section(const std::string& name, const std::string& properties) {
    return "<N name=\"" + name + "\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">" + properties + "</G></N>";
}

std::string prop(const std::string& name, const std::string& type, const std::string& value) {
    return "<P name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

// A vector2 property whose v0 is the width and v1 the height, both given as text seconds-like
// values, so "0.25" is read as 0.25 x 4096 = 1024.
std::string size(const std::string& name, const std::string& w, const std::string& h) {
    return "<P name=\"" + name + "\" type=\"vector2\" v0=\"" + w + "\" v1=\"" + h + "\"/>";
}

class PowerUpSettingsTest : public ::testing::Test {
protected:
    // Loading an empty configuration and rereading the three readers that write statics puts those
    // statics back to their defaults, so no test sees values a previous test configured; Withdraw
    // undoes any Register a test made.
    void TearDown() override {
        useSettings("");
        PowerUpSettings::readScepter();
        PowerUpSettings::readAnchorDrag();
        PowerUpSettings::readBubbleShield();
        PowerUps::Withdraw();
    }
};

TEST_F(PowerUpSettingsTest, NoSectionGivesTheDefaults) {
    ASSERT_TRUE(useSettings(""));
    // Each static is set to a value no default has, so the expectations below can only pass if the
    // readers write the defaults themselves.
    Scepter::ScepterCastTime = 1;
    Scepter::ScepterEffectTime = 1;
    Scepter::ScepterSpinCount = 1;
    AnchorDrag::AnchorDragDuration = 1;
    AnchorDrag::AnchorDragEffect = 1;
    BubbleShield::BubbleShieldDuration = 1;
    BubbleShield::BubbleSize[3] = {5, 5};
    PowerUpSettings::readScepter();
    // Defaults in 20.12 fixed point: 6144 is 1.5 s, 12288 is 3.0 s, and the rocket boost's 16384
    // is 4.0 s.
    EXPECT_EQ(Scepter::ScepterCastTime, 6144);
    EXPECT_EQ(Scepter::ScepterEffectTime, 12288);
    EXPECT_EQ(Scepter::ScepterSpinCount, 9);
    EXPECT_EQ(PowerUpSettings::readRocketBoost(), 16384);
    const PowerUpSettings::LifeRingSettings ring = PowerUpSettings::readLifeRing();
    EXPECT_EQ(ring.flyTime, 40960);
    EXPECT_EQ(ring.duration, 8192);
    EXPECT_EQ(ring.spinCount, 8);
    EXPECT_EQ(PowerUpSettings::readAnchorDrag(), 40960);
    EXPECT_EQ(AnchorDrag::AnchorDragDuration, 20480);
    EXPECT_EQ(AnchorDrag::AnchorDragEffect, 2048);
    const PowerUpSettings::OilSlickSettings slick = PowerUpSettings::readOilSlick();
    EXPECT_EQ(slick.spinCount, 8);
    // The oil slick's settings stay as float seconds and fractions, not fixed point.
    EXPECT_EQ(slick.duration, 3.0f);
    EXPECT_EQ(slick.remainSpeed, 0.3f);
    PowerUpSettings::readBubbleShield();
    EXPECT_EQ(BubbleShield::BubbleShieldDuration, 40960);
    // With no BubbleShield section every driver's bubble size is zero in both dimensions.
    for (const BubbleShield::Size& s : BubbleShield::BubbleSize) {
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
    }
}

TEST_F(PowerUpSettingsTest, SecondsRoundHalfAwayFromZero) {
    // Hand-worked: 0.3 x 4096 = 1228.8; 0.0001221 x 4096 = 0.5001;
    // 0.000122 x 4096 = 0.4997; 1.6 x 4096 = 6553.6.
    const struct {
        const char* text;
        fx32 expected;
    } cases[] = {{"0.3", 1229},      {"-0.3", -1229}, {"1.5", 6144},    {"0.0001221", 1},
                 {"-0.0001221", -1}, {"0.000122", 0}, {"-0.000122", 0}, {"1.6", 6554}};
    for (const auto& c : cases) {
        ASSERT_TRUE(useSettings(section("Scepter", prop("CastTime", "float", c.text))));
        PowerUpSettings::readScepter();
        EXPECT_EQ(Scepter::ScepterCastTime, c.expected) << c.text;
    }
}

TEST_F(PowerUpSettingsTest, EveryKeyIsReadFromItsSection) {
    ASSERT_TRUE(useSettings(section("Scepter", prop("CastTime", "float", "0.5") + prop("EffectTime", "float", "2.25") +
                                                   prop("SpinCount", "int", "4")) +
                            section("RocketBoost", prop("Duration", "float", "3.5")) +
                            section("LifeRing", prop("FlyTime", "float", "7.0") + prop("Duration", "float", "1.25") +
                                                    prop("SpinCount", "int", "0")) +
                            section("AnchorDrag", prop("FlyTime", "float", "6.0") + prop("Duration", "float", "4.5") +
                                                      prop("Effect", "float", "0.25")) +
                            section("OilSlick", prop("SpinCount", "int", "5") + prop("Duration", "float", "2.5") +
                                                    prop("RemainSpeed", "float", "0.75"))));
    // Worked values: 0.5 x 4096 = 2048, 2.25 x 4096 = 9216, 3.5 x 4096 = 14336, 7.0 x 4096 =
    // 28672, 1.25 x 4096 = 5120.
    PowerUpSettings::readScepter();
    EXPECT_EQ(Scepter::ScepterCastTime, 2048);
    EXPECT_EQ(Scepter::ScepterEffectTime, 9216);
    EXPECT_EQ(Scepter::ScepterSpinCount, 4);
    EXPECT_EQ(PowerUpSettings::readRocketBoost(), 14336);
    const PowerUpSettings::LifeRingSettings ring = PowerUpSettings::readLifeRing();
    EXPECT_EQ(ring.flyTime, 28672);
    EXPECT_EQ(ring.duration, 5120);
    // A configured 0 is kept: the default only stands in for a missing key.
    EXPECT_EQ(ring.spinCount, 0);
    // readAnchorDrag returns the FlyTime (6.0 s, 24576) and writes Duration (4.5 s, 18432) and
    // Effect (0.25, 1024) into the AnchorDrag statics.
    EXPECT_EQ(PowerUpSettings::readAnchorDrag(), 24576);
    EXPECT_EQ(AnchorDrag::AnchorDragDuration, 18432);
    EXPECT_EQ(AnchorDrag::AnchorDragEffect, 1024);
    const PowerUpSettings::OilSlickSettings slick = PowerUpSettings::readOilSlick();
    EXPECT_EQ(slick.spinCount, 5);
    EXPECT_EQ(slick.duration, 2.5f);
    EXPECT_EQ(slick.remainSpeed, 0.75f);
}

TEST_F(PowerUpSettingsTest, AMissingKeyGivesTheDefaultNotAnEarlierValue) {
    ASSERT_TRUE(
        useSettings(section("Scepter", prop("CastTime", "float", "0.3") + prop("SpinCount", "int", "2")) +
                    section("BubbleShield", prop("Duration", "float", "1.0") + size("BubbleSize_Zog", "1", "1"))));
    PowerUpSettings::readScepter();
    PowerUpSettings::readBubbleShield();
    // The first configuration is confirmed to have taken effect, so the later expectations show a
    // reset rather than a value never set; BubbleSize_Zog lands in index 5 with width 1.0, which
    // is 4096.
    ASSERT_EQ(Scepter::ScepterCastTime, 1229);
    ASSERT_EQ(BubbleShield::BubbleSize[5].width, 4096);
    // The second configuration lacks CastTime, SpinCount, Duration and every bubble size, so each
    // must fall back to its default instead of keeping 1229, 2 or 4096.
    ASSERT_TRUE(useSettings(section("Scepter", prop("EffectTime", "float", "1.0")) + section("BubbleShield", "")));
    PowerUpSettings::readScepter();
    PowerUpSettings::readBubbleShield();
    EXPECT_EQ(Scepter::ScepterCastTime, 6144);
    EXPECT_EQ(Scepter::ScepterEffectTime, 4096);
    EXPECT_EQ(Scepter::ScepterSpinCount, 9);
    EXPECT_EQ(BubbleShield::BubbleShieldDuration, 40960);
    EXPECT_EQ(BubbleShield::BubbleSize[5].width, 0);
}

TEST_F(PowerUpSettingsTest, BubbleSizesGoToTheirDriverTypes) {
    // Listed out of driver order, as in the title's file.
    ASSERT_TRUE(useSettings(
        section("BubbleShield", prop("Duration", "float", "6.0") + size("BubbleSize_Morva", "7", "0.5") +
                                    size("BubbleSize_Hemlund", "1", "1.5") + size("BubbleSize_Zog", "6", "0.25") +
                                    size("BubbleSize_Dorvs", "2", "2.5") + size("BubbleSize_Duvo", "4", "-1") +
                                    size("BubbleSize_Grivelot", "5", "1.6") + size("BubbleSize_Tellowarp", "3", "3"))));
    PowerUpSettings::readBubbleShield();
    EXPECT_EQ(BubbleShield::BubbleShieldDuration, 24576);
    // Rows follow driver index, not file order: 0 Hemlund, 1 Dorvs, 2 Tellowarp, 3 Duvo, 4
    // Grivelot, 5 Zog, 6 Morva; Duvo's -1 stays negative as -4096, and Grivelot's 1.6 rounds to
    // 6554.
    const fx32 expected[7][2] = {{4096, 6144},  {8192, 10240}, {12288, 12288}, {16384, -4096},
                                 {20480, 6554}, {24576, 1024}, {28672, 2048}};
    for (int driver = 0; driver < 7; ++driver) {
        EXPECT_EQ(BubbleShield::BubbleSize[driver].width, expected[driver][0]) << driver;
        EXPECT_EQ(BubbleShield::BubbleSize[driver].height, expected[driver][1]) << driver;
    }
}

TEST_F(PowerUpSettingsTest, OnlyTheBubbleShieldPutsThePathBack) {
    ASSERT_TRUE(useSettings(""));
    GameConfig& config = *GameConfig::instance();
    config.setCurrentPath("Module.Car");
    // The bubble shield reader restores the path it found, while each of the others leaves the
    // configuration on its own "PowerupSettings" section, as the checks after each call show.
    PowerUpSettings::readBubbleShield();
    EXPECT_EQ(config.getCurrentPath(), "Module.Car");
    PowerUpSettings::readScepter();
    EXPECT_EQ(config.getCurrentPath(), "PowerupSettings.Scepter");
    PowerUpSettings::readRocketBoost();
    EXPECT_EQ(config.getCurrentPath(), "PowerupSettings.RocketBoost");
    PowerUpSettings::readLifeRing();
    EXPECT_EQ(config.getCurrentPath(), "PowerupSettings.LifeRing");
    PowerUpSettings::readAnchorDrag();
    EXPECT_EQ(config.getCurrentPath(), "PowerupSettings.AnchorDrag");
    PowerUpSettings::readOilSlick();
    EXPECT_EQ(config.getCurrentPath(), "PowerupSettings.OilSlick");
}

TEST_F(PowerUpSettingsTest, TheResourcesReadTheirSettingsWhenMade) {
    ASSERT_TRUE(useSettings(section("RocketBoost", prop("Duration", "float", "2.0")) +
                            section("BubbleShield", prop("Duration", "float", "0.5"))));
    // Registration is needed before the factory can create the resources of these types; TearDown
    // withdraws it again.
    PowerUps::Register();
    TextureManager textures;
    WeaponFactory factory;
    const EWeaponType types[] = {WEAPON_ROCKET_BOOST, WEAPON_BUBBLE_SHIELD};
    // Making the common data is what reads the settings: the rocket boost's 2.0 s becomes the
    // resource's 8192, and the bubble shield's 0.5 s is written to its static as 2048.
    factory.createCommonData(types, 2, &textures);
    auto* boost = dynamic_cast<RocketBoostResource*>(factory.getResource(WEAPON_ROCKET_BOOST));
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->mDuration, 8192);
    EXPECT_EQ(BubbleShield::BubbleShieldDuration, 2048);
}

}  // namespace
