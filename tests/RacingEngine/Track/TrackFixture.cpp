// Tracks for the track tests.
#include "TrackFixture.h"

#include <gtest/gtest.h>

#include "tests/Support/TestSupport.h"

namespace trk {

Images runGenerator(const std::string& args) {
    qzk_test::TempFolder folder;
    std::string c = folder.file("track.col"), g = folder.file("track.gfx");
    // Both output paths follow the options. Each path is shell-quoted so that a temporary folder
    // containing spaces stays one argument.
    int status = qzk_test::runTool("qzk_trackgen", args + " " + qzk_test::shellQuote(c) + " " + qzk_test::shellQuote(g));
    // EXPECT rather than ASSERT: a failed run is reported with its options, and both files are
    // still read.
    EXPECT_EQ(status, 0) << args;
    std::vector<unsigned char> cb = qzk_test::readBytes(c), gb = qzk_test::readBytes(g);
    return Images{Bytes(cb.begin(), cb.end()), Bytes(gb.begin(), gb.end())};
}

Images generate(const trackgen::Options& options) {
    trackgen::Images images = trackgen::build(options);
    return Images{Bytes(images.collision.begin(), images.collision.end()),
                  Bytes(images.graphics.begin(), images.graphics.end())};
}

LoadedTrack::LoadedTrack(Images images) {
    // gTrackInfo is set even when prepare refuses the images, so callers check loaded first.
    loaded = info.prepare(std::move(images.collision), std::move(images.graphics));
    EXPECT_TRUE(loaded) << info.getLoadError();
    gTrackInfo = &info;
}

LoadedTrack::~LoadedTrack() {
    // The pointer is cleared only while it still points here, so a LoadedTrack published later is
    // not unset.
    if (gTrackInfo == &info) gTrackInfo = nullptr;
}

RaceDirection::RaceDirection(bool reversed) {
    life_.gameLogicData();
    set(reversed);
}

}  // namespace trk
