// The computer karts' stands and stays, from their positions and the race
// clock.
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace racedrive {

namespace {

constexpr double kStandRadius = 1.0;  // a kart within one unit of a spot stands there
constexpr double kStayStep = 0.095;   // a stay's positions are kept every 6 frames (0.0996 s)
constexpr double kSlack = 1e-7;       // rounding room of the circle tests, in units

using Point = StayWatch::Point;
using Circle = StayWatch::Circle;

bool inside(const Circle& c, const Point& p) { return std::hypot(p.x - c.x, p.z - c.z) <= c.r + kSlack; }

Circle around(const Point& a, const Point& b) {
    return {(a.x + b.x) / 2, (a.z + b.z) / 2, std::hypot(a.x - b.x, a.z - b.z) / 2};
}

// The circle through three points; for three on one line, the circle
// round the two furthest apart.
Circle around(const Point& a, const Point& b, const Point& c) {
    const double bx = b.x - a.x, bz = b.z - a.z, cx = c.x - a.x, cz = c.z - a.z;
    const double d = 2 * (bx * cz - bz * cx);
    if (std::abs(d) < 1e-12) {
        Circle widest = around(a, b);
        for (const Circle& other : {around(a, c), around(b, c)})
            if (other.r > widest.r) widest = other;
        return widest;
    }
    const double b2 = bx * bx + bz * bz, c2 = cx * cx + cz * cz;
    const double ux = (cz * b2 - bz * c2) / d, uz = (bx * c2 - cx * b2) / d;
    return {a.x + ux, a.z + uz, std::hypot(ux, uz)};
}

// The smallest circle round points[first..] (Welzl's incremental form, in
// a fixed shuffled order: expected linear time, whatever order the kart
// drove them in).
Circle smallestCircle(const std::deque<Point>& points, size_t first) {
    std::vector<const Point*> p;
    for (size_t i = first; i < points.size(); ++i) p.push_back(&points[i]);
    if (p.empty()) return {};
    std::shuffle(p.begin(), p.end(), std::minstd_rand(1));
    Circle c{p[0]->x, p[0]->z, 0};
    for (size_t i = 1; i < p.size(); ++i) {
        if (inside(c, *p[i])) continue;
        c = {p[i]->x, p[i]->z, 0};
        for (size_t j = 0; j < i; ++j) {
            if (inside(c, *p[j])) continue;
            c = around(*p[i], *p[j]);
            for (size_t k = 0; k < j; ++k)
                if (!inside(c, *p[k])) c = around(*p[i], *p[j], *p[k]);
        }
    }
    return c;
}

}  // namespace

std::string describe(const Stand& stand) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "computer kart " << stand.kart << " stood at (" << stand.x << ", "
        << stand.z << ") from race clock " << stand.from << " s for " << stand.seconds << " s";
    return out.str();
}

std::string describeStay(const Stand& stay) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "computer kart " << stay.kart << " stayed within " << kStayRadius
        << " units of (" << stay.x << ", " << stay.z << ") from race clock " << stay.from << " s for " << stay.seconds
        << " s";
    return out.str();
}

double raceClock(const Race& race) { return race.mRaceTime / 4096.0; }

std::vector<KartAt> racingComputerKarts(const Race& race) {
    std::vector<KartAt> karts;
    for (const Car* car : race.mCars) {
        const CarOnTrack* position = car->getTrackPosition();
        if (car->mType != Car::TYPE_CPU || car->mCarIndex < 0 || position == nullptr || position->mLane.mRaceEnded)
            continue;
        karts.push_back({car->mCarIndex, car->mPosition.x / 4096.0, car->mPosition.z / 4096.0});
    }
    return karts;
}

void StandWatch::clear() {
    mSpots.clear();
    mLongest = Stand();
}

void StandWatch::watch(const Race& race) {
    const double clock = raceClock(race);
    for (const KartAt& kart : racingComputerKarts(race)) follow(kart.kart, clock, kart.x, kart.z);
}

void StandWatch::follow(int kart, double clock, double x, double z) {
    if (kart < 0) return;
    const auto index = static_cast<size_t>(kart);
    if (index >= mSpots.size()) mSpots.resize(index + 1);
    Spot& spot = mSpots[index];
    if (!spot.set || std::hypot(x - spot.x, z - spot.z) >= kStandRadius) {
        spot = {true, x, z, clock};
        return;
    }
    if (clock - spot.since <= mLongest.seconds) return;
    mLongest = {clock - spot.since, kart, spot.x, spot.z, spot.since};
}

void StayWatch::clear() {
    mTrails.clear();
    mLongest = Stand();
}

void StayWatch::watch(const Race& race) {
    const double clock = raceClock(race);
    const std::vector<KartAt> racing = racingComputerKarts(race);
    for (size_t kart = 0; kart < mTrails.size(); ++kart)
        if (std::none_of(racing.begin(), racing.end(), [&](const KartAt& k) { return k.kart == int(kart); }))
            forget(int(kart));
    for (const KartAt& kart : racing) follow(kart.kart, clock, kart.x, kart.z);
}

void StayWatch::forget(int kart) {
    if (kart >= 0 && static_cast<size_t>(kart) < mTrails.size()) mTrails[static_cast<size_t>(kart)] = Trail();
}

void StayWatch::follow(int kart, double clock, double x, double z) {
    if (kart < 0 || clock < kStayFrom) return;
    const auto index = static_cast<size_t>(kart);
    if (index >= mTrails.size()) mTrails.resize(index + 1);
    Trail& trail = mTrails[index];
    if (!trail.points.empty() && clock < trail.points.back().t) trail = Trail();  // a clock gone back: a new race
    if (!trail.points.empty() && clock < trail.points.back().t + kStayStep) return;
    const Point p{clock, x, z};
    trail.points.push_back(p);
    if (trail.points.size() == 1) trail.circle = {x, z, 0};
    else if (!inside(trail.circle, p)) {
        trail.circle = smallestCircle(trail.points, 0);
        if (trail.circle.r > kStayRadius) shorten(trail);
    }
    const double seconds = clock - trail.points.front().t;
    if (seconds <= mLongest.seconds) return;
    mLongest = {seconds, kart, trail.circle.x, trail.circle.z, trail.points.front().t};
}

// Drops the oldest positions until the rest fit in a circle of the stay's
// radius (the last alone always does; a run that fits stays fitting when it
// loses its oldest, so the first one kept is found by halving).
void StayWatch::shorten(Trail& trail) {
    size_t failing = 0, fitting = trail.points.size() - 1;
    while (fitting - failing > 1) {
        const size_t middle = failing + (fitting - failing) / 2;
        if (smallestCircle(trail.points, middle).r > kStayRadius) failing = middle;
        else fitting = middle;
    }
    trail.points.erase(trail.points.begin(), trail.points.begin() + static_cast<std::ptrdiff_t>(fitting));
    trail.circle = smallestCircle(trail.points, 0);
}

}  // namespace racedrive
