// The computer karts' stands in a race: a kart that stays within one unit
// of a spot while the race clock runs, before its own finish, stands there.
// Watched once a frame; the longest stand of the race is kept.
#pragma once
#include <string>
#include <vector>

class Race;

namespace racedrive {

// A stand is a fault once it lasts this many seconds of race clock.
constexpr double kLongestStand = 5.0;

struct Stand {
    double seconds = 0;  // race-clock seconds
    int kart = -1;       // the kart's index
    double x = 0;        // the spot
    double z = 0;
    double from = 0;  // the race clock when the kart got there
};

// The stand as a line for a failure message.
std::string describe(const Stand& stand);

class StandWatch {
public:
    // Forgets the race watched so far.
    void clear();
    // Each computer kart still racing: a move of a unit or more from its
    // spot makes a new spot; otherwise the race clock since it got there is
    // how long it has stood.
    void watch(const Race& race);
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

}  // namespace racedrive
