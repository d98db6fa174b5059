// Particle test helpers: a concrete emitter and affector, and a scripted
// random source that counts its draws.
#pragma once
#include <deque>

#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "RacingEngine/Common/SR_Random.h"

namespace particle_test {

// An emitter of no shape: the base's count and set-up.
class PlainEmitter : public Ogre::ParticleEmitter {
public:
    explicit PlainEmitter(Ogre::ParticleSystem* system = nullptr) : ParticleEmitter(system) {
        mType = "Plain";
        // The parameters are registered only when createParamDictionary reports a new dictionary
        // for "PlainEmitter", so sDictionariesMade counts how often that happened across all
        // instances.
        if (createParamDictionary("PlainEmitter")) {
            addBaseParameters();
            ++sDictionariesMade;
        }
    }
    // The emitter has no shape of its own, so the count for dt comes from the base's constant-rate
    // computation.
    unsigned short _getEmissionCount(fx32 dt) override { return genConstantEmissionCount(dt); }
    static inline int sDictionariesMade = 0;
};

// An affector sharing one parameter name ("colour") with the emitters.
class TintAffector : public Ogre::ParticleAffector {
public:
    explicit TintAffector(Ogre::ParticleSystem* system = nullptr) : ParticleAffector(system) {
        mType = "Tint";
        // The commands are static, so every TintAffector shares the same two command objects; each
        // one reaches its own instance through the pointer it is given.
        if (createParamDictionary("TintAffector")) {
            mDictionary->addParameter(Ogre::ParameterDef("colour", "tint", Ogre::PT_COLOURVALUE), &sColourCmd);
            mDictionary->addParameter(Ogre::ParameterDef("strength", "how much", Ogre::PT_REAL), &sStrengthCmd);
        }
    }
    void _affectParticles(Ogre::ParticleSystem*, fx32) override {}

    Ogre::String colour = "unset";
    Ogre::String strength = "unset";

private:
    // The object arrives as void* that was a StringInterface*, so it is cast back to
    // StringInterface first and only then down to TintAffector; a direct cast from void* would
    // skip the base adjustment.
    struct ColourCmd : Ogre::ParamCommand {
        Ogre::String doGet(const void* t) const override {
            return static_cast<const TintAffector*>(static_cast<const Ogre::StringInterface*>(t))->colour;
        }
        void doSet(void* t, const Ogre::String& v) override {
            static_cast<TintAffector*>(static_cast<Ogre::StringInterface*>(t))->colour = v;
        }
    };
    struct StrengthCmd : Ogre::ParamCommand {
        Ogre::String doGet(const void* t) const override {
            return static_cast<const TintAffector*>(static_cast<const Ogre::StringInterface*>(t))->strength;
        }
        void doSet(void* t, const Ogre::String& v) override {
            static_cast<TintAffector*>(static_cast<Ogre::StringInterface*>(t))->strength = v;
        }
    };
    static inline ColourCmd sColourCmd;
    static inline StrengthCmd sStrengthCmd;
};

// Random draws come from a list (then 0), and are counted, while it lives.
class ScriptedRandom {
public:
    // All state is static, so constructing another instance replaces the list and resets the count
    // of the one already alive.
    explicit ScriptedRandom(std::deque<int> values = {}) {
        sValues = std::move(values);
        sDraws = 0;
        Random::sSetSource(&kSource);
    }
    // Unhooking the source on destruction keeps later draws from reaching a dead script.
    ~ScriptedRandom() { Random::sSetSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    void push(int value) { sValues.push_back(value); }
    int draws() const { return sDraws; }

    // Draws giving a unit value of 0, 2048 (one half) and 4096 (one).
    static constexpr int kZero = 0;
    // 1 << 30 is 1073741824, half of 2^31.
    static constexpr int kHalf = 1 << 30;
    static constexpr int kOne = 2147483646;

private:
    // Every call is counted, including those after the list runs out and 0 is returned; with
    // {kOne, kOne, kZero} a fourth draw returns 0 and draws() reads 4.
    static int next() {
        ++sDraws;
        if (sValues.empty()) return 0;
        const int v = sValues.front();
        sValues.pop_front();
        return v;
    }
    // Seeding is ignored, so the values come only from the list.
    static void seed(unsigned) {}
    static inline std::deque<int> sValues;
    static inline int sDraws = 0;
    static constexpr Random::Source kSource{&ScriptedRandom::next, &ScriptedRandom::seed};
};

}  // namespace particle_test
