// No computer kart stands or stays caught in the developer's two quick races
// on track 9 (data/sample/track9-race-again-script.txt: the player idle, the
// race raced again from its race-end options): the host recorder
// (tests/General/Caspore/HostRecorder.h) plays the script's 18,700 frames in
// the host's loop on a copy of the sample title holding the developer
// marker, and a watch beside the script follows every computer kart of each
// race: no stand of 5 s within one unit of a spot, no stay of 10 s within
// 15 units of one spot (KartStands.h), in either race. (Here a computer kart
// was thrown back by the train standing at the end of section 0 again and
// again for 37 s of the second race.)
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "tests/General/Caspore/HostRecorder.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"

namespace {

constexpr long kFrames = 18700;

// Watches the races the script plays, a race at a time (race again starts
// the race clock anew), adding no input.
class RaceWatch : public HostFrameInput {
public:
    bool eventsBefore(long, std::vector<ScriptEvent>&) override {
        const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
        if (race == nullptr) return true;
        const double clock = racedrive::raceClock(*race);
        if (mRaces.empty() || clock < mClock) {
            mRaces.emplace_back();
            mStands.clear();
            mStays.clear();
        }
        mClock = clock;
        mStands.watch(*race);
        mStays.watch(*race);
        mRaces.back() = {mStands.longest(), mStays.longest(), clock};
        return true;
    }
    // A line a race: its clock, then the longest stand and the longest stay
    // (seconds, kart, x, z, from).
    std::string report() const {
        std::ostringstream out;
        for (const Watched& r : mRaces) {
            out << r.clock;
            for (const racedrive::Stand& s : {r.stand, r.stay})
                out << ' ' << s.seconds << ' ' << s.kart << ' ' << s.x << ' ' << s.z << ' ' << s.from;
            out << '\n';
        }
        return out.str();
    }

    struct Watched {
        racedrive::Stand stand, stay;
        double clock = 0;
    };
    static std::vector<Watched> parse(const std::string& text) {
        std::vector<Watched> races;
        std::istringstream in(text);
        Watched r;
        while (in >> r.clock >> r.stand.seconds >> r.stand.kart >> r.stand.x >> r.stand.z >> r.stand.from >>
               r.stay.seconds >> r.stay.kart >> r.stay.x >> r.stay.z >> r.stay.from)
            races.push_back(r);
        return races;
    }

private:
    racedrive::StandWatch mStands;
    racedrive::StayWatch mStays;
    std::vector<Watched> mRaces;
    double mClock = 0;
};

TEST(RaceAgainWatch, NoComputerKartStandsOrStaysInEitherRaceOnTrackNine) {
    qzk_test::TempFolder folder;
    const std::string title = folder.file("title");
    std::error_code ec;
    std::filesystem::copy(qzk_test::sampleTitleDir(), title, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "cannot copy the sample title: " << ec.message();
    ASSERT_TRUE(qzk_test::writeFile(title + "/tremlis", ""));
    HostOptions options;
    options.titleDir = title;
    options.profileDir = folder.file("profiles");
    options.inputScript = qzk_test::sourceDir() + "/data/sample/track9-race-again-script.txt";
    options.frames = kFrames;
    RaceWatch watch;
    const hostrec::Recording r =
        hostrec::record(options, watch, folder.file("run"), [&watch] { return watch.report(); });
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"}) EXPECT_EQ(r.output.find(bad), std::string::npos);
    const std::vector<RaceWatch::Watched> races = RaceWatch::parse(r.report);
    // The first race ran to its end (over a minute of race clock), the
    // second well into its own.
    ASSERT_EQ(races.size(), 2u) << r.report;
    for (size_t i = 0; i < races.size(); ++i) {
        EXPECT_GT(races[i].clock, 60.0) << "race " << i;
        EXPECT_LT(races[i].stand.seconds, racedrive::kLongestStand)
            << "race " << i << ": " << racedrive::describe(races[i].stand);
        EXPECT_LT(races[i].stay.seconds, racedrive::kLongestStay)
            << "race " << i << ": " << racedrive::describeStay(races[i].stay);
    }
}

}  // namespace
