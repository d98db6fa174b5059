// The sample title's engine archive with the three animation banks, so
// figures load from "driveranimations". A test deletes what it made from
// the banks before TearDown.
#pragma once
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"

namespace figfix {

class SampleTitleFigureTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        services.figureBanks();
    }
};

}  // namespace figfix
