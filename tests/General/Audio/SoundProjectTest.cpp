// Loading the sound project: groups, cue attributes, node graphs, name
// lookup, and the refusal of bad input without a crash.
#include <gtest/gtest.h>

#include <string>

#include "General/Audio/SoundCue.h"
#include "General/Audio/SoundNodes.h"
#include "General/Audio/SoundProject.h"
#include "tests/General/Audio/AudioTestSupport.h"

using qzk_test::captureStdout;

namespace {

// Each load writes the text to the same file in the temp folder and reloads it into one
// SoundProject, so a test may load several times and check the project after each load.
class SoundProjectTest : public qzk_test::TempFolderTest {
protected:
    // Loads the text; what the loader printed is kept in `printed`.
    SoundProject& load(const std::string& xml) {
        put("p.soundproject", xml);
        // loaded keeps loadFromFile's result and printed keeps what the load wrote to stdout,
        // which the tests search for messages.
        printed = captureStdout([&] { loaded = project.loadFromFile(path("p.soundproject").c_str()); });
        return project;
    }
    SoundCue& cue(const std::string& name) {
        SoundCue* c = project.getSoundCueByName(name);
        EXPECT_NE(c, nullptr) << name;
        // A missing name fails the check above but still returns this shared empty cue, so the
        // test goes on instead of dereferencing null.
        static SoundCue none;
        return c != nullptr ? *c : none;
    }
    // The child indices of a node (-1 for an empty slot).
    std::vector<int> children(SoundCue& c, int node) {
        std::vector<int> out;
        SoundNodeBase* n = c.getNodeByIndex(node);
        if (n == nullptr) return out;
        // An empty slot becomes -1; getNodeIndex also gives -1 for a node that is not in the cue.
        for (SoundNodeBase* ch : n->getChildNodes()) out.push_back(ch == nullptr ? -1 : c.getNodeIndex(ch));
        return out;
    }
    SoundProject project;
    bool loaded = false;
    std::string printed;
};

// Reference for hashName: h = h x 31 + byte, kept modulo 2^32, with bytes read unsigned; for "Aa"
// it is 65 x 31 + 97 = 2112.
uint32_t referenceHash(const std::string& s) {
    uint64_t h = 0;
    for (unsigned char c : s) h = (h * 31 + c) % 4294967296ull;
    return static_cast<uint32_t>(h);
}

}  // namespace

// The 80 passed with the cues acts as the group volume: a cue without Volume gets 80, and b's 50
// becomes 50 x 80 / 100 = 40.
TEST_F(SoundProjectTest, CueAttributesAndGroupVolumes) {
    load(qzk_test::project(
             "<C Name=\"a\"/>"
             "<C Name=\"b\" Volume=\"50\" Pan=\"-20\" Usage=\"EAU_SFX\" PlayMode=\"EAPM_Sequential\" "
             "CanInterrupt=\"Yes\" Priority=\"EAP_Highest\"/>"
             "<C Name=\"c\" Volume=\"150\"/><C Name=\"d\" Volume=\"-5\"/>",
             80) +
         "");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(project.getNumSoundCues(), 4u);
    EXPECT_EQ(cue("a").getVolume(), 80);
    // A cue with no attributes keeps the defaults: Voice usage, Parallel play, no interrupt and
    // Medium priority.
    EXPECT_EQ(cue("a").getUsage(), EAU_Voice);
    EXPECT_EQ(cue("a").getPlayMode(), EAPM_Parallel);
    EXPECT_FALSE(cue("a").getCanInterrupt());
    EXPECT_EQ(cue("a").getPriority(), EAP_Medium);
    EXPECT_EQ(cue("b").getVolume(), 40);
    EXPECT_EQ(cue("b").getPan(), -20);
    EXPECT_EQ(cue("b").getUsage(), EAU_SFX);
    EXPECT_EQ(cue("b").getPlayMode(), EAPM_Sequential);
    EXPECT_TRUE(cue("b").getCanInterrupt());
    EXPECT_EQ(cue("b").getPriority(), EAP_Highest);
    EXPECT_EQ(cue("c").getVolume(), 100);  // 150 x 80 / 100 = 120, clamped
    // -5 is clamped to 0, so the clamp holds at both ends.
    EXPECT_EQ(cue("d").getVolume(), 0);
}

// Expected rows: an absent group volume, or one outside 0 to 100 such as -1 or 101, leaves the cue
// volume as it is; 0 silences the cue; a non-number gives 0.
TEST_F(SoundProjectTest, GroupVolumeTable) {
    const struct {
        const char* group;
        int cue;
        int expected;
    } cases[] = {{"", 33, 33}, {"Volume=\"100\"", 33, 33}, {"Volume=\"-1\"", 50, 50}, {"Volume=\"101\"", 50, 50},
                 {"Volume=\"0\"", 50, 0},  {"Volume=\"77\"", 77, 59},   {"Volume=\"x\"", 90, 0}};
    for (const auto& c : cases) {
        load("<R><G " + std::string(c.group) + "><C Name=\"x\" Volume=\"" + std::to_string(c.cue) + "\"/></G></R>");
        // 77 x 77 = 5929 / 100 = 59.29 truncated.
        EXPECT_EQ(cue("x").getVolume(), c.expected) << c.group;
    }
}

TEST_F(SoundProjectTest, FirstCueOfANameWinsWholeAcrossGroups) {
    load("<R><G Volume=\"50\"><C Name=\"ui_select\" Usage=\"EAU_SFX\"/></G>"
         "<G><C Name=\"ui_select\" Usage=\"EAU_Music\"/><C Name=\"other\"/></G></R>");
    // The second ui_select is dropped whole: the cue keeps the first one's SFX usage and the 50
    // from its group, and only two cues count.
    EXPECT_EQ(project.getNumSoundCues(), 2u);
    EXPECT_EQ(cue("ui_select").getVolume(), 50);
    EXPECT_EQ(cue("ui_select").getUsage(), EAU_SFX);
}

TEST_F(SoundProjectTest, LookupIsByHashOnly) {
    load(qzk_test::project("<C Name=\"Aa\"/><C Name=\"\"/>"));
    // "BB" has the hash of "Aa" (65 x 31 + 97 = 66 x 31 + 66).
    ASSERT_EQ(SoundProject::hashName("Aa"), SoundProject::hashName("BB"));
    // Lookup compares hashes only, so the colliding "BB" finds the cue named "Aa".
    EXPECT_EQ(project.getSoundCueByName("BB"), project.getSoundCueByName("Aa"));
    // A cue whose name is the empty string still loads and can be found.
    EXPECT_NE(project.getSoundCueByName(""), nullptr);
    EXPECT_EQ(project.getSoundCueByName("missing"), nullptr);
    EXPECT_EQ(project.getSoundCueNameByHashValue(SoundProject::hashName("Aa")), "Aa");
    // A hash with no cue maps to an empty name rather than a failure.
    EXPECT_EQ(project.getSoundCueNameByHashValue(12345), "");
    // The long name checks wrapping past 2^32, and the high bytes check that bytes above 127 count
    // as 128 to 255.
    for (const char* s : {"", "a", "ui_select", "h_RAN_FirstPlace_3", "\xff\xfe\x80 high bytes", "a long name that wraps"})
        EXPECT_EQ(SoundProject::hashName(s), referenceHash(s)) << s;
}

// Node 1 is the node under test, between a Wave at 0 and an Ogg at 2, so only 0 to 2 are valid
// indices. By the rows: a node keeps at least one slot even with absent or empty Children, Random
// at least two, an entry out of range or not a number leaves its slot empty, and "-1;2" keeps only
// one empty slot.
TEST_F(SoundProjectTest, ChildrenSlotsTable) {
    const struct {
        const char* kind;
        const char* children;  // null: attribute absent
        std::vector<int> expected;
    } cases[] = {
        {"Mixer", "2;0;", {2, 0}}, {"Mixer", "2", {2}},       {"Mixer", "7;", {-1}},     {"Mixer", nullptr, {-1}},
        {"Random", "2", {2, -1}},  {"Random", ";;;", {-1, -1, -1}}, {"Mixer", "0;x;2;9;", {0, -1, 2, -1}},
        {"Loop", "2;2;", {2, 2}},  {"Wave", "2;", {2}},        {"Mixer", "-1;2", {-1}},   {"Delay", "", {-1}},
    };
    for (const auto& c : cases) {
        // Null leaves the attribute out, which differs from the empty Children="" row.
        std::string attr = c.children == nullptr ? "" : std::string(" Children=\"") + c.children + "\"";
        load(qzk_test::project("<C Name=\"x\"><N Name=\"Wave\"/><N Name=\"" + std::string(c.kind) + "\"" + attr +
                               "/><N Name=\"Ogg\"/></C>"));
        EXPECT_EQ(children(cue("x"), 1), c.expected) << c.kind << " " << (c.children ? c.children : "(none)");
    }
}

TEST_F(SoundProjectTest, NodeAttributes) {
    load(qzk_test::project(
        "<C Name=\"x\" FirstNode=\"1\">"
        "<N Name=\"Loop\" LoopCount=\"-1\" Children=\"2;\"/>"
        "<N Name=\"Delay\" DelayTime=\"0.5\" Children=\"3;\"/>"
        "<N Name=\"FadeIn\" FadeInTime=\"1.5\"/>"
        "<N Name=\"FadeOut\" FadeOutTime=\"0.25\"/>"
        "<N Name=\"Ogg\" FileName=\"Music/a.ogg\"/>"
        "<N Name=\"Ogg\" FileName=\"Music/a.OGG\"/>"
        "<N Name=\"Wave\" FileName=\"Sfx/b.ogg\"/>"
        "<N Name=\"Wave\" FileName=\"noext\"/>"
        "<N Name=\"Wave\" FileName=\"x.y/b.wav\"/>"
        "<N Name=\"Loop\"/>"
        "<N Name=\"Random\" Children=\"0;1;2;\" Weights=\"1;3\"/>"
        "<N Name=\"Random\" Children=\"0;1;\"/>"
        "</C>"));
    SoundCue& c = cue("x");
    ASSERT_EQ(c.getNumSoundNodes(), 12);
    // FirstNode picks node 1 as the root instead of node 0.
    EXPECT_EQ(c.getFirstNode(), c.getNodeByIndex(1));
    const char* kinds[] = {"Loop", "Delay", "FadeIn", "FadeOut", "Ogg", "Ogg", "Wave", "Wave", "Wave", "Loop", "Random", "Random"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c.getNodeByIndex(i)->getNodeTypeString(), kinds[i]) << i;
    EXPECT_EQ(static_cast<SoundNodeLoop*>(c.getNodeByIndex(0))->mLoopCount, -1);
    // A Loop without LoopCount gets 0, while node 0's -1 is kept as given.
    EXPECT_EQ(static_cast<SoundNodeLoop*>(c.getNodeByIndex(9))->mLoopCount, 0);
    EXPECT_FLOAT_EQ(static_cast<SoundNodeDelay*>(c.getNodeByIndex(1))->mDelayTime, 0.5f);
    // Fade times are stored raw at 4096 per unit: 1.5 gives 6144 and 0.25 gives 1024.
    EXPECT_EQ(static_cast<SoundNodeFadeIn*>(c.getNodeByIndex(2))->mFadeInTime.raw(), 6144);
    EXPECT_EQ(static_cast<SoundNodeFadeOut*>(c.getNodeByIndex(3))->mFadeOutTime.raw(), 1024);
    // Only a lower-case extension matching the node kind keeps the file name: a.OGG, an .ogg under
    // Wave and a name without extension are all cleared, and in x.y/b.wav the dot in the folder
    // does not count.
    const char* files[] = {"Music/a.ogg", "", "", "", "x.y/b.wav"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<SoundNodeFile*>(c.getNodeByIndex(4 + i))->mFileName, files[i]) << i;
    // Missing weights are filled with 1 up to the child count: "1;3" for three children gives 1,
    // 3, 1, and no Weights gives all 1.
    EXPECT_EQ(static_cast<SoundNodeRandom*>(c.getNodeByIndex(10))->mWeights, (std::vector<float>{1.0f, 3.0f, 1.0f}));
    EXPECT_EQ(static_cast<SoundNodeRandom*>(c.getNodeByIndex(11))->mWeights, (std::vector<float>{1.0f, 1.0f}));
}

// Without FirstNode the root is node 0; an index outside the nodes, like 9 for a one-node cue,
// gives no root, as does a cue with no nodes.
TEST_F(SoundProjectTest, RootSelection) {
    load(qzk_test::project("<C Name=\"a\"><N Name=\"Wave\"/><N Name=\"Ogg\"/></C>"
                           "<C Name=\"b\" FirstNode=\"9\"><N Name=\"Wave\"/></C><C Name=\"c\"/>"));
    EXPECT_EQ(cue("a").getFirstNode(), cue("a").getNodeByIndex(0));
    EXPECT_EQ(cue("b").getFirstNode(), nullptr);
    EXPECT_EQ(cue("c").getFirstNode(), nullptr);
}

TEST_F(SoundProjectTest, UnreadableFilesLeaveNoCues) {
    load(qzk_test::project("<C Name=\"a\"/>"));
    ASSERT_EQ(project.getNumSoundCues(), 1u);
    // A failed load clears the earlier project too, so each bad text leaves zero cues.
    for (const char* text : {"", "<R><G><C Name=\"a\"></G>", "not xml at all"}) {
        load(text);
        EXPECT_FALSE(loaded) << text;
        EXPECT_EQ(project.getNumSoundCues(), 0u) << text;
    }
    printed = captureStdout([&] { EXPECT_FALSE(project.loadFromFile(path("absent").c_str())); });
    EXPECT_NE(printed.find("cannot be read"), std::string::npos);
    std::string deep;
    // 65 nested elements is past the loader's depth limit and must be refused with a message
    // rather than followed down.
    for (int i = 0; i < 65; ++i) deep += "<a>";
    for (int i = 0; i < 65; ++i) deep += "</a>";
    load(deep);
    EXPECT_FALSE(loaded);
    EXPECT_NE(printed.find("nested too deeply"), std::string::npos) << printed;
}

// Comments, declarations, many flat elements and quoted "/>" or ">" do not
// count as nesting.
TEST_F(SoundProjectTest, FlatFilesWithMarkupInTextsLoad) {
    // The declaration, a comment holding tags, quoted /> and > in attributes and a CDATA section
    // with tags would each look like nesting or closing if read as plain markup.
    std::string cues = "<?xml version=\"1.0\"?><!-- <a><b><c> --><R><G>";
    for (int i = 0; i < 100; ++i) cues += "<C Name=\"c" + std::to_string(i) + "\" Pan='/>'><N Name=\"Wave\" FileName=\"a>b.wav\"/></C>";
    cues += "<![CDATA[<x><y><z>]]></G></R>";
    load(cues);
    EXPECT_TRUE(loaded) << printed;
    EXPECT_EQ(project.getNumSoundCues(), 100u);
}

// Texts the file format does not know are reported and the defaults kept.
TEST_F(SoundProjectTest, UnknownTextsKeepDefaults) {
    const struct {
        const char* attribute;
        const char* message;
    } cases[] = {
        {"Usage=\"EAU_Sfx\"", "unknown Usage \"EAU_Sfx\""},
        {"PlayMode=\"Parallel\"", "unknown PlayMode \"Parallel\""},
        {"Priority=\"EAP_Highest \"", "unknown Priority \"EAP_Highest \""},
        {"CanInterrupt=\"yes\"", "unknown CanInterrupt \"yes\""},
    };
    for (const auto& c : cases) {
        // Each row sets one unknown text: a case difference or a trailing space is not matched,
        // and the message names the cue.
        load(qzk_test::project("<C Name=\"x\" " + std::string(c.attribute) + "/>"));
        SoundCue& x = cue("x");
        EXPECT_EQ(x.getUsage(), EAU_Voice);
        EXPECT_EQ(x.getPlayMode(), EAPM_Parallel);
        EXPECT_EQ(x.getPriority(), EAP_Medium);
        EXPECT_FALSE(x.getCanInterrupt());
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        EXPECT_NE(printed.find("SoundCue x"), std::string::npos) << printed;
    }
}

TEST_F(SoundProjectTest, MalformedCuesAndNodesAreSkippedOrInert) {
    std::string longChildren, longWeights;
    for (int i = 0; i < 40; ++i) longChildren += std::to_string(i % 3) + ";";
    for (int i = 0; i < 80; ++i) longWeights += "0.5;";
    // The first cue has no Name and is skipped; the Echo node and the bare N become Inert nodes in
    // their slots, so the indices stay the same.
    load(qzk_test::project("<C Volume=\"3\"/><C Name=\"x\"><N Name=\"Echo\" Children=\"1;\"/><N/>"
                           "<N Name=\"Random\" Children=\"" + longChildren + "\" Weights=\"" + longWeights + "\"/></C>"));
    EXPECT_EQ(project.getNumSoundCues(), 1u);
    EXPECT_NE(printed.find("without Name"), std::string::npos) << printed;
    EXPECT_NE(printed.find("unknown sound node \"Echo\""), std::string::npos) << printed;
    SoundCue& x = cue("x");
    EXPECT_EQ(x.getNodeByIndex(0)->getNodeTypeString(), "Inert");
    EXPECT_EQ(x.getNodeByIndex(1)->getNodeTypeString(), "Inert");
    SoundNodeRandom* r = static_cast<SoundNodeRandom*>(x.getNodeByIndex(2));
    // All 40 children are kept, but the 80 weights are cut to the child count.
    EXPECT_EQ(r->getNumChild(), 40);
    EXPECT_EQ(r->mWeights.size(), 40u);
    EXPECT_EQ(r->mWeights.back(), 0.5f);
}

TEST_F(SoundProjectTest, LinksClosingALoopAreCut) {
    // In loop, node 1's links to 0 and 1 point back to its parent or itself and are cut to empty
    // slots, with a message naming the cue.
    load(qzk_test::project("<C Name=\"loop\"><N Name=\"Loop\" Children=\"1;\"/><N Name=\"Mixer\" Children=\"2;0;1;\"/>"
                           "<N Name=\"Wave\"/></C>"
                           "<C Name=\"diamond\"><N Name=\"Mixer\" Children=\"1;2;\"/><N Name=\"Delay\" Children=\"3;\"/>"
                           "<N Name=\"FadeIn\" Children=\"3;\"/><N Name=\"Wave\"/></C>"));
    EXPECT_EQ(children(cue("loop"), 0), (std::vector<int>{1}));
    EXPECT_EQ(children(cue("loop"), 1), (std::vector<int>{2, -1, -1}));
    EXPECT_NE(printed.find("SoundCue loop"), std::string::npos) << printed;
    // A node reached twice without a loop keeps both links.
    EXPECT_EQ(children(cue("diamond"), 1), (std::vector<int>{3}));
    EXPECT_EQ(children(cue("diamond"), 2), (std::vector<int>{3}));
    // Nothing is cut in diamond, so no message names it.
    EXPECT_EQ(printed.find("SoundCue diamond"), std::string::npos) << printed;
}

// Removing b clears every link to it, both the child slot and the first node, while the caller
// still owns b and deletes it.
TEST(SoundCueTest, RemoveNodeUnlinksIt) {
    SoundCue c;
    SoundNodeBase* a = new SoundNodeMixer(&c);
    SoundNodeBase* b = new SoundNodeWave(&c);
    c.addSoundNode(a);
    c.addSoundNode(b);
    a->setChild(0, b);
    c.setFirstNode(b);
    c.removeSoundNode(b);
    EXPECT_EQ(a->getChild(0), nullptr);
    EXPECT_EQ(c.getFirstNode(), nullptr);
    EXPECT_EQ(c.getNumSoundNodes(), 1);
    EXPECT_EQ(c.getNodeIndex(b), -1);
    EXPECT_EQ(a->getChild(1), nullptr);  // the slot count itself holds no slot
    delete b;
    // setVolume clamps to 0 to 100.
    c.setVolume(140);
    EXPECT_EQ(c.getVolume(), 100);
    c.setVolume(-3);
    EXPECT_EQ(c.getVolume(), 0);
}

TEST(AudioNamesTest, TablesAndConversions) {
    EXPECT_EQ(ConvertUsageStringToEnum("EAU_Music"), EAU_Music);
    EXPECT_EQ(ConvertPlayModeStringToEnum("EAPM_Sequential"), EAPM_Sequential);
    EXPECT_EQ(ConvertPriorityStringToEnum("EAP_Lowest"), EAP_Lowest);
    // Names must match exactly: another case or a trailing space gives the Undefine value.
    EXPECT_EQ(ConvertUsageStringToEnum("eau_music"), EAU_Undefine);
    EXPECT_EQ(ConvertPriorityStringToEnum("EAP_Low "), EAP_Undefine);
    EXPECT_EQ(ConvertUsageEnumToString(EAU_SFX), "EAU_SFX");
    EXPECT_EQ(ConvertPlayModeEnumToString(EAPM_Parallel), "EAPM_Parallel");
    EXPECT_EQ(ConvertPriorityEnumToString(EAP_High), "EAP_High");
}

// Enum-to-string conversion asserts its index lies in the table, so Max and Undefine end the
// process with that condition's text.
TEST(AudioNamesDeathTest, ValuesOutsideTheTablesStop) {
    EXPECT_DEATH(ConvertUsageEnumToString(EAU_Max), "InUsage >= 0 && InUsage < EAU_Max");
    EXPECT_DEATH(ConvertPriorityEnumToString(EAP_Undefine), "InPriority >= 0 && InPriority < EAP_Max");
}
