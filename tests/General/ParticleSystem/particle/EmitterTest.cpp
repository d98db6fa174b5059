// The emitter base: counts with carried fractions, on/off phases, the draws
// of direction, speed, lifetime and colour, and its text parameters.
#include <gtest/gtest.h>

#include <random>

#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterFactory.h"
#include "tests/General/ParticleSystem/particle/ParticleTestSupport.h"

using particle_test::PlainEmitter;
using particle_test::ScriptedRandom;

namespace {

std::vector<int> counts(PlainEmitter& e, fx32 dt, int steps) {
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) out.push_back(e._getEmissionCount(dt));
    return out;
}

// The fresh emitter's values are in the raw unit where 4096 is one: velocity 1, time to live 20480
// (5 s), and an up vector of length one that is perpendicular to the direction; the Particle base
// keeps its own mTimeToLive, separate from the emitter's.
TEST(EmitterTest, FreshEmitterDefaults) {
    PlainEmitter e;
    EXPECT_EQ(e.getDirection(), Vector3Fx::UNIT_X);
    EXPECT_EQ(e.getUp().dotProduct(e.getDirection()), 0);
    EXPECT_EQ(e.getUp().getNorm(), 4096);
    EXPECT_EQ(e.getParticleVelocity(), 4096);
    EXPECT_EQ(e.getTimeToLive(), 20480);
    EXPECT_EQ(e.getColour(), Color::White);
    EXPECT_TRUE(e.getEnabled());
    EXPECT_EQ(e.getRemainingDuration(), 0);
    EXPECT_FALSE(e.isEmitted());
    EXPECT_EQ(e.Particle::mTimeToLive, 10);
}

TEST(EmitterTest, CountsCarryTheFractionFromStepToStep) {
    PlainEmitter e;  // 10 per second
    // At 10 per second a step of 137 adds 1370 raw, so three steps reach 4110; that gives one
    // particle and keeps 4110 − 4096 = 14.
    EXPECT_EQ(counts(e, 137, 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(e.getRemainder(), 14);
    // The next three steps reach 14 + 4110 = 4124, which gives one particle again and leaves 28.
    // The carried part grows by 14 each round.
    EXPECT_EQ(counts(e, 137, 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(e.getRemainder(), 28);

    // 40 x 51 = 2040 raw is under one half: every step adds nothing.
    PlainEmitter slow;
    slow.setEmissionRate(40);
    EXPECT_EQ(counts(slow, 51, 500), std::vector<int>(500, 0));
    EXPECT_EQ(slow.getRemainder(), 0);
    slow.setEmissionRate(2048);  // 2048 x 1 raw rounds up to one raw unit
    slow._getEmissionCount(1);
    EXPECT_EQ(slow.getRemainder(), 1);

    // 65537.5 particles in one second: the count keeps its low 16 bits.
    PlainEmitter burst;
    burst.setEmissionRate(65537 * 4096 + 2048);
    EXPECT_EQ(burst._getEmissionCount(4096), 1);
    // The remainder is the total less the count returned, so the 65536 lost from the 16-bit count
    // stay in it along with the half.
    EXPECT_EQ(burst.getRemainder(), 65536 * 4096 + 2048);
}

TEST(EmitterTest, DurationAndRepeatDelayCycle) {
    ScriptedRandom random;
    PlainEmitter e;
    e.setDuration(8192);     // 2 s
    e.setRepeatDelay(4096);  // 1 s
    const std::vector<int> on = counts(e, 137, 60);
    int emitted = 0;
    for (int n : on) emitted += n;
    // 60 steps of 1370 raw make 20 particles; the 60th step ends the phase
    // and still returns its particle.
    EXPECT_EQ(emitted, 20);
    EXPECT_EQ(on.back(), 1);
    EXPECT_FALSE(e.getEnabled());
    // The repeat delay of 4096 takes 30 steps of 137, since 29 × 137 = 3973 falls short and 30 ×
    // 137 = 4110 passes it.
    EXPECT_EQ(counts(e, 137, 29), std::vector<int>(29, 0));
    EXPECT_FALSE(e.getEnabled());
    EXPECT_EQ(e._getEmissionCount(137), 0);  // the 30th silent step enables it
    EXPECT_TRUE(e.getEnabled());
    EXPECT_EQ(e.getRemainingDuration(), 8192);
    // The 280 raw carried over need three more steps.
    EXPECT_EQ(counts(e, 137, 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(random.draws(), 0);  // equal bounds draw nothing

    // No repeat delay is set here, so once its one second ends the emitter stays off. Only
    // setEnabled(true) turns it back on, and then a whole second gives the full 10.
    PlainEmitter once;
    once.setDuration(4096);
    counts(once, 4096, 1);
    EXPECT_FALSE(once.getEnabled());
    EXPECT_EQ(counts(once, 4096, 100), std::vector<int>(100, 0));
    once.setEnabled(true);
    EXPECT_EQ(once._getEmissionCount(4096), 10);
}

TEST(EmitterTest, PhaseDrawsRunFromTheRightEnd) {
    ScriptedRandom random({ScriptedRandom::kZero, ScriptedRandom::kHalf, ScriptedRandom::kOne});
    PlainEmitter e;
    e.setEnabled(false);
    // Phase draws count down from the maximum, max − (max − min) × u. The first scripted value,
    // kZero, gives the full 3 s.
    e.setRepeatDelay(4096, 12288);  // disabled: draws the delay, 3 - 2u seconds
    EXPECT_EQ(e.getRemainingRepeatDelay(), 12288);
    e.setMinRepeatDelay(4096);
    // Setting the minimum redraws even though the value is unchanged. The second value, kHalf,
    // gives 3 − 2 × 0.5 = 2 s = 8192.
    EXPECT_EQ(e.getRemainingRepeatDelay(), 8192);
    // Changing the duration while disabled redraws the delay, not the duration.
    e.setDuration(4096, 8192);
    // The third value, kOne, gives 3 − 2 × 1 = 1 s. The duration stays 0 until the emitter is
    // enabled.
    EXPECT_EQ(e.getRemainingRepeatDelay(), 4096);
    EXPECT_EQ(e.getRemainingDuration(), 0);
    EXPECT_EQ(random.draws(), 3);
    random.push(ScriptedRandom::kHalf);
    e.setEnabled(true);  // 1 + (2 - 1) u seconds
    EXPECT_EQ(e.getRemainingDuration(), 6144);
    EXPECT_EQ(random.draws(), 4);

    PlainEmitter late;
    late.setStartTime(300);
    EXPECT_FALSE(late.getEnabled());
    // The start time of 300 is not reached after 200, but it is after 400. That second step
    // enables the emitter and clears the start time, yet it still returns no particles.
    EXPECT_EQ(late._getEmissionCount(200), 0);
    EXPECT_EQ(late._getEmissionCount(200), 0);
    EXPECT_TRUE(late.getEnabled());
    EXPECT_EQ(late.getStartTime(), 0);
}

TEST(EmitterTest, SpeedLifetimeAndColourDraws) {
    ScriptedRandom random;
    PlainEmitter e;
    e.setParameter("velocity", "2");
    e.setParameter("velocity_max", "4");
    // Speed draws run up from the minimum of 2: kZero gives 8192, kHalf gives 12288 and kOne gives
    // 16384, each times the unit x direction.
    for (auto [draw, expected] :
         {std::pair{ScriptedRandom::kZero, 8192}, {ScriptedRandom::kHalf, 12288}, {ScriptedRandom::kOne, 16384}}) {
        random.push(draw);
        Vector3Fx v = Vector3Fx::UNIT_X;
        e.genEmissionVelocity(v);
        EXPECT_EQ(v, Vector3Fx(expected, 0, 0));
    }
    // A scale of 2048 (one half) turns the range into 1..2, and kHalf gives 1.5. The vector passed
    // in is multiplied as it stands, without being normalised first.
    e.setParticleVelocityScale(2048);
    random.push(ScriptedRandom::kHalf);
    Vector3Fx v(0, -4096, 2048);
    e.genEmissionVelocity(v);
    EXPECT_EQ(v, Vector3Fx(0, -6144, 3072));  // 1.5 along (0, -1, 0.5)
    EXPECT_EQ(random.draws(), 4);

    e.setTimeToLive(4096, 12288);
    random.push(ScriptedRandom::kHalf);
    // A lifetime of 1..3 s drawn at kHalf is 2 s, which is 8192 raw.
    EXPECT_EQ(e.genEmissionTTL(), 8192);

    e.setColour(Color(0, 0, 0, 255), Color(255, 255, 255, 255));
    // The channels take the queued values in the order red, green, blue, alpha, which gives 255,
    // 0, 128, and then an unchanged alpha of 255.
    for (int draw : {ScriptedRandom::kOne, ScriptedRandom::kZero, ScriptedRandom::kHalf, ScriptedRandom::kHalf})
        random.push(draw);
    const int before = random.draws();
    Color c;
    e.genEmissionColour(c);
    EXPECT_EQ(random.draws() - before, 4);  // alpha's empty range still draws
    EXPECT_EQ(c, Color(255, 0, 128, 255));  // 255 x 0.5 = 127.5 rounds up
}

TEST(EmitterTest, EmptyRangesDrawNothing) {
    ScriptedRandom random;
    PlainEmitter e;
    e.setParticleVelocity(8192, 16384);
    // A scale of 0 sends both bounds to 0. The velocity becomes zero without a draw, even though
    // the range set was 2..4.
    e.setParticleVelocityScale(0);  // both bounds scale to 0
    Vector3Fx v = Vector3Fx::UNIT_Y;
    e.genEmissionVelocity(v);
    EXPECT_EQ(v, Vector3Fx::ZERO);
    Vector3Fx d;
    // With the default angle of zero the direction is handed back unchanged, and lifetime and
    // colour keep their equal default bounds. As a result the random source is never consulted.
    e.genEmissionDirection(d);
    EXPECT_EQ(d, Vector3Fx::UNIT_X);
    EXPECT_EQ(e.genEmissionTTL(), 20480);
    Color c;
    e.genEmissionColour(c);
    EXPECT_EQ(c, Color::White);
    EXPECT_EQ(random.draws(), 0);

    e.setAngle(4096 * 30);
    // Any nonzero angle spreads the direction, so at least one value is drawn.
    e.genEmissionDirection(d);
    EXPECT_GE(random.draws(), 1);
}

TEST(EmitterTest, TextParametersSetBothEndsAndReadTheFirst) {
    PlainEmitter e;
    // "colour" sets both ends of the range. Reading it back gives the start only, printed with
    // alpha as four values.
    EXPECT_TRUE(e.setParameter("colour", "1 0 0"));
    EXPECT_EQ(e.getColourRangeStart(), Color::Red);
    EXPECT_EQ(e.getColourRangeEnd(), Color::Red);
    e.setColourRangeEnd(Color::Blue);
    EXPECT_EQ(e.getParameter("colour"), "1.000000 0.000000 0.000000 1.000000 ");
    e.setParameter("time_to_live", "1.5");
    EXPECT_EQ(e.getMinTimeToLive(), 6144);
    EXPECT_EQ(e.getMaxTimeToLive(), 6144);
    EXPECT_EQ(e.getParameter("time_to_live"), "1.500000 ");
    e.setParameter("direction", "0 0 -3");
    // A text direction is normalised: 0 0 −3 becomes the unit vector along −z.
    EXPECT_EQ(e.getDirection(), Vector3Fx(0, 0, -4096));
    e.setParameter("direction", "0 0 0");  // a zero direction stays zero
    EXPECT_EQ(e.getDirection(), Vector3Fx::ZERO);
    e.setParameter("name", "dust");
    e.setParameter("emit_emitter", "sparks");
    EXPECT_EQ(e.getName(), "dust");
    EXPECT_EQ(e.getParameter("emit_emitter"), "sparks");
    EXPECT_EQ(e.getParameter("emission_rate"), "10.000000 ");
}

// Settings the text forms hold exactly: reals up to 4096.0, colour bytes
// outside 248..254 (those print as a value that reads back one higher), and
// directions that normalise to themselves.
void randomSettings(PlainEmitter& e, std::mt19937& gen) {
    // Each real falls within ±4096 whole units in raw form, so its text form carries it exactly.
    std::uniform_int_distribution<fx32> real(-4096 * 4096, 4096 * 4096);
    std::uniform_int_distribution<int> byte(0, 247);
    // Alpha draws one byte and uses 255 when that byte is 0, otherwise a second byte. This covers
    // full alpha while still skipping 248..254.
    auto colour = [&] {
        return Color(static_cast<uint8_t>(byte(gen)), static_cast<uint8_t>(byte(gen)), static_cast<uint8_t>(byte(gen)),
                     static_cast<uint8_t>(byte(gen) == 0 ? 255 : byte(gen)));
    };
    e.setAngle(real(gen));
    e.setColour(colour(), colour());
    // The loop retries until the stored direction is nonzero and normalising it again leaves it
    // unchanged. Only such a direction survives the text round trip bit for bit.
    for (;;) {
        Vector3Fx d(real(gen) / 4096, real(gen) / 4096, real(gen) / 4096);
        e.setDirection(d);
        Vector3Fx again = e.getDirection();
        again.normalize();
        if (again == e.getDirection() && !(again == Vector3Fx::ZERO)) break;
    }
    e.setEmissionRate(real(gen));
    e.setPosition(Vector3Fx(real(gen), real(gen), real(gen)));
    e.setParticleVelocity(real(gen), real(gen));
    e.setTimeToLive(real(gen), real(gen));
    e.setDuration(real(gen), real(gen));
    e.setRepeatDelay(real(gen), real(gen));
    e.setName("n" + std::to_string(gen()));
    e.setEmittedEmitter("m" + std::to_string(gen()));
}

TEST(EmitterTest, EveryParameterSurvivesACopyThroughText) {
    std::mt19937 gen(1234);
    // The fixed seed 1234 makes the 200 rounds of settings the same on every run. copyParametersTo
    // carries each setting through its text form.
    for (int round = 0; round < 200; ++round) {
        PlainEmitter source;
        randomSettings(source, gen);
        PlainEmitter copy;
        source.copyParametersTo(&copy);
        ASSERT_EQ(copy.getAngle(), source.getAngle());
        ASSERT_EQ(copy.getColourRangeStart(), source.getColourRangeStart());
        ASSERT_EQ(copy.getColourRangeEnd(), source.getColourRangeEnd());
        ASSERT_EQ(copy.getDirection(), source.getDirection());
        ASSERT_EQ(copy.getUp(), source.getUp());
        ASSERT_EQ(copy.getEmissionRate(), source.getEmissionRate());
        ASSERT_EQ(copy.getPosition(), source.getPosition());
        ASSERT_EQ(copy.getMinParticleVelocity(), source.getMinParticleVelocity());
        ASSERT_EQ(copy.getMaxParticleVelocity(), source.getMaxParticleVelocity());
        ASSERT_EQ(copy.getMinTimeToLive(), source.getMinTimeToLive());
        ASSERT_EQ(copy.getMaxTimeToLive(), source.getMaxTimeToLive());
        ASSERT_EQ(copy.getMinDuration(), source.getMinDuration());
        ASSERT_EQ(copy.getMaxDuration(), source.getMaxDuration());
        ASSERT_EQ(copy.getMinRepeatDelay(), source.getMinRepeatDelay());
        ASSERT_EQ(copy.getMaxRepeatDelay(), source.getMaxRepeatDelay());
        ASSERT_EQ(copy.getName(), source.getName());
        ASSERT_EQ(copy.getEmittedEmitter(), source.getEmittedEmitter());

        // The same seed gives the same particles from either.
        auto draws = [](PlainEmitter& e) {
            Random::sSeed(99);
            std::vector<fx32> out;
            for (int i = 0; i < 4; ++i) {
                Vector3Fx d;
                e.genEmissionDirection(d);
                e.genEmissionVelocity(d);
                Color c;
                e.genEmissionColour(c);
                out.insert(out.end(), {d.x, d.y, d.z, e.genEmissionTTL(), static_cast<fx32>(c.toWord())});
            }
            return out;
        };
        ASSERT_EQ(draws(copy), draws(source)) << "round " << round;
    }
}

TEST(EmitterTest, ColourBytesNearFullReadBackOneHigher) {
    PlainEmitter e;
    PlainEmitter copy;
    e.setColour(Color(250, 247, 255, 248));
    e.copyParametersTo(&copy);
    // 250 prints as 0.980392, which reads back as 251, and 248 reads back as 249. 247 and 255 come
    // back unchanged.
    EXPECT_EQ(e.getParameter("colour"), "0.980392 0.968627 1.000000 0.972549 ");
    EXPECT_EQ(copy.getColour(), Color(251, 247, 255, 249));
}

// A factory of plain emitters.
class PlainFactory : public Ogre::ParticleEmitterFactory {
public:
    Ogre::String getName() const override { return "Plain"; }
    // Each emitter it makes is recorded in mEmitters. count and holds read that set, and
    // destroyEmitter is expected to remove only what is in it.
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* system) override {
        Ogre::ParticleEmitter* e = new PlainEmitter(system);
        mEmitters.insert(e);
        return e;
    }
    size_t count() const { return mEmitters.size(); }
    bool holds(const Ogre::ParticleEmitter* e) const {
        return mEmitters.count(const_cast<Ogre::ParticleEmitter*>(e)) != 0;
    }
};

TEST(EmitterTest, FactoriesDeleteOnlyWhatTheyMade) {
    PlainFactory a, b;
    Ogre::ParticleEmitter* e1 = a.createEmitter(nullptr);
    Ogre::ParticleEmitter* e2 = a.createEmitter(nullptr);
    Ogre::ParticleEmitter* e3 = a.createEmitter(nullptr);
    // b never made e2, so it leaves e2 alone and a still holds all three.
    b.destroyEmitter(e2);
    EXPECT_EQ(a.count(), 3u);
    a.destroyEmitter(e2);
    ASSERT_EQ(a.count(), 2u);
    EXPECT_TRUE(a.holds(e1));
    EXPECT_FALSE(a.holds(e2));
    EXPECT_TRUE(a.holds(e3));
    PlainEmitter outsider;
    // An emitter no factory made is ignored, and the stack object stays untouched.
    a.destroyEmitter(&outsider);
    EXPECT_EQ(a.count(), 2u);
}

}  // namespace
