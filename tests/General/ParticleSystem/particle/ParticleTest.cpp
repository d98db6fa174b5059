// Particle records, the iterator over a system's active list and the
// affector factories' ownership.
#include <gtest/gtest.h>

#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "tests/General/ParticleSystem/particle/ParticleTestSupport.h"

using Ogre::Particle;
using Ogre::ParticleIterator;
using Ogre::ParticleList;

namespace {

TEST(ParticleTest, DimensionsAndDefaults) {
    Particle p;
    EXPECT_FALSE(p.mHasOwnDimensions);
    EXPECT_EQ(p.mColour, Color::White);
    EXPECT_EQ(p.mTimeToLive, 10);
    EXPECT_EQ(p.mTotalTimeToLive, 10);
    EXPECT_EQ(p.mParticleType, Ogre::PARTICLE_VISUAL);
    p.setDimensions(8192, 12288);
    EXPECT_TRUE(p.mHasOwnDimensions);
    // resetDimensions only clears the flag; width and height keep the 8192 and 12288 set above.
    p.resetDimensions();
    EXPECT_FALSE(p.mHasOwnDimensions);
    EXPECT_EQ(p.mWidth, 8192);
    EXPECT_EQ(p.mHeight, 12288);
    p.setRotation(-5);
    EXPECT_EQ(p.mRotation, -5);

    // The emitter is passed to its own _initParticle as the particle, since a ParticleEmitter
    // converts to Particle*; initialising clears the own-dimensions flag that setDimensions set.
    particle_test::PlainEmitter e;
    e.setDimensions(1, 2);
    e._initParticle(&e);
    EXPECT_FALSE(e.mHasOwnDimensions);
}

TEST(ParticleTest, IteratorWalksTheListInOrder) {
    ParticleList empty;
    // An empty range reports end() at once, so getNext is never reached.
    EXPECT_TRUE(ParticleIterator(empty.begin(), empty.end()).end());

    Particle a, b, c;
    ParticleList active{&a, &b, &c};
    // The iterator hands back the list's pointers front to back, in the order they were inserted.
    ParticleIterator it(active.begin(), active.end());
    std::vector<Particle*> seen;
    while (!it.end()) seen.push_back(it.getNext());
    EXPECT_EQ(seen, (std::vector<Particle*>{&a, &b, &c}));
}

class TintFactory : public Ogre::ParticleAffectorFactory {
public:
    Ogre::String getName() const override { return "Tint"; }
    // Each affector made is pushed onto the factory's list, so the test can see what
    // destroyAffector and cleanup take out of it.
    Ogre::ParticleAffector* createAffector(Ogre::ParticleSystem* system) override {
        mAffectors.push_back(new particle_test::TintAffector(system));
        return mAffectors.back();
    }
    const std::vector<Ogre::ParticleAffector*>& list() const { return mAffectors; }
};

TEST(ParticleTest, AffectorFactoriesDeleteOnlyWhatTheyMade) {
    TintFactory a, b;
    Ogre::ParticleAffector* x = a.createAffector(nullptr);
    Ogre::ParticleAffector* y = a.createAffector(nullptr);
    Ogre::ParticleAffector* z = a.createAffector(nullptr);
    // y was made by a, so b's destroyAffector leaves a's list untouched at three entries.
    b.destroyAffector(y);
    EXPECT_EQ(a.list().size(), 3u);
    // a removes y and keeps x and z in their order.
    a.destroyAffector(y);
    EXPECT_EQ(a.list(), (std::vector<Ogre::ParticleAffector*>{x, z}));
    b.createAffector(nullptr);
    // cleanup removes everything b made, leaving its list empty.
    b.cleanup();
    EXPECT_TRUE(b.list().empty());
    // a deletes x and z at its end (the leak checker holds it to that).
}

}  // namespace
