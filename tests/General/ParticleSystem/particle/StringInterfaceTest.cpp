// Parameter dictionaries: shared per class, unknown names refused, copies in
// registration order through the text forms, lists in key order.
#include <gtest/gtest.h>

#include <vector>

#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"
#include "tests/General/ParticleSystem/particle/ParticleTestSupport.h"

using Ogre::ParamCommand;
using Ogre::ParameterDef;
using Ogre::String;
using Ogre::StringInterface;
using particle_test::PlainEmitter;
using particle_test::TintAffector;

namespace {

// Records every value set through it, with the parameter's name.
class Recorder : public StringInterface {
public:
    // Parameters are added only when createParamDictionary reports a new dictionary for the class
    // name. Later Recorders of that name reuse the first one's list, which is why the RecorderB
    // copy below still sees "b" twice. "nothing" is registered with a null command.
    explicit Recorder(const String& className, bool twice = false) {
        if (createParamDictionary(className)) {
            mDictionary->addParameter(ParameterDef("b", "", Ogre::PT_STRING), &sCmd);
            mDictionary->addParameter(ParameterDef("a", "", Ogre::PT_STRING), &sCmd);
            if (twice) mDictionary->addParameter(ParameterDef("b", "", Ogre::PT_STRING), &sCmd);
            mDictionary->addParameter(ParameterDef("nothing", "", Ogre::PT_STRING), nullptr);
        }
    }
    // Texts passed to doSet, in call order.
    std::vector<String> log;

private:
    // One command serves every parameter: reads always return "v" and writes append the text to
    // the target's log.
    struct Cmd : ParamCommand {
        String doGet(const void*) const override { return "v"; }
        void doSet(void* t, const String& v) override {
            // The target is taken as a StringInterface and then narrowed to Recorder, which holds
            // for every object whose dictionary registers this command.
            static_cast<Recorder*>(static_cast<StringInterface*>(t))->log.push_back(v);
        }
    };
    static inline Cmd sCmd;
};

class Bare : public StringInterface {};

TEST(StringInterfaceTest, UnknownNamesAndObjectsWithoutADictionary) {
    PlainEmitter e;
    EXPECT_FALSE(e.setParameter("no_such_name", "1"));
    EXPECT_EQ(e.getParameter("no_such_name"), "");
    // 40960 is 10 per second in fx32 (10 × 4096).
    EXPECT_EQ(e.getEmissionRate(), 40960);

    Recorder r("RecorderA");
    EXPECT_FALSE(r.setParameter("nothing", "1"));  // a name with a null command
    EXPECT_EQ(r.getParameter("nothing"), "");
    EXPECT_TRUE(r.log.empty());

    Bare bare;
    EXPECT_FALSE(bare.setParameter("angle", "1"));
    EXPECT_EQ(bare.getParameter("angle"), "");
    EXPECT_TRUE(bare.getParameters().empty());
    bare.copyParametersTo(&e);  // nothing to copy
    EXPECT_EQ(e.getAngle(), 0);
}

TEST(StringInterfaceTest, InstancesOfAClassShareOneDictionary) {
    PlainEmitter first;
    PlainEmitter second;
    // The counter shows that the first instance builds the dictionary and the second reuses it.
    EXPECT_EQ(PlainEmitter::sDictionariesMade, 1);
    EXPECT_EQ(first.getDictionaryName(), "PlainEmitter");
    EXPECT_EQ(second.getParameters().size(), 21u);
    EXPECT_EQ(&first.getParameters(), &second.getParameters());
}

TEST(StringInterfaceTest, ListsApplyInKeyOrderAndCopiesInRegistrationOrder) {
    Recorder r("RecorderB", true);
    // Keys are applied in sorted order, "a" before "b", not in the order written; "b" is set once
    // although it is registered twice.
    r.setParameterList({{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(r.log, (std::vector<String>{"1", "2"}));

    Recorder dest("RecorderB");
    dest.log.clear();
    Recorder source("RecorderB");
    // "b" is registered twice, so it is copied twice.
    source.copyParametersTo(&dest);
    EXPECT_EQ(dest.log, (std::vector<String>{"v", "v", "v"}));
}

TEST(StringInterfaceTest, ACopyToAnotherClassSetsOnlyTheNamesItShares) {
    PlainEmitter e;
    e.setColour(Color(255, 0, 0, 255));
    TintAffector a;
    e.copyParametersTo(&a);
    // Only names that both classes register are set. The emitter's colour arrives in its printed
    // form, "strength" keeps its first text and the type is not overwritten.
    EXPECT_EQ(a.colour, "1.000000 0.000000 0.000000 1.000000 ");
    EXPECT_EQ(a.strength, "unset");
    EXPECT_EQ(a.getType(), "Tint");
}

}  // namespace
