// The colour faders, the colour interpolator and the scale affector against
// hand-worked fixed-point results, their text forms through template copies,
// and their factories.
#include <gtest/gtest.h>

#include <memory>

#include "General/ParticleSystem/particle/OgreAffectorFactories.h"
#include "General/ParticleSystem/particle/OgreColourFaderAffector.h"
#include "General/ParticleSystem/particle/OgreColourFaderAffector2.h"
#include "General/ParticleSystem/particle/OgreColourInterpolatorAffector.h"
#include "General/ParticleSystem/particle/OgreScaleAffector.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::Live;

namespace {

TEST(ColourAffectorTest, FaderAddsTheRateTimesTheStepAndClamps) {
    struct Case {
        fx32 rate, step;
        uint8_t from, to;
    };
    // Worked by hand: change = (rate x step + 2048) >> 12; byte = (16 c + change) >> 4 within 0..255.
    const Case cases[] = {
        {4096, 2048, 0, 128},            // + 2048: 2048 >> 4
        {4096, 2048, 200, 255},          // 3200 + 2048 = 5248, over 4096
        {-4096, 2048, 100, 0},           // 1600 - 2048 below 0
        {-1, 1, 0, 0},                   // a fall on a channel at 0 keeps it at 0
        {INT32_MAX, INT32_MAX, 1, 255},  // a saturated change still clamps, never wraps
        {INT32_MIN, INT32_MAX, 255, 0},
        {4096, 4080, 0, 255},  // + 4080: 4080 >> 4 = 255
        {4096, 4079, 0, 254},  // + 4079: 4079 >> 4 = 254
    };
    for (const Case& c : cases) {
        Live live(1);
        ColourFaderAffector fader(&live.sys);
        live[0]->mColour = Color(c.from, c.from, c.from, c.from);
        // Arguments go red, green, blue, alpha, so only the first channel moves here. For {-1, 1}
        // the change is (-1 + 2048) >> 12 = 0, and the byte stays where it was.
        fader.setAdjust(c.rate, 0, 0, 0);
        fader._affectParticles(&live.sys, c.step);
        EXPECT_EQ(live[0]->mColour, Color(c.to, c.from, c.from, c.from)) << c.rate << " x " << c.step;
        // Each channel has its own rate.
        fader.setAdjust(0, 0, 0, c.rate);
        live[0]->mColour = Color(c.from, c.from, c.from, c.from);
        fader._affectParticles(&live.sys, c.step);
        EXPECT_EQ(live[0]->mColour, Color(c.from, c.from, c.from, c.to)) << c.rate << " x " << c.step;
    }
}

TEST(ColourAffectorTest, SmallRatesAreRequantisedEveryStep) {
    Live live(2);
    ColourFaderAffector fader(&live.sys);
    // 0.1 per second is 410; at steps of 68: (410 x 68 + 2048) >> 12 = 7, and -7 for -410.
    EXPECT_TRUE(fader.setParameter("red", "0.1"));
    EXPECT_TRUE(fader.setParameter("green", "-0.1"));
    EXPECT_EQ(fader.getRedAdjust(), 410);
    EXPECT_EQ(fader.getGreenAdjust(), -410);
    live[0]->mColour = Color(100, 100, 0, 255);
    live[1]->mColour = Color(0, 3, 0, 255);
    // The change is worked from the current byte on each pass, so sub-byte remainders never add
    // up. Red: 1600 + 7 = 1607 >> 4 = 100 again. Green: 1584 - 7 = 1577 >> 4 = 98 on the second
    // pass. The second particle's green: 48 - 7 = 41 >> 4 = 2, then 1, then 0, and it clamps
    // there.
    for (int step = 1; step <= 5; ++step) {
        fader._affectParticles(&live.sys, 68);
        EXPECT_EQ(live[0]->mColour.r, 100) << "7 raw never lifts a byte, step " << step;
        EXPECT_EQ(live[0]->mColour.g, 100 - step) << "(1600 - 7) >> 4 = 99: one less per step";
        EXPECT_EQ(live[1]->mColour.g, step <= 3 ? 3 - step : 0) << "and stays at 0";
    }
}

TEST(ColourAffectorTest, TwoStateFaderSwitchesAtTheStateChangeTime) {
    Live live(3);
    ColourFaderAffector2 fader(&live.sys);
    EXPECT_EQ(fader.getStateChange(), 1) << "raw 1 by default";
    fader.setAdjust1(4096, 0, 0, 0);
    fader.setAdjust2(-4096, 0, 0, -4096);
    // 0.5 x 4096 = 2048. A particle with that much life left, or less, takes the second rates.
    fader.setParameter("state_change", "0.5");
    EXPECT_EQ(fader.getStateChange(), 2048);
    // 2049 is one raw unit above the switch, 2048 is on it and 1 is far below. Step 1024 gives
    // (4096 x 1024 + 2048) >> 12 = 1024. Alpha 255 under -1024 gives (4080 - 1024) >> 4 = 191.
    const fx32 left[] = {2049, 2048, 1};
    for (int i = 0; i < 3; ++i) {
        live[i]->mTimeToLive = left[i];
        live[i]->mColour = Color(100, 0, 0, 255);
    }
    fader._affectParticles(&live.sys, 1024);  // changes of 1024 either way
    EXPECT_EQ(live[0]->mColour, Color(164, 0, 0, 255)) << "(1600 + 1024) >> 4 with more time left";
    EXPECT_EQ(live[1]->mColour, Color(36, 0, 0, 191)) << "exactly the state-change time left: second rates";
    EXPECT_EQ(live[2]->mColour, Color(36, 0, 0, 191));

    // With the default state change only the last 1/4096 s takes the second rates.
    ColourFaderAffector2 plain(&live.sys);
    plain.setAdjust1(0, 4096, 0, 0);
    plain.setAdjust2(0, 0, 4096, 0);
    // Life 2 is above the raw-1 switch and takes green; life 1 is on it and takes blue. Each gains
    // 1024 >> 4 = 64.
    live[0]->mTimeToLive = 2;
    live[1]->mTimeToLive = 1;
    live[0]->mColour = live[1]->mColour = Color(0, 0, 0, 0);
    plain._affectParticles(&live.sys, 1024);
    EXPECT_EQ(live[0]->mColour, Color(0, 64, 0, 0));
    EXPECT_EQ(live[1]->mColour, Color(0, 0, 64, 0));
}

// Stages at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 of the life.
void setStages(ColourInterpolatorAffector& a) {
    // 0.2, 0.4, 0.6 and 0.8 of 4096 are 819.2, 1638.4, 2457.6 and 3276.8, rounded to the nearest
    // raw unit.
    const fx32 times[6] = {0, 819, 1638, 2458, 3277, 4096};
    const Color colours[6] = {Color(10, 0, 0, 255),   Color(20, 0, 0, 255), Color(200, 100, 0, 255),
                              Color(100, 50, 255, 0), Color(40, 0, 0, 255), Color(50, 60, 70, 80)};
    for (unsigned i = 0; i < 6; ++i) {
        a.setTimeAdjust(i, times[i]);
        a.setColourAdjust(i, colours[i]);
    }
}

// The life fraction is 4096 minus the share of life still left. The colour is blended between the
// two stages whose times hold that fraction.
TEST(ColourAffectorTest, InterpolatorBlendsTheStagePairHoldingTheLifeFraction) {
    struct Case {
        fx32 ttl, total;
        Color expected;
        const char* why;
    };
    const Case cases[] = {
        // t = 4096 - 2048 / 4096 = 2048: stages 2 and 3, weight (2048 - 1638) / (2458 - 1638) = 0.5;
        // 200 / 2 + 100 / 2 = 150, 75, 127.5 and 127.5 truncated.
        {2048, 4096, Color(150, 75, 127, 127), "half its life"},
        {4096, 4096, Color(10, 0, 0, 255), "just born: t = 0, colour0"},
        {0, 4096, Color(50, 60, 70, 80), "life over: t = 4096, colour5"},
        // t = 4096 - 3686 = 410: stages 0 and 1, weight 410 x 4096 / 819 = 2050 (0.50049): 20 x 0.50049 + 10 x 0.49951
        // = 15.005.
        {9 * 4096, 10 * 4096, Color(15, 0, 0, 255), "stage pair 0-1"},
        // A life of 0 or less counts as over, never a division by zero.
        {0, 0, Color(50, 60, 70, 80), "total 0"},
        {100, -5, Color(50, 60, 70, 80), "total negative"},
    };
    for (const Case& c : cases) {
        Live live(1);
        ColourInterpolatorAffector a(&live.sys);
        setStages(a);
        live[0]->mTimeToLive = c.ttl;
        live[0]->mTotalTimeToLive = c.total;
        // Starting from white shows that the result replaces the colour rather than adjusting it.
        live[0]->mColour = Color::White;
        a._affectParticles(&live.sys, 68);
        EXPECT_EQ(live[0]->mColour, c.expected) << c.why;
    }
    // Life 3 left of 4 means a quarter elapsed: 1024. A total of 0 reads as fully elapsed whatever
    // is left.
    EXPECT_EQ(ColourInterpolatorAffector::elapsedFraction(1, 0), 4096);
    EXPECT_EQ(ColourInterpolatorAffector::elapsedFraction(3, 4), 1024);
}

TEST(ColourAffectorTest, InterpolatorDefaultsGiveTransparentBlack) {
    Live live(2);
    ColourInterpolatorAffector a(&live.sys);
    // By default every stage time is raw 1 and every stage colour is zero, so any fraction lands
    // on a zero colour.
    for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(a.getTimeAdjust(i), 1);
    live[0]->mTotalTimeToLive = live[1]->mTotalTimeToLive = 4096;
    live[0]->mTimeToLive = 4096;  // t = 0, at or below time0 = 1
    live[1]->mTimeToLive = 1000;  // t = 3096, at or above time5 = 1
    live[0]->mColour = live[1]->mColour = Color::White;
    a._affectParticles(&live.sys, 68);
    EXPECT_EQ(live[0]->mColour, Color::ZERO);
    EXPECT_EQ(live[1]->mColour, Color::ZERO);
}

// Every parameter copied from a template reads back to the same value.
TEST(ColourAffectorTest, TemplateCopiesKeepEveryValue) {
    particle_test::ScopedManager m;
    ColourInterpolatorAffector from(nullptr), to(nullptr);
    // "0.25" is stored as 1024. The text form has six decimals and a trailing space.
    EXPECT_TRUE(from.setParameter("time3", "0.25"));
    EXPECT_EQ(from.getTimeAdjust(3), 1024);
    EXPECT_EQ(from.getParameter("time3"), "0.250000 ");
    EXPECT_EQ(from.getParameter("colour0"), "0.000000 0.000000 0.000000 0.000000 ");
    from.setColourAdjust(1, Color(255, 128, 0, 255));
    EXPECT_EQ(from.getParameter("colour1"), "1.000000 0.500000 0.000000 1.000000 ");
    from.copyParametersTo(&to);
    EXPECT_EQ(to.getTimeAdjust(3), 1024);
    EXPECT_EQ(to.getColourAdjust(1), Color(255, 128, 0, 255));
    // Every byte survives the copy, 248..254 included.
    for (int c = 0; c < 256; ++c) {
        const uint8_t b = static_cast<uint8_t>(c);
        from.setColourAdjust(4, Color(b, static_cast<uint8_t>(255 - c), b, b));
        from.copyParametersTo(&to);
        ASSERT_EQ(to.getColourAdjust(4), from.getColourAdjust(4)) << c << ": " << from.getParameter("colour4");
    }
    EXPECT_TRUE(to.setParameter("colour2", "1 0"));
    EXPECT_EQ(to.getColourAdjust(2), Color::Black) << "two values give opaque black";

    ColourFaderAffector2 f2a(nullptr), f2b(nullptr);
    const char* names[] = {"red1", "green1", "blue1", "alpha1", "red2", "green2", "blue2", "alpha2", "state_change"};
    // The names get the values 1.5, 2.5 … 9.5. For example, 1.5 x 4096 = 6144 = 3 x 2048, hence
    // (2i + 3) x 2048.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(f2a.setParameter(names[i], std::to_string(i + 1) + ".5")) << names[i];
    f2a.copyParametersTo(&f2b);
    const fx32 got[] = {f2b.getRedAdjust1(),   f2b.getGreenAdjust1(), f2b.getBlueAdjust1(),
                        f2b.getAlphaAdjust1(), f2b.getRedAdjust2(),   f2b.getGreenAdjust2(),
                        f2b.getBlueAdjust2(),  f2b.getAlphaAdjust2(), f2b.getStateChange()};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], (2 * i + 3) * 2048) << names[i];

    ColourFaderAffector fa(nullptr), fb(nullptr);
    // Raw values are taken as given. Raw -1 reads back as -1 / 4096 = -0.000244.
    fa.setAdjust(-1, 2, -3, 4);
    fa.copyParametersTo(&fb);
    EXPECT_EQ(fb.getRedAdjust(), -1);
    EXPECT_EQ(fb.getGreenAdjust(), 2);
    EXPECT_EQ(fb.getBlueAdjust(), -3);
    EXPECT_EQ(fb.getAlphaAdjust(), 4);
    EXPECT_EQ(fa.getParameter("red"), "-0.000244 ");
    EXPECT_FALSE(fa.setParameter("rate", "1")) << "the scaler's word is not the fader's";

    ScaleAffector sa(nullptr), sb(nullptr);
    // -2.5 x 4096 = -10240.
    EXPECT_TRUE(sa.setParameter("rate", "-2.5"));
    EXPECT_EQ(sa.getAdjust(), -10240);
    EXPECT_EQ(sa.getParameter("rate"), "-2.500000 ");
    sa.copyParametersTo(&sb);
    EXPECT_EQ(sb.getAdjust(), -10240);
}

TEST(ColourAffectorTest, ScalerGrowsBothSizesByTheSameAmount) {
    Live live(3);
    // 409600 x 204800 raw is 100 by 50 units.
    live.sys.setDefaultDimensions(409600, 204800);
    ScaleAffector scaler(&live.sys);
    EXPECT_EQ(scaler.getAdjust(), 0);
    scaler.setParameter("rate", "1");
    live[1]->setDimensions(2 * 4096, 4096);
    live[2]->setDimensions(100, 100);
    // A particle without its own size starts from the system default and is given its own size.
    // Rate 1 over one second adds (4096 x 4096 + 2048) >> 12 = 4096 to width and height alike.
    scaler._affectParticles(&live.sys, 4096);
    EXPECT_TRUE(live[0]->mHasOwnDimensions);
    EXPECT_EQ(live[0]->mWidth, 413696) << "409600 + 4096";
    EXPECT_EQ(live[0]->mHeight, 208896) << "204800 + 4096";
    EXPECT_EQ(live[1]->mWidth, 3 * 4096);
    EXPECT_EQ(live[1]->mHeight, 2 * 4096) << "still one unit wider than high";
    // The new default must not affect particle 0, which now keeps its own size.
    live.sys.setDefaultDimensions(1, 1);
    scaler._affectParticles(&live.sys, 4096);
    EXPECT_EQ(live[0]->mWidth, 417792) << "grows from its own size now";
    EXPECT_EQ(live[0]->mHeight, 212992);

    // A negative rate goes through zero; (-4096 x 100 + 2048) >> 12 = -100 a pass.
    scaler.setAdjust(-4096);
    scaler._affectParticles(&live.sys, 100);
    scaler._affectParticles(&live.sys, 100);
    // Particle 2 gained 4096 on each of the two earlier one-second passes, then lost 100 twice.
    EXPECT_EQ(live[2]->mWidth, 100 + 4096 + 4096 - 200);
    live[2]->setDimensions(50, 150);
    // Nothing stops a size at zero: 50 - 100 = -50 and 150 - 100 = 50.
    scaler._affectParticles(&live.sys, 100);
    EXPECT_EQ(live[2]->mWidth, -50);
    EXPECT_EQ(live[2]->mHeight, 50);

    // Rate 0 still hands every particle its own size: the default at that moment.
    live[0]->resetDimensions();
    live.sys.setDefaultDimensions(777, 888);
    scaler.setAdjust(0);
    scaler._affectParticles(&live.sys, 4096);
    EXPECT_TRUE(live[0]->mHasOwnDimensions);
    EXPECT_EQ(live[0]->mWidth, 777);
    EXPECT_EQ(live[0]->mHeight, 888);
}

TEST(ColourAffectorTest, FactoriesMakeTheirTypeAndDeleteOnlyTheirOwn) {
    particle_test::ScopedManager m;
    std::unique_ptr<ParticleAffectorFactory> factories[] = {
        std::make_unique<ColourFaderAffectorFactory>(), std::make_unique<ColourFaderAffectorFactory2>(),
        std::make_unique<ColourInterpolatorAffectorFactory>(), std::make_unique<ScaleAffectorFactory>()};
    const char* names[] = {"ColourFader", "ColourFader2", "ColourInterpolator", "Scaler"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(factories[i]->getName(), names[i]);
        // Two affectors come from each factory; only `a` is destroyed by hand, and `a` is still
        // read after the wrong factory's call.
        ParticleAffector* a = factories[i]->createAffector(nullptr);
        ParticleAffector* b = factories[i]->createAffector(nullptr);
        EXPECT_EQ(a->getType(), names[i]);
        factories[(i + 1) % 4]->destroyAffector(a);  // not its factory: left alone
        EXPECT_EQ(a->getType(), names[i]);
        factories[i]->destroyAffector(a);
        (void)b;  // the factory deletes b with itself
    }
}

}  // namespace
