// Entry of every test program: Google Test's own, plus a way to replay a
// shuffled order. QZK_TEST_SEED=<n> in the environment is taken as
// --gtest_random_seed=<n> (a seed on the command line still wins), and a run
// in shuffled order that fails ends with the line that replays its order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The seed is taken when the first run starts: a repeated run moves it on.
class ReplayHint : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& unit, int iteration) override {
        if (iteration == 0) seed = unit.random_seed();
    }
    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        if (unit.Passed() || !GTEST_FLAG_GET(shuffle)) return;
        std::printf("Replay this order with QZK_TEST_SEED=%d (or --gtest_shuffle --gtest_random_seed=%d)\n", seed,
                    seed);
        std::fflush(stdout);
    }
    int seed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const char* seed = std::getenv("QZK_TEST_SEED");
    if (seed != nullptr && *seed != '\0') GTEST_FLAG_SET(random_seed, std::atoi(seed));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ReplayHint);
    return RUN_ALL_TESTS();
}
