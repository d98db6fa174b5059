// The word games' track objects come from the racing engine's factory
// once the game registered their creators, each type with its class and
// its own shared resource, and no longer after the game withdrew them.
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectCreator.h"
#include "RacingEngine/Track/TrackObject.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

// One row per track-object type the game registers: the type number placed on the track, the
// collide class the made object must report from getClass, and whether the factory must hold a
// shared resource for that type once objects are loaded.
struct Kind {
    int type;
    ECollideObjectType classId;
    bool hasResource;
};

// Order matters: SetUp places one entry per row in this order, and the first test checks object i
// against row i, so the manager must keep placement order. Rows marked false expect getResource to
// return null for that type.
const std::vector<Kind> kKinds = {
    {TOT_TARGET_WORD_LETTER_BUBBLE, ECO_TargetWordLetterBubble, true},
    {TOT_JELLY_FISH, ECO_JellyFish, true},
    {TOT_WORD_BUILDER_GATE, ECO_WordBuilderGate, true},
    {TOT_WORD_BUILDER_LETTER_BUBBLE, ECO_WordBuilderLetterBubble, true},
    {TOT_WORD_BUILDER_ANSWER_TESTER, ECO_WordBuilderAnswerTester, true},
    {TOT_CANE, ECO_Cane, false},
    {TOT_JELLY_FISH_TRIGGER, ECO_JellyFishTrigger, false},
    {TOT_CARROUSEL, ECO_Carrousel, true},
    {TOT_TRAIN, ECO_Train, true},
    {TOT_TUTORIAL_FINISH_LINE, ECO_TutorialFinishLine, false},
    {TOT_WATER_VOLUME, ECO_WaterVolume, false},
};

// Extra XML for a water volume entry: section ids 0, 1 and 2, plus sidedistance, forwarddistance
// and height arrays of the same length 3 from objkit::countingFx32Array, so every per-point array
// matches the section list.
std::string outline() {
    return objkit::arrayXml("sectionid", "int32", {"0", "1", "2"}) + objkit::countingFx32Array("sidedistance", 3) +
           objkit::countingFx32Array("forwarddistance", 3) + objkit::countingFx32Array("height", 3);
}

class WordGameTrackObjectsTest : public ::testing::Test {
protected:
    // SetUp only writes and mounts the track tree; it registers nothing, so each test decides
    // whether to call Register before loading. The water volume goes in section -1 with its
    // outline, the answer tester gets wordbuildertype 2, and every other kind sits in section 1
    // with two zero distances and no extra XML.
    void SetUp() override {
        std::vector<objkit::Placed> objects;
        for (const Kind& k : kKinds) {
            const bool water = k.type == TOT_WATER_VOLUME;
            const std::string extra = water ? outline()
                                      : k.type == TOT_WORD_BUILDER_ANSWER_TESTER
                                          ? "<int32 name=\"wordbuildertype\">2</int32>"
                                          : "";
            objects.push_back({k.type, water ? -1 : 1, 0, 0, extra});
        }
        // The runner handed to mountTree counts a tool as successful only when it exits with
        // status 0.
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        // A fatal assertion in SetUp skips the test body, so no test loads from a tree that failed
        // to mount.
        ASSERT_TRUE(objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({objects})), run));
    }
    // Withdraw runs here even after a test that already withdrew, so withdrawing twice must be
    // harmless. The race and its objects go first, and the services tree is stopped last.
    void TearDown() override {
        race.reset();
        WordGameTrackObjects::Withdraw();
        life.stopAll();
    }
    // Loads the race's objects with the fixture's texture manager and returns all that loading
    // printed, so tests can search the log.
    std::string load() {
        return qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    // race is built from ring in its initializer; members initialize in declaration order, so ring
    // must stay declared above race.
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
    TextureManager textures;
};

TEST_F(WordGameTrackObjectsTest, RegisteredKindsAreMadeWithTheirClassAndOwnResource) {
    WordGameTrackObjects::Register();
    load();
    TrackObjectManager& m = race->objects();
    // Each placed entry yields exactly one object, so the count equals the number of rows.
    ASSERT_EQ(m.getTrackObjectNum(), static_cast<int>(kKinds.size()));
    for (size_t i = 0; i < kKinds.size(); ++i) {
        EXPECT_EQ(m.getTrackObject(static_cast<int>(i))->getClass(), kKinds[i].classId) << kKinds[i].type;
        EXPECT_EQ(m.getFactory().getResource(kKinds[i].type) != nullptr, kKinds[i].hasResource) << kKinds[i].type;
    }
    // The two letter-bubble types share a resource class, not a resource.
    EXPECT_NE(m.getFactory().getResource(TOT_TARGET_WORD_LETTER_BUBBLE),
              m.getFactory().getResource(TOT_WORD_BUILDER_LETTER_BUBBLE));
}

// With the creators gone before loading, no object is made, every type's creator lookup returns
// null, and the log reports the first entry as having no registered kind.
TEST_F(WordGameTrackObjectsTest, WithdrawnKindsAreNoLongerMade) {
    WordGameTrackObjects::Register();
    WordGameTrackObjects::Withdraw();
    const std::string out = load();
    EXPECT_EQ(race->objects().getTrackObjectNum(), 0);
    for (const Kind& k : kKinds) EXPECT_EQ(TrackObjectCreators::Get(k.type), nullptr) << k.type;
    EXPECT_NE(out.find("no kind is registered for type 23 of entry 0; nothing made"), std::string::npos);
}

// A fresh tree holding every kind, spread over the ring's sections, is mounted; the count matching
// the entries shows that the game's and the engine's kinds are all made side by side.
TEST_F(WordGameTrackObjectsTest, EveryKindOfTheGameAndTheEngineIsMadeOnOneTrack) {
    WordGameTrackObjects::Register();
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    const std::vector<objkit::Placed> every = objkit::everyKind(ring.sectionCount());
    ASSERT_TRUE(objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({every})), run));
    const std::string out = load();
    EXPECT_EQ(race->objects().getTrackObjectNum(), static_cast<int>(every.size())) << out;
}

}  // namespace
