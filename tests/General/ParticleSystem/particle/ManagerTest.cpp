// The particle system manager: every emitter shape and affector type by
// name, deletion only by the maker, renderers by their type, a replaced
// factory, templates and the systems copied from them, and clean-up.
#include <gtest/gtest.h>

#include <string>

#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"
#include "tests/Support/TestSupport.h"

using namespace Ogre;
using particle_test::PassRecorder;
using particle_test::PlainEmitter;
using particle_test::readScript;
using particle_test::ScopedManager;
using particle_test::TestEmitterFactory;

namespace {

// Each of the six shapes is looked up by its exact type name. It gets the system as its parent and
// a dictionary named after the type plus "Emitter", and it is handed back through the manager.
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
    for (const char* type : {"LinearForce", "ColourFader", "ColourFader2", "ColourInterpolator", "Scaler", "Rotator",
                             "DirectionRandomiser", "DeflectorPlane"}) {
        ParticleAffector* a = m.manager->_createAffector(type, &sys);
        ASSERT_NE(a, nullptr) << type;
        EXPECT_EQ(a->getType(), type);
        m.manager->_destroyAffector(a);
    }
    // Lookup is case-sensitive, so "box" and "scaler" give null. A name from another kind, or an
    // empty name, also gives null from both the emitter and affector tables.
    for (const char* type : {"ColourImage", "box", "", "scaler", "Billboard"}) {
        EXPECT_EQ(m.manager->_createEmitter(type, &sys), nullptr) << type;
        EXPECT_EQ(m.manager->_createAffector(type, &sys), nullptr) << type;
    }
    // The only renderer factory registered here is the scope's own, so the "lines" type has no
    // maker.
    EXPECT_EQ(m.manager->_createRenderer("lines"), nullptr);
}

TEST(ManagerTest, OnlyTheMakerDeletes) {
    ScopedManager m;
    auto* plain = new TestEmitterFactory<PlainEmitter>("Plain");
    m.manager->addEmitterFactory(plain);
    ParticleEmitter* mine = m.manager->_createEmitter("Plain", nullptr);
    // The stranger lives on the stack. If the manager deleted it, that would show as a double free
    // when the test ends.
    PlainEmitter stranger;  // made by no factory: offered, never deleted
    m.manager->_destroyEmitter(&stranger);
    EXPECT_EQ(plain->live(), 1u);
    m.manager->_destroyEmitter(mine);
    EXPECT_EQ(plain->live(), 0u);
    // The factory no longer holds mine after the first destroy, so this second call must find no
    // owner and touch nothing.
    m.manager->_destroyEmitter(mine);  // gone already: nothing happens
}

TEST(ManagerTest, AReplacedFactoryLivesUntilCleanUp) {
    ScopedManager m;
    auto* first = new TestEmitterFactory<PlainEmitter>("Plain");
    auto* second = new TestEmitterFactory<PlainEmitter>("Plain");
    m.manager->addEmitterFactory(first);
    m.manager->_createEmitter("Plain", nullptr);
    // The second factory registered under "Plain" takes over creation. The first keeps its one
    // live emitter until cleanup.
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
    // "billboard" comes from the scope's own renderer factory, m.renderers, since "lines" is the
    // only other type registered.
    ParticleSystemRenderer* b = m.manager->_createRenderer("billboard");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getType(), "lines");
    // b goes back to m.renderers, whose count drops to 0, while the lines factory keeps a.
    m.manager->_destroyRenderer(b);
    EXPECT_EQ(lines->live(), 1u);
    EXPECT_EQ(m.renderers->live(), 0u);
    m.manager->_destroyRenderer(a);
    EXPECT_EQ(lines->live(), 0u);
}

// Every parameter of the two objects, as text, is the same.
void expectSameParameters(const StringInterface& a, const StringInterface& b) {
    ASSERT_EQ(a.getDictionaryName(), b.getDictionaryName());
    // Both objects must share a dictionary. Every parameter that a defines is then compared as
    // text, and the dictionary and parameter name are reported on a mismatch.
    for (const ParameterDef& def : a.getParameters())
        EXPECT_EQ(a.getParameter(def.name), b.getParameter(def.name)) << a.getDictionaryName() << " " << def.name;
}

// The four affectors come in the order LinearForce, Rotator, ColourFader, Scaler. The tests below
// reach them by those indices 0 to 3, and reach the emitters as 0 for Box and 1 for Point.
const char kSpeedline[] =
    "particle_system speedline\n{\n"
    "quota 30\nmaterial speedline.tga\nparticle_width 0.25\nparticle_height 3\nlocal_space true\n"
    "iteration_interval 0.05\n"
    "emitter Box\n{\nwidth 2.5\nheight 5000.3\ndepth 1\nemission_rate 20\ntime_to_live 0.5\ncolour 1 1 1 0.5\n}\n"
    "emitter Point\n{\nangle 12\n}\n"
    "affector LinearForce\n{\nforce_vector 0 -2 0\n}\n"
    "affector Rotator\n{\nrotation_speed_range_end 90\n}\n"
    "affector ColourFader\n{\nalpha -0.25\nred 0.5\n}\n"
    "affector Scaler\n{\nrate 2.5\n}\n"
    "}\n";

TEST(ManagerTest, SystemsCopiedFromATemplateAreIndependent) {
    ScopedManager m;
    readScript(m.manager, kSpeedline);
    ParticleSystem* t = m.manager->getTemplate("speedline");
    ASSERT_NE(t, nullptr);
    ParticleSystem* a = m.manager->createSystemImpl("speedline");
    ParticleSystem* b = m.manager->createSystemImpl("speedline");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (ParticleSystem* s : {a, b}) {
        expectSameParameters(*t, *s);
        EXPECT_EQ(s->getParticleQuota(), 30u);
        EXPECT_EQ(s->getMaterialName(), "speedline.tga");
        EXPECT_TRUE(s->getKeepParticlesInLocalSpace());
        ASSERT_EQ(s->getNumEmitters(), 2);
        ASSERT_EQ(s->getNumAffectors(), 4);
        // Each copy owns its own emitter objects, parented to itself rather than to the template
        // or the other copy.
        for (uint16_t i = 0; i < 2; ++i) {
            EXPECT_EQ(s->getEmitter(i)->getParentSystem(), s);
            EXPECT_NE(s->getEmitter(i), t->getEmitter(i));
            EXPECT_NE(s->getEmitter(i), (s == a ? b : a)->getEmitter(i));
        }
        for (uint16_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s->getAffector(i)->getType(), t->getAffector(i)->getType());
            EXPECT_NE(s->getAffector(i), t->getAffector(i));
            EXPECT_NE(s->getAffector(i), (s == a ? b : a)->getAffector(i));
            expectSameParameters(*t->getAffector(i), *s->getAffector(i));
        }
        // Only the Point emitter is compared in full. The Box's height of 5000.3 loses a bit on
        // its way through text, as the next test shows.
        expectSameParameters(*t->getEmitter(1), *s->getEmitter(1));
        EXPECT_EQ(s->getAffector(2)->getParameter("alpha"), "-0.250000 ");
        EXPECT_EQ(s->getAffector(3)->getParameter("rate"), "2.500000 ");
    }
    // Changing one copy changes neither the other nor the template.
    a->setMaterialName("other.tga");
    a->getEmitter(1)->setParameter("angle", "45");
    a->getAffector(0)->setParameter("force_vector", "1 1 1");
    EXPECT_EQ(b->getMaterialName(), "speedline.tga");
    EXPECT_EQ(t->getMaterialName(), "speedline.tga");
    EXPECT_EQ(b->getEmitter(1)->getParameter("angle"), "12.000000 ");
    EXPECT_EQ(t->getEmitter(1)->getParameter("angle"), "12.000000 ");
    EXPECT_EQ(t->getAffector(0)->getParameter("force_vector"), "0.000000 -2.000000 0.000000 ");
    m.manager->destroySystemImpl(a);
    m.manager->destroySystemImpl(b);
    // A null system is accepted and does nothing.
    m.manager->destroySystemImpl(nullptr);
}

// Parameters travel as text of single precision: an area size of 2.5 comes
// through whole, 5000.3 (raw 20481229) loses its lowest bit; the template's
// own default size is copied as a number and keeps it.
TEST(ManagerTest, CopiesGoThroughTheParametersText) {
    ScopedManager m;
    readScript(m.manager,
               "particle_system Wide\n{\nparticle_width 5000.3\n"
               "emitter Box\n{\nwidth 2.5\nheight 5000.3\n}\n}\n");
    const ParticleSystem* t = m.manager->getTemplate("Wide");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getNumEmitters(), 1);
    const auto* source = static_cast<const AreaEmitter*>(t->getEmitter(0));
    // 2.5 × 4096 = 10240 exactly, so the width survives the text round trip.
    EXPECT_EQ(source->getWidth(), 10240);
    EXPECT_EQ(source->getHeight(), 20481229);  // 5000.3 x 4096 = 20481228.8
    ParticleSystem* copy = m.manager->createSystemImpl("Wide");
    ASSERT_NE(copy, nullptr);
    const auto* e = static_cast<const AreaEmitter*>(copy->getEmitter(0));
    EXPECT_EQ(e->getWidth(), 10240);
    // 20481229 / 4096 in single precision is 5000.2998046875, printed
    // "5000.299805 ": x 4096 = 20481227.9 -> 20481228.
    EXPECT_EQ(e->getHeight(), 20481228);
    // Unlike the emitter's height, the system's default width is copied as a number and keeps
    // every bit.
    EXPECT_EQ(copy->getDefaultWidth(), 20481229);
    m.manager->destroySystemImpl(copy);
}

TEST(ManagerTest, AMissingTemplateIsReported) {
    ScopedManager m;
    readScript(m.manager, "particle_system splash\n{\n}\nparticle_system Empty\n{\n}\n");
    // Starting result at a non-null value proves that the call really assigned null.
    ParticleSystem* result = reinterpret_cast<ParticleSystem*>(1);
    // Template lookup is case-sensitive: "Splash" misses "splash", and the miss is printed to
    // stdout.
    const std::string out = qzk_test::captureStdout([&] { result = m.manager->createSystemImpl("Splash"); });
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(out.find("Could not found the template Splash\n"), std::string::npos) << out;
    // A template with nothing in it copies into a system with nothing.
    ParticleSystem* empty = m.manager->createSystemImpl("Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getNumEmitters(), 0);
    EXPECT_EQ(empty->getNumAffectors(), 0);
    // With nothing in the template, the copy keeps the default quota of 10.
    EXPECT_EQ(empty->getParticleQuota(), 10u);
    m.manager->destroySystemImpl(empty);
    // This overload takes a quota instead of a template name and makes an empty system of that
    // size.
    ParticleSystem* sized = m.manager->createSystemImpl(40u);
    EXPECT_EQ(sized->getParticleQuota(), 40u);
    EXPECT_EQ(sized->getNumEmitters(), 0);
    m.manager->destroySystemImpl(sized);
}

TEST(ManagerTest, TemplatesByName) {
    ScopedManager m;
    ParticleSystem* first = nullptr;
    std::string out = qzk_test::captureStdout([&] { first = m.manager->createTemplate("T"); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(out, "Create ParticleSystem template T success!\n");
    ParticleSystem* again = first;
    // A second template under a taken name is refused with a message, and the first stays
    // registered.
    out = qzk_test::captureStdout([&] { again = m.manager->createTemplate("T"); });
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(out, "ParticleSystem template with name T already exists.\n");
    EXPECT_EQ(m.manager->getTemplate("T"), first);
    EXPECT_EQ(m.manager->getTemplate("t"), nullptr);
    // A taken name leaves the system the caller's.
    ParticleSystem mine;
    // A taken name leaves the first template in place and does not take mine.
    m.manager->addTemplate("T", &mine);
    EXPECT_EQ(m.manager->getTemplate("T"), first);
    m.manager->addTemplate("Mine", &mine);
    EXPECT_EQ(m.manager->getTemplate("Mine"), &mine);
    // The false is needed here because mine lives on the stack. The name "Nothing" is not
    // registered, so its removal changes nothing.
    m.manager->removeTemplate("Mine", false);
    m.manager->removeTemplate("Nothing", true);
    EXPECT_EQ(m.manager->getTemplate("Mine"), nullptr);
    m.manager->removeTemplate("T", true);
    EXPECT_EQ(m.manager->getTemplate("T"), nullptr);
    m.manager->createTemplate("U");
    m.manager->removeAllTemplates(true);
    EXPECT_EQ(m.manager->getTemplate("U"), nullptr);
}

// The parts of a destroyed system go back to their factories at once, so
// deleting the manager later does not delete them again (a second delete
// would show under the sanitizers).
TEST(ManagerTest, ADestroyedSystemsPartsLeaveTheirFactories) {
    ScopedManager m;
    auto* plain = new TestEmitterFactory<PlainEmitter>("Plain");
    m.manager->addEmitterFactory(plain);
    readScript(m.manager, "particle_system P\n{\nemitter Plain\n{\n}\naffector PassRecorder\n{\n}\n}\n");
    // Reading the script builds the template's own emitter, recorder and renderer, one of each.
    ASSERT_EQ(plain->live(), 1u);
    ASSERT_EQ(m.recorders->live(), 1u);
    ASSERT_EQ(m.renderers->live(), 1u);
    ParticleSystem* a = m.manager->createSystemImpl("P");
    ParticleSystem* b = m.manager->createSystemImpl("P");
    // Each copy adds its own emitter, affector and renderer through the same factories.
    EXPECT_EQ(plain->live(), 3u);
    EXPECT_EQ(m.recorders->live(), 3u);
    EXPECT_EQ(m.renderers->live(), 3u);
    m.manager->destroySystemImpl(a);
    EXPECT_EQ(plain->live(), 2u);
    EXPECT_EQ(m.recorders->live(), 2u);
    EXPECT_EQ(m.renderers->live(), 2u);
    m.manager->destroySystemImpl(b);
    EXPECT_EQ(plain->live(), 1u);
    EXPECT_EQ(m.recorders->live(), 1u);
    EXPECT_EQ(m.renderers->live(), 1u);
}

TEST(ManagerTest, CleanUpEmptiesEveryRegistry) {
    ScopedManager m;
    readScript(m.manager, kSpeedline);
    int emitterTypes = 0;
    for (auto it = m.manager->getEmitterFactoryIterator(); it.hasMoreElements(); it.getNext()) ++emitterTypes;
    // The six built-in shapes are the only emitter factories the scope registers.
    EXPECT_EQ(emitterTypes, 6);
    // Deleting the templates hands their parts back through the factories,
    // which still exist then.
    m.manager->cleanup();
    EXPECT_EQ(m.manager->getTemplate("speedline"), nullptr);
    EXPECT_FALSE(m.manager->getEmitterFactoryIterator().hasMoreElements());
    EXPECT_FALSE(m.manager->getAffectorFactoryIterator().hasMoreElements());
    ParticleSystem* none = reinterpret_cast<ParticleSystem*>(1);
    qzk_test::captureStdout([&] { none = m.manager->createSystemImpl("speedline"); });
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(m.manager->_createEmitter("Point", nullptr), nullptr);
    EXPECT_EQ(m.manager->_createAffector("LinearForce", nullptr), nullptr);
    EXPECT_EQ(m.manager->_createRenderer("billboard"), nullptr);
}

// The singleton's destroy() deletes the templates with the manager; their
// parts go back through the manager being deleted, not a new one.
TEST(ManagerTest, DestroyingTheSingletonDeletesItsTemplates) {
    // Destroying first removes any instance left from earlier, so the test starts from a new
    // manager.
    ParticleSystemManager::destroy();
    ParticleSystemManager* manager = ParticleSystemManager::create();
    readScript(manager, kSpeedline);
    ParticleSystemManager::destroy();
    EXPECT_FALSE(ParticleSystemManager::exists());
    EXPECT_EQ(ParticleSystemManager::create()->getTemplate("speedline"), nullptr);
    ParticleSystemManager::destroy();
}

// A use after the manager's deletion makes a fresh one: the fifteen
// factories are there, the templates of the script read before are not, so
// a system asked of it is null with its trace.
TEST(ManagerTest, AUseAfterDeletionMakesAFreshManagerWithoutTemplates) {
    ParticleSystemManager::destroy();
    readScript(ParticleSystemManager::create(), kSpeedline);
    ASSERT_NE(ParticleSystemManager::instance()->getTemplate("speedline"), nullptr);
    ParticleSystemManager::destroy();
    // instance() after destroy() creates a new manager instead of returning null.
    ParticleSystemManager* fresh = ParticleSystemManager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(ParticleSystemManager::exists());
    EXPECT_EQ(fresh->getTemplate("speedline"), nullptr);
    ParticleSystem* system = reinterpret_cast<ParticleSystem*>(1);
    const std::string out = qzk_test::captureStdout([&] { system = fresh->createSystemImpl("speedline"); });
    EXPECT_EQ(system, nullptr);
    EXPECT_NE(out.find("Could not found the template speedline\n"), std::string::npos) << out;
    int factories = 0;
    for (auto it = fresh->getEmitterFactoryIterator(); it.hasMoreElements(); it.getNext()) ++factories;
    for (auto it = fresh->getAffectorFactoryIterator(); it.hasMoreElements(); it.getNext()) ++factories;
    // The fresh manager has the six emitter types and eight affector types listed in the first
    // test.
    EXPECT_EQ(factories, 14);
    ParticleSystemRenderer* renderer = fresh->_createRenderer("billboard");
    ASSERT_NE(renderer, nullptr);
    fresh->_destroyRenderer(renderer);
    // A system made by hand on the fresh manager takes its parts from it.
    ParticleSystem* made = fresh->createSystemImpl(5u);
    ASSERT_NE(made, nullptr);
    // A system made by hand on the fresh manager gets its parts from that manager's factories.
    EXPECT_NE(made->addEmitter("Point"), nullptr);
    fresh->destroySystemImpl(made);
    ParticleSystemManager::destroy();
}

}  // namespace
