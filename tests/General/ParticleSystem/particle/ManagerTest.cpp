// The particle system manager's factories: every emitter shape and affector
// type by name, deletion only by the maker, renderers by their type, a
// replaced factory, and clean-up.
#include <gtest/gtest.h>

#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleEmitter.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::PlainEmitter;
using particle_test::ScopedManager;
using particle_test::TestEmitterFactory;

namespace {

TEST(ManagerTest, EveryShapeAndAffectorTypeIsMadeByName) {
    ScopedManager m;
    ParticleSystem sys;
    for (const char* type : {"Point", "Box", "Ellipsoid", "Cylinder", "Ring", "HollowEllipsoid"}) {
        ParticleEmitter* e = m.manager->_createEmitter(type, &sys);
        ASSERT_NE(e, nullptr) << type;
        EXPECT_EQ(e->getType(), type);
        EXPECT_EQ(e->getParentSystem(), &sys);
        EXPECT_EQ(e->getDictionaryName(), std::string(type) + "Emitter");
        m.manager->_destroyEmitter(e);
    }
    for (const char* type : {"LinearForce", "DirectionRandomiser", "DeflectorPlane", "Rotator"}) {
        ParticleAffector* a = m.manager->_createAffector(type, &sys);
        ASSERT_NE(a, nullptr) << type;
        EXPECT_EQ(a->getType(), type);
        m.manager->_destroyAffector(a);
    }
    for (const char* type : {"ColourImage", "box", "", "Scaler"}) {
        EXPECT_EQ(m.manager->_createEmitter(type, &sys), nullptr) << type;
        EXPECT_EQ(m.manager->_createAffector(type, &sys), nullptr) << type;
    }
    EXPECT_EQ(m.manager->_createRenderer("lines"), nullptr);
}

TEST(ManagerTest, OnlyTheMakerDeletes) {
    ScopedManager m;
    auto* plain = new TestEmitterFactory<PlainEmitter>("Plain");
    m.manager->addEmitterFactory(plain);
    ParticleEmitter* mine = m.manager->_createEmitter("Plain", nullptr);
    PlainEmitter stranger;  // made by no factory: offered, never deleted
    m.manager->_destroyEmitter(&stranger);
    EXPECT_EQ(plain->live(), 1u);
    m.manager->_destroyEmitter(mine);
    EXPECT_EQ(plain->live(), 0u);
    m.manager->_destroyEmitter(mine);  // gone already: nothing happens
}

TEST(ManagerTest, AReplacedFactoryLivesUntilCleanUp) {
    ScopedManager m;
    auto* first = new TestEmitterFactory<PlainEmitter>("Plain");
    auto* second = new TestEmitterFactory<PlainEmitter>("Plain");
    m.manager->addEmitterFactory(first);
    m.manager->_createEmitter("Plain", nullptr);
    m.manager->addEmitterFactory(second);
    m.manager->_createEmitter("Plain", nullptr);
    EXPECT_EQ(first->live(), 1u);
    EXPECT_EQ(second->live(), 1u);
    // Clean-up deletes both factories and what each made (leaks would show
    // under the sanitizers).
    m.manager->cleanup();
    EXPECT_EQ(m.manager->_createEmitter("Point", nullptr), nullptr);
    EXPECT_EQ(m.manager->_createAffector("LinearForce", nullptr), nullptr);
}

TEST(ManagerTest, RenderersGoBackToTheFactoryOfTheirType) {
    ScopedManager m;
    auto* lines = new particle_test::RecordingRendererFactory("lines");
    m.manager->addRendererFactory(lines);
    ParticleSystemRenderer* a = m.manager->_createRenderer("lines");
    ParticleSystemRenderer* b = m.manager->_createRenderer("billboard");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getType(), "lines");
    m.manager->_destroyRenderer(b);
    EXPECT_EQ(lines->live(), 1u);
    EXPECT_EQ(m.renderers->live(), 0u);
    m.manager->_destroyRenderer(a);
    EXPECT_EQ(lines->live(), 0u);
}

}  // namespace
