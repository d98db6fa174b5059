// The particle script reader: head lines and their braces, emitter and
// affector blocks by type name, attribute lines and their values, comments,
// a taken template name, an attribute without a value and a script cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/ParticleSystem/particle/Emitter/OgreAreaEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"
#include "tests/Support/TestSupport.h"

using namespace Ogre;
using particle_test::readScript;
using particle_test::ScopedManager;

namespace {

// The names of the manager's templates, in key order.
std::vector<std::string> templateNames(ParticleSystemManager* manager, const std::vector<std::string>& candidates) {
    std::vector<std::string> found;
    for (const std::string& name : candidates)
        if (manager->getTemplate(name) != nullptr) found.push_back(name);
    return found;
}

TEST(ScriptTest, HeadLinesNameTheirTemplates) {
    struct Case {
        const char* script;
        const char* name;
    };
    const Case cases[] = {
        {"particle_system Dust\n{\n}\n", "Dust"},
        {"Dust\n{\n}\n", "Dust"},
        // The keyword is matched exactly: capitals make the whole line the name.
        {"Particle_System Dust\n{\n}\n", "Particle_System Dust"},
        // A second blank after the keyword starts the name.
        {"particle_system  Dust\n{\n}\n", " Dust"},
        // Blank lines and comments between the head and its brace.
        {"particle_system Dust\n\n   \n// the dust\n{\n}\n", "Dust"},
        // A lone closing brace outside a template is a head line.
        {"}\n{\n}\n", "}"},
        // Windows line ends and tabs around the line.
        {"\tparticle_system Dust \r\n{\r\n}\r\n", "Dust"},
    };
    for (const Case& c : cases) {
        ScopedManager m;
        std::string out = qzk_test::captureStdout([&] { readScript(m.manager, c.script); });
        ParticleSystem* t = m.manager->getTemplate(c.name);
        EXPECT_NE(t, nullptr) << c.script;
        EXPECT_EQ(out, std::string("Create ParticleSystem template ") + c.name + " success!\n") << c.script;
    }
}

TEST(ScriptTest, ABraceOnTheHeadLineIsPartOfTheName) {
    ScopedManager m;
    // Everything up to the next line that is exactly "{" is passed over.
    readScript(m.manager, "particle_system Dust {\nquota 30\n{\nquota 40\n}\n");
    EXPECT_EQ(m.manager->getTemplate("Dust"), nullptr);
    ParticleSystem* t = m.manager->getTemplate("Dust {");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getParticleQuota(), 40u);
}

TEST(ScriptTest, EmitterAndAffectorBlocksByTypeName) {
    ScopedManager m;
    readScript(m.manager,
               "particle_system A\n{\n"
               "emitter Box\n{\nwidth 2\n}\n"
               "emitter box\n{\nwidth 3\n}\n"             // no such type: skipped
               "emitterBox Point\n{\nangle 10\n}\n"       // "emitter" begins the line: a Point
               "emitter\n{\nwidth 4\n}\n"                 // no type: skipped
               "emitter Box {\nwidth 5\n{\nwidth 6\n}\n"  // brace on the line: next "{" awaited
               "affector LinearForce extra words\n\n// a comment\n{\nforce_vector 1 2 3\n}\n"
               "affector Linearforce\n{\nforce_vector 4 5 6\n}\n"
               "affector\n{\n}\n"
               "quota 12\n"
               "}\n");
    ParticleSystem* t = m.manager->getTemplate("A");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getNumEmitters(), 3);
    EXPECT_EQ(t->getEmitter(0)->getType(), "Box");
    EXPECT_EQ(static_cast<AreaEmitter*>(t->getEmitter(0))->getWidth(), 2 * 4096);
    EXPECT_EQ(t->getEmitter(1)->getType(), "Point");
    EXPECT_EQ(t->getEmitter(1)->getParameter("angle"), "10.000000 ");
    EXPECT_EQ(t->getEmitter(2)->getType(), "Box");
    EXPECT_EQ(static_cast<AreaEmitter*>(t->getEmitter(2))->getWidth(), 6 * 4096);
    ASSERT_EQ(t->getNumAffectors(), 1);
    EXPECT_EQ(t->getAffector(0)->getType(), "LinearForce");
    EXPECT_EQ(t->getAffector(0)->getParameter("force_vector"), "1.000000 2.000000 3.000000 ");
    // The skipped blocks' lines never reached the template.
    EXPECT_EQ(t->getParticleQuota(), 12u);
    EXPECT_EQ(templateNames(m.manager, {"}", "width 3", "width 4", "{"}), std::vector<std::string>{});
}

TEST(ScriptTest, AttributeValues) {
    ScopedManager m;
    readScript(m.manager,
               "particle_system V\n{\n"
               "   quota     25   \n"
               "particle_width 0.5\n"
               "particle_height -1.25\n"
               "material FX/Dust Cloud.TGA\n"
               "sorted True\n"
               "cull_each yes\n"
               "iteration_interval 3x\n"
               "no_such_attribute 7\n"
               "emitter Point\n{\n"
               "colour 1 0 0\n"
               "colour_range_end 1 0\n"
               "velocity\t\t0.5\n"
               "// velocity 9\n"
               "}\n"
               "}\n");
    ParticleSystem* t = m.manager->getTemplate("V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getParticleQuota(), 25u);
    EXPECT_EQ(t->getDefaultWidth(), 2048);
    EXPECT_EQ(t->getDefaultHeight(), -5120);
    EXPECT_EQ(t->getIterationInterval(), 12288);
    EXPECT_EQ(t->getMaterialName(), "FX/Dust Cloud.TGA");  // inner blanks kept
    EXPECT_FALSE(t->getSortingEnabled());                  // capital T
    EXPECT_TRUE(t->getCullIndividually());
    ASSERT_EQ(t->getNumEmitters(), 1);
    const ParticleEmitter* e = t->getEmitter(0);
    EXPECT_EQ(e->getColourRangeStart(), Color(255, 0, 0, 255));
    EXPECT_EQ(e->getColourRangeEnd(), Color(0, 0, 0, 255));  // two words: opaque black
    EXPECT_EQ(e->getParticleVelocity(), 2048);
}

// A line with a name and no value is ignored: the value set before stays
// (an empty value would clear the material, zero the width and turn the
// colour black).
TEST(ScriptTest, AnAttributeWithoutAValueIsIgnored) {
    ScopedManager m;
    readScript(m.manager,
               "particle_system N\n{\n"
               "material dust.tga\nmaterial\n"
               "particle_width 3\nparticle_width   \n"
               "emitter Box\n{\nwidth 2\nwidth\ncolour 0 1 0\ncolour\n}\n"
               "affector LinearForce\n{\nforce_vector 1 2 3\nforce_vector\n}\n"
               "}\n");
    ParticleSystem* t = m.manager->getTemplate("N");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getMaterialName(), "dust.tga");
    EXPECT_EQ(t->getDefaultWidth(), 3 * 4096);
    ASSERT_EQ(t->getNumEmitters(), 1);
    EXPECT_EQ(static_cast<AreaEmitter*>(t->getEmitter(0))->getWidth(), 2 * 4096);
    EXPECT_EQ(t->getEmitter(0)->getColourRangeStart(), Color(0, 255, 0, 255));
    EXPECT_EQ(t->getAffector(0)->getParameter("force_vector"), "1.000000 2.000000 3.000000 ");
}

// A template whose name is taken is refused with its message, and its whole
// block, emitter and affector blocks too, is skipped to its own closing
// brace: none of its lines becomes a template or reaches the first one.
TEST(ScriptTest, ATakenNameSkipsItsWholeBlock) {
    ScopedManager m;
    std::string out = qzk_test::captureStdout([&] {
        readScript(m.manager,
                   "particle_system Dust\n{\nquota 5\nemitter Box\n{\nwidth 1\n}\n}\n"
                   "particle_system Dust\n{\n"
                   "quota 99\n"
                   "emitter Point\n{\nangle 3\n}\n"
                   "emitter\n{\n}\n"
                   "affector LinearForce\n// c\n{\nforce_vector 1 1 1\n}\n"
                   "material taken\n"
                   "}\n"
                   "particle_system Next\n{\nquota 7\n}\n");
    });
    EXPECT_EQ(out,
              "Create ParticleSystem template Dust success!\n"
              "ParticleSystem template with name Dust already exists.\n"
              "Create ParticleSystem template Next success!\n");
    ParticleSystem* dust = m.manager->getTemplate("Dust");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->getParticleQuota(), 5u);
    EXPECT_EQ(dust->getNumEmitters(), 1);
    EXPECT_EQ(dust->getNumAffectors(), 0);
    EXPECT_EQ(dust->getMaterialName(), "");
    ASSERT_NE(m.manager->getTemplate("Next"), nullptr);
    EXPECT_EQ(m.manager->getTemplate("Next")->getParticleQuota(), 7u);
    EXPECT_EQ(templateNames(m.manager, {"quota 99", "}", "{", "material taken", "angle 3", "emitter Point"}),
              std::vector<std::string>{});
}

TEST(ScriptTest, AScriptCutShortKeepsWhatItRead) {
    const char* scripts[] = {
        "particle_system Cut\n{\nquota 30\nemitter Box\n{\nwidth 2\nheight 3",       // ends inside the emitter
        "particle_system Cut\n{\nquota 30\nemitter Box\n{\nwidth 2\nheight 3\n}\n",  // template left open
    };
    for (const char* script : scripts) {
        ScopedManager m;
        readScript(m.manager, script);
        ParticleSystem* t = m.manager->getTemplate("Cut");
        ASSERT_NE(t, nullptr) << script;
        EXPECT_EQ(t->getParticleQuota(), 30u);
        ASSERT_EQ(t->getNumEmitters(), 1) << script;
        EXPECT_EQ(static_cast<AreaEmitter*>(t->getEmitter(0))->getWidth(), 2 * 4096);
        EXPECT_EQ(static_cast<AreaEmitter*>(t->getEmitter(0))->getHeight(), 3 * 4096) << script;
    }
    // Cut before the head's brace, and inside a refused template.
    for (const char* script : {"particle_system Open\n", "A\n{\n}\nA\n{\nemitter Box\n{\n"}) {
        ScopedManager m;
        readScript(m.manager, script);
        EXPECT_EQ(templateNames(m.manager, {"Open", "A"}).size(), 1u) << script;
    }
}

TEST(ScriptTest, AnEmptyScriptMakesNothing) {
    for (const char* script : {"", "\n\n", "// only a comment\n   \n"}) {
        ScopedManager m;
        std::string out = qzk_test::captureStdout([&] { readScript(m.manager, script); });
        EXPECT_EQ(out, "") << script;
    }
}

// Lines the template does not know go to its renderer; a "renderer" line
// replaces the renderer, and what was set on the old one goes with it.
TEST(ScriptTest, RendererAttributesReachTheRenderer) {
    ScopedManager m(false);  // the billboard renderer itself
    readScript(m.manager,
               "particle_system R\n{\nbillboard_type oriented_self\ncommon_direction 0 0 1\nno_such_thing 1\n}\n"
               "particle_system S\n{\nbillboard_type oriented_self\nrenderer billboard\n}\n");
    ParticleSystem* r = m.manager->getTemplate("R");
    ParticleSystem* s = m.manager->getTemplate("S");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(r->getRenderer(), nullptr);
    ASSERT_NE(s->getRenderer(), nullptr);
    EXPECT_EQ(r->getRenderer()->getParameter("billboard_type"), "oriented_self");
    EXPECT_EQ(r->getRenderer()->getParameter("common_direction"), "0.000000 0.000000 1.000000 ");
    EXPECT_EQ(s->getRenderer()->getParameter("billboard_type"), "point");
    // A copy's renderer carries the template renderer's settings.
    ParticleSystem* copy = m.manager->createSystemImpl("R");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getRenderer(), nullptr);
    EXPECT_NE(copy->getRenderer(), r->getRenderer());
    EXPECT_EQ(copy->getRenderer()->getParameter("billboard_type"), "oriented_self");
    EXPECT_EQ(copy->getRenderer()->getParameter("common_direction"), "0.000000 0.000000 1.000000 ");
    m.manager->destroySystemImpl(copy);
}

}  // namespace
