// The sample title's first track: its resource tree source compiled with
// the tools and its placed objects made on a ring of the sample's eight
// sections; every kind of barrier is there once and each is kept.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingCylinder.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_BoundingVolume.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_OneWayLine.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_SoundPlayer.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

TEST(SampleBarrierTest, TheSampleTrackHoldsEachBarrierOnce) {
    std::ifstream in(qzk_test::sourceDir() + "/data/sample/main/tree.xml");
    ASSERT_TRUE(in.good());
    std::stringstream source;
    source << in.rdbuf();
    qzk_test::TempFolder folder;
    objkit::Ring ring(8);
    auto race = std::make_unique<objkit::RingRace>(ring);
    const auto run = [](const std::string& tool, const std::string& args) {
        return qzk_test::runTool(tool, args) == 0;
    };
    qzk_test::Services life;
    ASSERT_TRUE(objkit::mountTree(life, folder.path(), source.str(), run));
    const std::string out = qzk_test::captureStdout([&] { race->loadObjects(0); });
    // No placement is refused (the figures of the animals need the engine
    // files, which this tree alone lacks).
    EXPECT_EQ(out.find("placement refused"), std::string::npos) << out;
    EXPECT_EQ(out.find("refused by its placement"), std::string::npos) << out;
    std::map<int, int> kinds;
    TrackObjectManager& objects = race->objects();
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) ++kinds[objects.getTrackObject(i)->getClass()];
    for (ECollideObjectType kind : {ECO_BoundingVolume, ECO_BoundingCylinder, ECO_OneWayLine, ECO_SoundPlayer,
                                    ECO_HippoBelly, ECO_Ramp, ECO_Trigger})
        EXPECT_EQ(kinds[kind], 1) << kind;
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* o = objects.getTrackObject(i);
        if (o->getClass() == ECO_SoundPlayer) EXPECT_EQ(static_cast<VOR_SoundPlayer*>(o)->mCueName, "imp_metal");
        if (o->getClass() == ECO_BoundingVolume)
            EXPECT_EQ(static_cast<VOR_BoundingVolume*>(o)->mPolygon.getVertexCount(), 5u);
        if (o->getClass() == ECO_OneWayLine) EXPECT_NEAR(static_cast<VOR_OneWayLine*>(o)->mLength, 3 * 4096, 2);
        // Filed in the sub-space of its section (the ring has two sections
        // to a sub-space), not in the sub-space numbered like the section.
        if (o->getClass() == ECO_Ramp)
            EXPECT_EQ(o->mSubSpaceIndex, gTrackInfo->getTrackSection(o->getTrackSectionIndex())->mSubSpaceIndex);
    }
    race.reset();
}

}  // namespace
