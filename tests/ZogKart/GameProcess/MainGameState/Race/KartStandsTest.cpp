// The stand and stay watches on made-up paths of one kart, fed a position a
// frame (60 a second of race clock): a kart that drives on neither stands
// nor stays; one that stands still does both; one thrown back and driving
// in again, to and fro about one spot or round a small circle, never
// stands but stays for as long as it does it; a slow drift stays as long as
// it takes to cross the stay's circle. The expected seconds follow from
// each path's own numbers (the length of the loop, the time to cross 30
// units at the drift's speed), within a frame and the stay's tenth-second
// sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"

namespace {

using racedrive::kLongestStand;
using racedrive::kLongestStay;

struct Pos {
    double x, z;
};

struct KartPath {
    std::string name;
    double seconds;                 // the race clock the path runs
    std::function<Pos(double)> at;  // the kart's position at a race clock
    double standLow, standHigh;     // the longest stand lies in [low, high]
    double stayLow, stayHigh;       // and the longest stay
};

constexpr double kFrame = 1.0 / 60;
constexpr double kMargin = 0.12;  // a frame and the stay's sampling step

// A triangle wave of the given span and period: back along x by span, then
// in again, from 0.
double toAndFro(double t, double span, double back, double period) {
    const double u = std::fmod(t, period);
    return u < back ? -span * u / back : -span + span * (u - back) / (period - back);
}

// Thrown back 12 units in 0.8 s (at 15 a second) and driving in again in
// 1.4 s, as the train's throw does it.
Pos thrownBack(double t) { return {40 + toAndFro(t, 12, 0.8, 2.2), -7}; }

std::vector<KartPath> paths() {
    return {
        // 20 units a second along a straight: a unit (the stand's) passes in
        // 0.05 s, 30 units (the stay circle's width) in 1.5 s.
        {"DrivingOnStraight", 60,
         [](double t) {
             return Pos{20 * t, 0};
         },
         0, 0.05, 1.5 - kMargin, 1.5 + kMargin},
        // Laps of a ring of radius 40 at 20 a second: a chord of 30 is an
        // arc of 2 asin(15/40) radians.
        {"DrivingOnRing", 60,
         [](double t) {
             return Pos{40 * std::cos(t / 2), 40 * std::sin(t / 2)};
         },
         0, 0.05, 40 * 2 * std::asin(15.0 / 40) / 20 - kMargin, 40 * 2 * std::asin(15.0 / 40) / 20 + kMargin},
        // Standing still from the start for 8 s: a stand of 8 s, a stay from
        // the first second on.
        {"StandingStill", 8,
         [](double) {
             return Pos{3, 4};
         },
         8 - kMargin, 8, 7 - kMargin, 7},
        // The train's loop for 40 s: it never stands (the longest, at a spot
        // a unit from the end it is thrown to: a unit out at 15 a second and
        // two back at 12/1.4, 0.3 s) but stays from the first second to the
        // end.
        {"ThrownBack12Units", 40, thrownBack, 0, 1 / 15.0 + 2 * 1.4 / 12 + kFrame, 39 - kMargin, 39},
        // Driving on into the loop at 20 a second, 30 s of it, driving on:
        // the stay is the loop and the 30 units of road round it (the loop's
        // 12 and 18 more) driven in and out, 1.5 s at 20 a second.
        {"DrivingIntoTheLoopAndOn", 50,
         [](double t) {
             if (t < 5) return Pos{40 - 20 * (5 - t), -7};
             if (t < 35) return thrownBack(t - 5);
             return Pos{40 + 20 * (t - 35), -7};
         },
         0, 1 / 15.0 + 2 * 1.4 / 12 + kFrame, 31.5 - kMargin, 31.5 + kMargin},
        // To and fro 12 units each side of a spot: its ends 24 apart, each
        // further than 15 from the other, still within 12 of the middle.
        {"ToAndFro24UnitsAboutASpot", 40,
         [](double t) {
             return Pos{12 + toAndFro(t, 24, 1.2, 2.8), 0};
         },
         0, 0.2, 39 - kMargin, 39},
        // Round a circle of radius 14 at 10 a second: every two points within
        // 28, all within 14 of its centre.
        {"CirclingRadius14", 40,
         [](double t) {
             return Pos{14 * std::cos(t * 10 / 14), 14 * std::sin(t * 10 / 14)};
         },
         0, 0.1, 39 - kMargin, 39},
        // Round a circle of radius 16: no one spot is within 15 of it all;
        // the longest stretch that fits is the arc under a chord of 30.
        {"CirclingRadius16", 40,
         [](double t) {
             return Pos{16 * std::cos(t * 10 / 16), 16 * std::sin(t * 10 / 16)};
         },
         0, 0.1, 16 * 2 * std::asin(15.0 / 16) / 10 - kMargin, 16 * 2 * std::asin(15.0 / 16) / 10 + kMargin},
        // A drift at 1 a second: a unit takes a second (the stand's spot
        // moves on), 30 units take 30 s.
        {"DriftingOneUnitASecond", 60,
         [](double t) {
             return Pos{t, 0};
         },
         1 - kMargin, 1, 30 - kMargin, 30 + kMargin},
        // A drift at 4 a second along a diagonal: 30 units in 7.5 s.
        {"DriftingFourUnitsASecond", 60,
         [](double t) {
             return Pos{4 * t * std::cos(std::numbers::pi / 4), 4 * t * std::sin(std::numbers::pi / 4)};
         },
         0.25 - kMargin, 0.25, 7.5 - kMargin, 7.5 + kMargin},
    };
}

class KartPaths : public testing::TestWithParam<KartPath> {};

TEST_P(KartPaths, StandAndStayLastAsLongAsThePathHoldsTheKart) {
    const KartPath& path = GetParam();
    racedrive::StandWatch stands;
    racedrive::StayWatch stays;
    const int frames = static_cast<int>(std::lround(path.seconds / kFrame));
    for (int f = 0; f <= frames; ++f) {
        const double t = f * kFrame;
        const Pos p = path.at(t);
        stands.follow(4, t, p.x, p.z);
        stays.follow(4, t, p.x, p.z);
    }
    EXPECT_GE(stands.longest().seconds, path.standLow) << racedrive::describe(stands.longest());
    EXPECT_LE(stands.longest().seconds, path.standHigh + 1e-9) << racedrive::describe(stands.longest());
    EXPECT_GE(stays.longest().seconds, path.stayLow) << racedrive::describeStay(stays.longest());
    EXPECT_LE(stays.longest().seconds, path.stayHigh + 1e-9) << racedrive::describeStay(stays.longest());
    if (stays.longest().seconds > 0) EXPECT_EQ(stays.longest().kart, 4);
}

INSTANTIATE_TEST_SUITE_P(Paths, KartPaths, testing::ValuesIn(paths()),
                         [](const testing::TestParamInfo<KartPath>& info) { return info.param.name; });

// The loops the checks exist for are faults by their numbers: the thrown
// kart of 40 s stays too long and does not stand; driving on passes both.
TEST(KartStays, TheThrownKartFailsTheStayCheckAndDrivingOnPassesIt) {
    racedrive::StandWatch stands;
    racedrive::StayWatch stays, driving;
    for (int f = 0; f <= 40 * 60; ++f) {
        const double t = f * kFrame;
        const Pos p = thrownBack(t);
        stands.follow(1, t, p.x, p.z);
        stays.follow(1, t, p.x, p.z);
        driving.follow(2, t, 20 * t, 0);
    }
    EXPECT_LT(stands.longest().seconds, kLongestStand);
    EXPECT_GE(stays.longest().seconds, kLongestStay);
    EXPECT_LT(driving.longest().seconds, kLongestStay);
    // The spot is the middle of the loop: (34, -7).
    EXPECT_NEAR(stays.longest().x, 34, 0.2);
    EXPECT_NEAR(stays.longest().z, -7, 1e-6);
    EXPECT_NEAR(stays.longest().from, 1, kMargin);
}

// The first second of race clock is no stay (the grid's crowd), and a kart
// forgotten (at its finish) starts again: two stays of 10 s, none of 20.
TEST(KartStays, TheFirstSecondAndAForgottenStayDoNotCount) {
    racedrive::StayWatch grid;
    for (int f = 0; f <= 10 * 60; ++f) grid.follow(0, f * kFrame, 1, 1);
    EXPECT_NEAR(grid.longest().seconds, 9, kMargin);
    EXPECT_NEAR(grid.longest().from, 1, kMargin);

    racedrive::StayWatch finished;
    for (int f = 0; f <= 20 * 60; ++f) {
        const double t = 2 + f * kFrame;
        if (f == 10 * 60) finished.forget(3);
        finished.follow(3, t, 5, 5);
    }
    EXPECT_NEAR(finished.longest().seconds, 10, kMargin);
    EXPECT_LT(finished.longest().seconds, 10 + kMargin);
}

// Several karts: each one's stay is its own; another kart's loop at the
// same place does not lengthen it.
TEST(KartStays, EachKartStaysOnItsOwn) {
    racedrive::StayWatch stays;
    for (int f = 0; f <= 30 * 60; ++f) {
        const double t = f * kFrame;
        const Pos p = thrownBack(t);
        if (t < 12) stays.follow(2, t, p.x, p.z);
        else stays.follow(2, t, 20 * (t - 12) + 40, -7);
        if (t >= 10) stays.follow(5, t, p.x, p.z);
    }
    EXPECT_EQ(stays.longest().kart, 5);
    EXPECT_NEAR(stays.longest().seconds, 20, kMargin);
}

}  // namespace
