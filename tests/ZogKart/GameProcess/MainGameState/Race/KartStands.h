// The computer karts' stands and stays in a race. A kart that stays within
// one unit of a spot while the race clock runs, before its own finish,
// stands there; one whose every position over a stretch of race clock lies
// within 15 units of one spot (any point: the centre of the smallest circle
// round them) stays there, however it moves inside that circle: a kart
// thrown back and driving in again and again never stands, but stays.
// Watched once a frame; the longest stand and stay of the race are kept.
#pragma once
#include <deque>
#include <string>
#include <vector>

class Race;

namespace racedrive {

// A stand is a fault once it lasts this many seconds of race clock.
constexpr double kLongestStand = 5.0;
// A stay is a fault once it lasts this many seconds of race clock, within
// this many units of its spot, counted from this race clock on (the start's
// crowd on the grid is no stay).
constexpr double kLongestStay = 10.0;
constexpr double kStayRadius = 15.0;
constexpr double kStayFrom = 1.0;

struct Stand {
    double seconds = 0;  // race-clock seconds
    int kart = -1;       // the kart's index
    double x = 0;        // the spot
    double z = 0;
    double from = 0;  // the race clock when the kart got there
};

// The stand, or the stay, as a line for a failure message.
std::string describe(const Stand& stand);
std::string describeStay(const Stand& stay);

// The computer karts still racing (before their finish) in the race, each
// with its index and its position in units.
struct KartAt {
    int kart;
    double x;
    double z;
};
std::vector<KartAt> racingComputerKarts(const Race& race);

// The race clock in seconds.
double raceClock(const Race& race);

class StandWatch {
public:
    // Forgets the race watched so far.
    void clear();
    // Each computer kart still racing.
    void watch(const Race& race);
    // One kart's position at the race clock: a move of a unit or more from
    // its spot makes a new spot; otherwise the race clock since it got there
    // is how long it has stood.
    void follow(int kart, double clock, double x, double z);
    const Stand& longest() const { return mLongest; }

private:
    struct Spot {
        bool set = false;
        double x = 0;
        double z = 0;
        double since = 0;
    };
    std::vector<Spot> mSpots;  // by kart index
    Stand mLongest;
};

class StayWatch {
public:
    // Forgets the race watched so far.
    void clear();
    // Each computer kart still racing; a kart that has finished (or is not
    // in the race) is forgotten.
    void watch(const Race& race);
    // One kart's position at the race clock, from kStayFrom on. Positions
    // are kept a tenth of a second apart: the kart's stay is the longest run
    // of them up to this one that fits in a circle of kStayRadius.
    void follow(int kart, double clock, double x, double z);
    // The kart's positions so far are no part of a stay any more.
    void forget(int kart);
    const Stand& longest() const { return mLongest; }

    struct Point {
        double t, x, z;
    };
    struct Circle {
        double x = 0, z = 0, r = 0;
    };

private:
    // A kart's positions since its current stay began.
    struct Trail {
        std::deque<Point> points;  // the current stay's positions, oldest first
        Circle circle;             // the smallest circle round them
    };
    void shorten(Trail& trail);
    std::vector<Trail> mTrails;  // by kart index
    Stand mLongest;
};

}  // namespace racedrive
