// The track-object manager and factory over trees built with the tools
// and the scenario kit's ring: which entries become objects (filter, ids,
// shared resources per type, refused types and placements), the frame
// passes (enabled, visible), resets, lap notices and release.
#include <map>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectCreator.h"
#include "RacingEngine/GamePlay/TrackObject/TrackObjectManager.h"
#include "RacingEngine/GamePlay/TrackObject/Trigger/Trigger.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::Placed;

// A function-local static, so the log exists before any Recorder writes to it and is shared by
// every test; SetUp clears it each time.
std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

// A placed object that logs what the manager asks of it; its class is the
// coin's for type 32 and the carrousel's for type 34.
template <ECollideObjectType Id>
class Recorder : public PlacedTrackObject<Id> {
public:
    // Every override logs its action with the object's id. A test can then read back from events()
    // which calls the manager made, on which objects and in what order.
    ~Recorder() override { log("delete"); }
    void update(fx32) override { log("update"); }
    void render() override { log("render"); }
    void reset() override { log("reset"); }
    void release() override { log("release"); }
    // The lap number is part of the word, so "lap2 0" means lap 2 was reported to object 0.
    void resetLapFinished(unsigned lap) override { log("lap" + std::to_string(lap)); }
    void log(const std::string& what) { events().push_back(what + " " + std::to_string(this->mObjectId)); }
};

// The first member is left null and the second builds a Recorder, ignoring the scene and resource
// passed in. SetUp registers these two for the cane and carrousel types.
const TrackObjectCreator kCoinRecorder = {
    nullptr, [](Scene*, TOCommonRes*) -> TrackObject* { return new Recorder<ECO_Coin>(); }};
const TrackObjectCreator kOtherRecorder = {
    nullptr, [](Scene*, TOCommonRes*) -> TrackObject* { return new Recorder<ECO_Carrousel>(); }};

// Keeps only the listed types. mAsked counts every question, so a test can tell which entries
// reached the filter at all.
class KeepTypes : public ITrackObjectFilter {
public:
    explicit KeepTypes(std::vector<int> keep) : mKeep(std::move(keep)) {}
    bool filter(ETrackObjectType type) override {
        ++mAsked;
        for (int k : mKeep)
            if (k == type) return true;
        return false;
    }
    std::vector<int> mKeep;
    int mAsked = 0;
};

class TrackObjectManagerTest : public ::testing::Test {
protected:
    // The log and the extra-coin groups outlive a single test, so both are emptied first. The
    // recorders are then registered so that cane and carrousel entries log their calls.
    void SetUp() override {
        events().clear();
        ExtraCoinMan::theMan()->reset();
        TrackObjectCreators::Register(TOT_CANE, &kCoinRecorder);
        TrackObjectCreators::Register(TOT_CARROUSEL, &kOtherRecorder);
    }
    // The race goes first, while the creators and services it used still exist. The creators are
    // then withdrawn so that later tests find the registry as it was.
    void TearDown() override {
        race.reset();
        TrackObjectCreators::Withdraw(TOT_CANE, &kCoinRecorder);
        TrackObjectCreators::Withdraw(TOT_CARROUSEL, &kOtherRecorder);
        life.stopAll();
        ExtraCoinMan::theMan()->reset();
    }
    // Mounts a tree of the tracks' lists and builds track `track` into the
    // ring race's manager; the captured output is returned.
    std::string load(const std::vector<std::vector<Placed>>& tracks, int track = 0,
                     TextureManager* textures = nullptr) {
        // A tool run counts as successful only when it exits with code 0.
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        const std::string members = objkit::tracksXml(tracks);
        std::string out = qzk_test::captureStdout(
            [&] { mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(members), run); });
        // If the tree does not mount, only the mount output is returned and nothing is loaded;
        // tests check `mounted` before anything else.
        if (!mounted) return out;
        // The mount output and the load output are joined, so a test can search the messages of
        // both.
        return out + qzk_test::captureStdout([&] { race->loadObjects(track, textures); });
    }
    TrackObjectManager& manager() { return race->objects(); }
    // Object ids in list order. Since ids follow entry positions, a gap shows an entry that
    // produced nothing.
    std::vector<int> ids() {
        std::vector<int> out;
        for (int i = 0; i < manager().getTrackObjectNum(); ++i) out.push_back(manager().getTrackObject(i)->mObjectId);
        return out;
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    // The race is declared after the ring, so the ring already exists when the race is built from
    // it.
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
    bool mounted = false;
};

// Entry 1 (the carrousel) is refused by the filter, yet the next cane keeps id 2. Ids follow the
// entry's position, not the number of objects made. The filter is asked once per entry, three
// times.
TEST_F(TrackObjectManagerTest, ObjectsKeepTheirEntryPositionAsIdAcrossFilteredEntries) {
    KeepTypes keep({TOT_CANE});
    manager().setFilter(&keep);
    load({{{TOT_CANE, 1, 0, 2}, {TOT_CARROUSEL, 2, 0, 2}, {TOT_CANE, 3, 0, 2}}});
    ASSERT_TRUE(mounted);
    EXPECT_EQ(ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(keep.mAsked, 3);
    // The section's ground position at the entry's distances.
    Vector3Fx expected;
    ring.section(3)->computeGroundPosition(0, 2 * objkit::kOne, expected);
    // Object 1 comes from entry 2: section 3, side 0, forward 2.0. Its x and z must equal the
    // section's ground point at those distances.
    EXPECT_EQ(manager().getTrackObject(1)->mTrackSectionIndex, 3);
    EXPECT_EQ(manager().getTrackObject(1)->mPosition.x, expected.x);
    EXPECT_EQ(manager().getTrackObject(1)->mPosition.z, expected.z);
}

// With every type refused, no kind's resource is made even though a texture manager is given.
// Resources exist only for types that produce an object.
TEST_F(TrackObjectManagerTest, AFilterRefusingAllLeavesNoObjectsAndNoResources) {
    KeepTypes none({});
    manager().setFilter(&none);
    TextureManager textures;
    load({{{TOT_COIN, 0}, {TOT_MANGO, 1}, {TOT_CRATE, 2}}}, 0, &textures);
    ASSERT_TRUE(mounted);
    EXPECT_EQ(none.mAsked, 3);
    EXPECT_EQ(manager().getTrackObjectNum(), 0);
    // Every slot of the factory's resource table is checked, 0 to TOT_COUNT - 1.
    for (int type = 0; type < TOT_COUNT; ++type) EXPECT_EQ(manager().getFactory().getResource(type), nullptr) << type;
}

// The two coins share one resource. The extra coin gets a resource of its own, although it is read
// through the Coin type.
TEST_F(TrackObjectManagerTest, CoinsAndExtraCoinsKeepOneResourceEachPerType) {
    TextureManager textures;
    load({{{TOT_COIN, 0}, {TOT_EXTRA_COIN, 1, 0, 0, "<int32 name=\"groupid\">4</int32>"}, {TOT_COIN, 2}}}, 0,
         &textures);
    ASSERT_EQ(manager().getTrackObjectNum(), 3);
    const TOCommonRes* coins = manager().getFactory().getResource(TOT_COIN);
    const TOCommonRes* extra = manager().getFactory().getResource(TOT_EXTRA_COIN);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(coins, extra);
    EXPECT_EQ(&static_cast<Coin*>(manager().getTrackObject(0))->mResource, coins);
    EXPECT_EQ(&static_cast<Coin*>(manager().getTrackObject(2))->mResource, coins);
    EXPECT_EQ(&static_cast<Coin*>(manager().getTrackObject(1))->mResource, extra);
    EXPECT_EQ(manager().getTrackObject(1)->getClass(), ECO_ExtraCoin);
    // The entry's "groupid" member files the extra coin in group 4, which holds exactly that one
    // coin.
    const std::vector<ExtraCoin*>* group = ExtraCoinMan::theMan()->getGroup(4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->size(), 1u);
}

// Without a texture manager the factory keeps no resource for any type. The coin stands on its own
// zeroed resource, and the mango is still made, as its instance count of 1 shows.
TEST_F(TrackObjectManagerTest, WithoutTextureManagerKindsGetNoResource) {
    load({{{TOT_COIN, 0}, {TOT_MANGO, 1}}});
    ASSERT_EQ(manager().getTrackObjectNum(), 2);
    // The coin stands on an empty resource of its own.
    const Coin* coin = static_cast<Coin*>(manager().getTrackObject(0));
    EXPECT_EQ(coin->mResource.mRadius, 0);
    EXPECT_EQ(coin->mResource.mTexture, nullptr);
    EXPECT_EQ(manager().getFactory().getResource(TOT_COIN), nullptr);
    EXPECT_EQ(VOR_Mango::smInstanceNum, 1);
}

// Track 1 has an empty list and track 5 has no list at all. Loading either one keeps the two
// earlier objects and coin group 7.
TEST_F(TrackObjectManagerTest, AnEmptyListKeepsTheEarlierObjectsAndCoinGroups) {
    const std::vector<Placed> objects = {{TOT_EXTRA_COIN, 0, 0, 0, "<int32 name=\"groupid\">7</int32>"}, {TOT_CANE, 1}};
    load({objects, {}});
    ASSERT_EQ(manager().getTrackObjectNum(), 2);
    // Track 1 has an empty list, track 5 none at all.
    for (int track : {1, 5}) {
        qzk_test::captureStdout([&] { race->loadObjects(track); });
        EXPECT_EQ(manager().getTrackObjectNum(), 2) << track;
        EXPECT_NE(ExtraCoinMan::theMan()->getGroup(7), nullptr) << track;
    }
    // A list replaces the earlier objects, which go (no leak), and the groups.
    qzk_test::captureStdout([&] { race->loadObjects(0); });
    EXPECT_EQ(manager().getTrackObjectNum(), 2);
    // One group holding one coin: loading track 0 again cleared the old group 7 before refilling
    // it, so the group does not hold two coins.
    EXPECT_EQ(ExtraCoinMan::theMan()->getGroupCount(), 1);
    EXPECT_EQ(ExtraCoinMan::theMan()->getGroup(7)->size(), 1u);
}

// Update reaches enabled objects, render reaches enabled and visible ones, and reset(-1) and the
// lap notice reach all. Trace: object 0 gets every call; object 1 (disabled) gets only reset and
// lap; object 2 (enabled, hidden) also gets update but not render.
TEST_F(TrackObjectManagerTest, DisabledObjectsAreNeitherUpdatedNorDrawnButAreResetAndToldOfLaps) {
    load({{{TOT_CANE, 0}, {TOT_CARROUSEL, 1}, {TOT_CANE, 2}}});
    ASSERT_EQ(manager().getTrackObjectNum(), 3);
    for (int i = 0; i < 3; ++i) manager().getTrackObject(i)->mIsVisible = True;
    manager().getTrackObject(1)->mEnabled = False;
    // A burst object: enabled but off screen.
    manager().getTrackObject(2)->mIsVisible = False;
    events().clear();
    manager().update(objkit::kFrame);
    manager().render();
    manager().reset(-1);
    manager().resetLapFinished(2);
    EXPECT_EQ(events(), (std::vector<std::string>{"update 0", "update 2", "render 0", "reset 0", "reset 1", "reset 2",
                                                  "lap2 0", "lap2 1", "lap2 2"}));
    // Enabled but not visible, or visible but disabled: not drawn.
    events().clear();
    manager().getTrackObject(0)->mEnabled = False;
    manager().getTrackObject(1)->mEnabled = True;
    manager().getTrackObject(1)->mIsVisible = False;
    manager().render();
    EXPECT_TRUE(events().empty());
}

// Objects 0 and 2 are coin-class recorders and object 1 is the carrousel. Every value tried,
// including the carrousel's own class and 0, resets only 0 and 2, so the value does not pick a
// class; only -1 reaches all.
TEST_F(TrackObjectManagerTest, AnyResetValueButMinusOneResetsTheCoinsOnly) {
    load({{{TOT_CANE, 0}, {TOT_CARROUSEL, 1}, {TOT_CANE, 2}}});
    for (int kind : {int(ECO_Carrousel), int(ECO_Coin), 0, 8}) {
        events().clear();
        manager().reset(kind);
        EXPECT_EQ(events(), (std::vector<std::string>{"reset 0", "reset 2"})) << kind;
    }
}

// The recorders log release and then delete, object by object in list order. Entry 1 is a real
// Coin and logs nothing. Afterwards the list is empty and the coin resource is gone, so a second
// release finds nothing to do.
TEST_F(TrackObjectManagerTest, ReleaseDeletesEverythingOnceAndASecondDoesNothing) {
    TextureManager textures;
    load({{{TOT_CANE, 0}, {TOT_COIN, 1}, {TOT_CANE, 2}}}, 0, &textures);
    ASSERT_NE(manager().getFactory().getResource(TOT_COIN), nullptr);
    events().clear();
    manager().release();
    EXPECT_EQ(events(), (std::vector<std::string>{"release 0", "delete 0", "release 2", "delete 2"}));
    EXPECT_EQ(manager().getTrackObjectNum(), 0);
    EXPECT_EQ(manager().getFactory().getResource(TOT_COIN), nullptr);
    events().clear();
    manager().release();
    EXPECT_TRUE(events().empty());
}

// None of these nine types names a kind. Each one is traced with its entry index, and only the
// final cane is made, with id 9, the number of wrong entries before it.
TEST_F(TrackObjectManagerTest, TypesThatNameNoKindAreTracedByEntryAndMakeNothing) {
    std::vector<Placed> objects;
    const std::vector<int> wrong = {11, 12, 13, 14, 19, 22, 39, 1000, -1};
    for (int type : wrong) objects.push_back({type, 0});
    objects.push_back({TOT_CANE, 0});
    const std::string out = load({objects});
    ASSERT_TRUE(mounted);
    EXPECT_EQ(ids(), (std::vector<int>{static_cast<int>(wrong.size())}));
    for (size_t i = 0; i < wrong.size(); ++i) {
        const std::string line = "ERROR: wrong pickup type in TrackObjectFactory::createTrackObject(): entry " +
                                 std::to_string(i) + " has type " + std::to_string(wrong[i]) + "; nothing made";
        EXPECT_NE(out.find(line), std::string::npos) << line;
    }
}

// Entries -4 and 77 lie outside the table and go straight to the factory, so the filter is asked
// only twice, for the cane and the carrousel. The refused carrousel produces no trace.
TEST_F(TrackObjectManagerTest, TheFilterIsAskedOnlyAboutTypesOfTheTable) {
    // Types outside 0 to 38 go to the factory, which traces them by entry.
    KeepTypes keep({TOT_CANE});
    manager().setFilter(&keep);
    const std::string out = load({{{TOT_CANE, 0}, {-4, 0}, {TOT_CARROUSEL, 0}, {77, 0}}});
    EXPECT_EQ(keep.mAsked, 2);
    EXPECT_EQ(ids(), (std::vector<int>{0}));
    EXPECT_NE(out.find("entry 1 has type -4; nothing made"), std::string::npos);
    EXPECT_NE(out.find("entry 3 has type 77; nothing made"), std::string::npos);
}

// Attaching a null coin is traced and creates no group 3.
TEST_F(TrackObjectManagerTest, TheCoinGroupsKeepNoMissingCoin) {
    const std::string out = qzk_test::captureStdout([] { ExtraCoinMan::theMan()->attachCoin(nullptr, 3); });
    EXPECT_NE(out.find("ExtraCoinMan::attachCoin: no coin for group 3"), std::string::npos);
    EXPECT_EQ(ExtraCoinMan::theMan()->getGroup(3), nullptr);
}

// The "function" string picks the trigger class and is matched with case: "camerafix" is refused.
// An entry without a function is reported as "invalid". Worldpos 1, 2, 3 becomes 4096, 8192,
// 12288.
TEST_F(TrackObjectManagerTest, TriggersAreChosenByFunctionAndAnUnknownOneMakesNothing) {
    const std::string box =
        objkit::arrayXml("worldpos", "fx32", {"1", "2", "3"}) + objkit::countingFx32Array("transform", 16);
    const std::string out = load({{{TOT_TRIGGER, -1, 0, 0, "<string name=\"function\">CameraFix</string>" + box},
                                   {TOT_TRIGGER, -1, 0, 0, "<string name=\"function\">AudioPlaySound</string>" + box},
                                   {TOT_TRIGGER, -1, 0, 0, "<string name=\"function\">camerafix</string>" + box},
                                   {TOT_TRIGGER, -1, 0, 0, box}}});
    ASSERT_EQ(ids(), (std::vector<int>{0, 1}));
    EXPECT_NE(dynamic_cast<TriggerCameraFix*>(manager().getTrackObject(0)), nullptr);
    EXPECT_NE(dynamic_cast<TriggerAudioPlaySound*>(manager().getTrackObject(1)), nullptr);
    EXPECT_EQ(manager().getTrackObject(0)->mPosition, Vector3Fx(4096, 2 * 4096, 3 * 4096));
    EXPECT_EQ(manager().getTrackObject(1)->getClass(), ECO_Trigger);
    EXPECT_NE(out.find("ERROR: trigger function \"camerafix\" of entry 2 is not known; nothing made"),
              std::string::npos);
    EXPECT_NE(out.find("ERROR: trigger function \"invalid\" of entry 3 is not known; nothing made"), std::string::npos);
}

TEST_F(TrackObjectManagerTest, AWordGameTypeWithoutItsCreatorMakesNothing) {
    // Withdrawing a creator that is not the one registered for the type leaves the registration as
    // it was. The cane keeps its recorder, while the carrousel now has none.
    TrackObjectCreators::Withdraw(TOT_CANE, &kOtherRecorder);  // not the registered one: no change
    TrackObjectCreators::Withdraw(TOT_CARROUSEL, &kOtherRecorder);
    const std::string out = load({{{TOT_CANE, 0}, {TOT_CARROUSEL, 1}, {TOT_JELLY_FISH, 2}}});
    EXPECT_EQ(ids(), (std::vector<int>{0}));
    EXPECT_NE(out.find("no kind is registered for type 34 of entry 1; nothing made"), std::string::npos);
    // Type 27 was never registered in this test, so it is traced the same way.
    EXPECT_NE(out.find("no kind is registered for type 27 of entry 2; nothing made"), std::string::npos);
}

std::string sectionIds(const std::vector<int>& ids) {
    std::vector<std::string> values;
    for (int i : ids) values.push_back(std::to_string(i));
    return objkit::arrayXml("sectionid", "int32", values);
}

// Builds the arrays of a multi-point placement: section ids plus side, forward and height arrays
// of the given lengths. The refusal cases vary these lengths one at a time.
std::string chain(const std::vector<int>& sections, int side, int forward, int height) {
    return sectionIds(sections) + objkit::countingFx32Array("sidedistance", side) +
           objkit::countingFx32Array("forwarddistance", forward) + objkit::countingFx32Array("height", height);
}

// The ring has 12 sections, so 0 to 11 are valid and 12, -7 and 100 are refused. Each case varies
// one thing: too few points, an array shorter than the id list, a point off the ring, 101 points,
// a two-value worldpos, or a 15-value transform.
TEST_F(TrackObjectManagerTest, PlacementsOutsideTheTrackOrWithShortArraysAreRefusedAndDeleted) {
    const int sections = ring.sectionCount();
    struct Case {
        Placed placed;
        bool kept;
        const char* reason;
    };
    const std::string box3 = objkit::countingFx32Array("worldpos", 3), box2 = objkit::countingFx32Array("worldpos", 2);
    const std::vector<Case> cases = {
        {{TOT_MANGO, sections - 1}, true, ""},
        {{TOT_MANGO, sections}, false, "section 12 is outside the track's 12 sections"},
        {{TOT_COIN, -7, 0, 0, "<int32 name=\"tracksectionindex\">-7</int32>"}, false, "section -7 is outside"},
        {{TOT_BOOST_AREA, 100}, false, "section 100 is outside"},
        {{TOT_HIPPO_BELLY, -1, 0, 0, chain({0, 1}, 2, 2, 2)}, true, ""},
        {{TOT_HIPPO_BELLY, -1, 0, 0, chain({0}, 1, 1, 1)}, false, "1 points where 2 to"},
        {{TOT_HIPPO_BELLY, -1, 0, 0, chain({0, 1, 2}, 3, 2, 3)}, false, "\"forwarddistance\" holds 2 values for 3"},
        {{TOT_ONE_WAY_LINE, -1, 0, 0, chain({0, 12}, 2, 2, 2)}, false, "section 12 is outside"},
        {{TOT_BOUNDING_VOLUME, -1, 0, 0, chain({0, 1, 2}, 3, 3, 3)}, true, ""},
        {{TOT_BOUNDING_VOLUME, -1, 0, 0, chain(std::vector<int>(101, 0), 101, 101, 101)}, false, "101 points"},
        {{TOT_BOUNDING_VOLUME, -1, 0, 0, chain({0, 1, 2}, 3, 3, 0)}, false, "\"height\" holds 0 values"},
        {{TOT_TRIGGER, -1, 0, 0,
          "<string name=\"function\">CameraFix</string>" + box2 + objkit::countingFx32Array("transform", 16)},
         false,
         "\"worldpos\" holds 2 values"},
        {{TOT_TRIGGER, -1, 0, 0,
          "<string name=\"function\">CameraFix</string>" + box3 + objkit::countingFx32Array("transform", 15)},
         false,
         "\"transform\" 15"},
    };
    std::vector<Placed> objects;
    std::vector<int> kept;
    for (size_t i = 0; i < cases.size(); ++i) {
        objects.push_back(cases[i].placed);
        if (cases[i].kept) kept.push_back(static_cast<int>(i));
    }
    const std::string out = load({objects});
    ASSERT_TRUE(mounted);
    // Kept entries keep their case index as id (0, 4 and 8), and refused entries leave gaps.
    EXPECT_EQ(ids(), kept);
    // Two mangoes were created but one was refused. A count of 1 shows the refused one was
    // deleted.
    EXPECT_EQ(VOR_Mango::smInstanceNum, 1);  // the refused mango was deleted
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].kept) continue;
        EXPECT_NE(out.find(cases[i].reason), std::string::npos) << i << " " << cases[i].reason;
        const std::string line = "entry " + std::to_string(i) + " (type " + std::to_string(cases[i].placed.type) +
                                 ") refused by its placement data; nothing made";
        // Besides its specific reason, every refusal also prints the general line naming the entry
        // and its type.
        EXPECT_NE(out.find(line), std::string::npos) << line;
    }
}

// Each entry of everyKind yields one object, in list order, with the listed class id. A resource
// exists for the type exactly when the kind shares one. Type 37 appears twice. The recorders are
// withdrawn, so no recorder stands in for any kind.
TEST_F(TrackObjectManagerTest, EveryTypeOfTheRacingEngineMakesItsKindWithItsOwnResourceSlot) {
    struct Kind {
        int type, classId;
        bool resource;
    };
    // Type, class id and whether the kind shares a resource, as the table of kinds says.
    const std::vector<Kind> kinds = {{0, 17, true},   {1, 18, true},   {2, 11, true},  {3, 12, false},  {4, 32, true},
                                     {5, 18, true},   {6, 31, true},   {7, 28, true},  {8, 10, false},  {9, 13, false},
                                     {10, 24, false}, {15, 15, true},  {16, 29, true}, {17, 25, false}, {18, 33, true},
                                     {20, 35, false}, {21, 16, false}, {24, 20, true}, {25, 21, true},  {26, 22, true},
                                     {28, 23, true},  {37, 49, false}, {37, 49, false}};
    TextureManager textures;
    TrackObjectCreators::Withdraw(TOT_CANE, &kCoinRecorder);
    TrackObjectCreators::Withdraw(TOT_CARROUSEL, &kOtherRecorder);
    const std::string out = load({objkit::everyKind(ring.sectionCount())}, 0, &textures);
    ASSERT_EQ(manager().getTrackObjectNum(), static_cast<int>(kinds.size())) << out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(manager().getTrackObject(static_cast<int>(i))->getClass(), kinds[i].classId) << kinds[i].type;
        EXPECT_EQ(manager().getFactory().getResource(kinds[i].type) != nullptr, kinds[i].resource) << kinds[i].type;
    }
    // Crates and static obstacles share a resource class, not a resource.
    EXPECT_NE(manager().getFactory().getResource(TOT_CRATE), manager().getFactory().getResource(TOT_STATIC_OBSTACLE));
    // The word-game entries, unregistered here, are traced and skipped.
    EXPECT_NE(out.find("no kind is registered for type 23 of entry 17; nothing made"), std::string::npos);
}

// A crate made in code shares the resource of the crate loaded from the list. With mUseWorldHeight
// 1 the world point is used as given. Sub-space 2 is section 5 / 2.
TEST_F(TrackObjectManagerTest, ACrateMadeInCodeSharesTheCratesResourceAndIsAppended) {
    TextureManager textures;
    load({{{TOT_CRATE, 0}, {TOT_CANE, 1}}}, 0, &textures);
    ASSERT_EQ(manager().getTrackObjectNum(), 2);
    VOR_Crate::InitData data;
    data.mWorldX = 3 * objkit::kOne;
    data.mWorldY = 7 * objkit::kOne;
    data.mWorldZ = -2 * objkit::kOne;
    data.mSideDistance = objkit::kOne;
    data.mForwardDistance = 4 * objkit::kOne;
    data.mTrackSectionIndex = 5;
    data.mUseWorldHeight = 1;
    VOR_Crate* high = manager().CreateCustomPowerupCrate(data);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->mPosition, Vector3Fx(3 * objkit::kOne, 7 * objkit::kOne, -2 * objkit::kOne));
    EXPECT_EQ(high->mRes, static_cast<VOR_Crate*>(manager().getTrackObject(0))->mRes);
    EXPECT_EQ(high->mSubSpaceIndex, 2);  // section 5 of two sections a sub-space
    // Flag 0: the ground's height at the record's distances of section 5.
    data.mUseWorldHeight = 0;
    VOR_Crate* low = manager().CreateCustomPowerupCrate(data);
    ASSERT_NE(low, nullptr);
    Vector3Fx ground;
    ring.section(5)->computeGroundPosition(objkit::kOne, 4 * objkit::kOne, ground);
    EXPECT_EQ(low->mPosition, Vector3Fx(3 * objkit::kOne, ground.y, -2 * objkit::kOne));
    ASSERT_EQ(manager().getTrackObjectNum(), 4);
    // Index 3: appended after the two loaded objects and the first crate made in code.
    EXPECT_EQ(manager().getTrackObject(3), low);
    // A section off the track: refused, nothing appended.
    data.mTrackSectionIndex = ring.sectionCount();
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(manager().CreateCustomPowerupCrate(data), nullptr); });
    EXPECT_NE(out.find("placement refused; no crate made"), std::string::npos);
    EXPECT_EQ(manager().getTrackObjectNum(), 4);
}

// No texture manager was passed to load, so no crate resource exists. Creation refuses instead of
// making one, and it leaves both the list and the resource slot untouched.
TEST_F(TrackObjectManagerTest, ACrateMadeInCodeNeedsATextureManager) {
    load({{{TOT_CANE, 1}}});
    VOR_Crate::InitData data;
    const std::string out =
        qzk_test::captureStdout([&] { EXPECT_EQ(manager().CreateCustomPowerupCrate(data), nullptr); });
    EXPECT_NE(out.find("no texture manager; no crate made"), std::string::npos);
    EXPECT_EQ(manager().getTrackObjectNum(), 1);
    EXPECT_EQ(manager().getFactory().getResource(TOT_CRATE), nullptr);
}

// The race base answers the manager's own objects, index by index. A default Race has no race mode
// and reports none.
TEST_F(TrackObjectManagerTest, TheRaceBaseAnswersTheManagersObjectsInListOrder) {
    // What a computer kart walks at the word builder's gates: it holds the
    // race as its base.
    load({{{TOT_CANE, 0}, {TOT_GIRAFFE, 2}, {TOT_CARROUSEL, 4}}});
    const Race& base = race->mRace;
    ASSERT_EQ(base.getTrackObjectNum(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(base.getTrackObject(i), manager().getTrackObject(i)) << i;
    EXPECT_EQ(base.getTrackObject(1)->getClass(), ECO_Giraffe);
    // A race without a race mode has no track objects.
    const Race plain;
    EXPECT_EQ(plain.getTrackObjectNum(), 0);
}

TEST_F(TrackObjectManagerTest, ObjectsRunInTheRaceFrameWithSixKarts) {
    // The giraffe leaves its start to the manager's reset of all objects.
    load({{{TOT_CANE, 0}, {TOT_GIRAFFE, 2}, {TOT_CARROUSEL, 4}}});
    ASSERT_EQ(manager().getTrackObjectNum(), 3);
    // -1: the giraffe is in no sub-space until the reset at the ready stage.
    EXPECT_EQ(manager().getTrackObject(1)->mSubSpaceIndex, -1);
    race->ready();
    // The reset at the ready stage filed the giraffe in its section's
    // sub-space (two sections a sub-space).
    EXPECT_EQ(manager().getTrackObject(1)->mSubSpaceIndex, 1);
    events().clear();
    for (int f = 0; f < 30; ++f) race->frame();
    std::map<std::string, int> count;
    for (const std::string& e : events()) ++count[e];
    // 30 frames give 30 updates to each enabled recorder.
    EXPECT_EQ(count["update 0"], 30);
    EXPECT_EQ(count["update 2"], 30);
    // The scene's lap notice and the race's drawing reach the objects.
    events().clear();
    manager().getTrackObject(2)->mIsVisible = True;
    race->mScene.NotifyRaceLapFinished(1);
    race->mRace.render();
    // The lap notice reaches both recorders; only object 2 is visible, so only it is drawn.
    EXPECT_EQ(events(), (std::vector<std::string>{"lap1 0", "lap1 2", "render 2"}));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(race->kart(k).mMoves, 30) << k;
    // A scripted kart stands where it was put until given a speed.
    race->placeKart(3, 7, 4.0, -1.5, 0);
    race->frame();
    const CarOnTrack* position = race->kart(3).getTrackPosition();
    EXPECT_EQ(position->mLane.mSection, ring.section(7));
    EXPECT_EQ(position->mLane.mForwardDistance, 4 * objkit::kOne);
    EXPECT_EQ(position->mLane.mSideDistance, -3 * objkit::kOne / 2);
    EXPECT_EQ(race->kart(3).mSubSpaceIndex, 3);
}

}  // namespace
