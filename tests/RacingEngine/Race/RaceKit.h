// Race test kit: karts for race tests and benchmarks that drive without a
// behaviour. A test kart follows its lane at a set speed (units per
// second; against the lane in a reversed race), counting laps through its lane locator, its pose kept on the
// lane; it draws the body in use of its look, plain, at that pose. The
// kit's factory makes them for Race::loadCars, the n-th kart made taking
// the n-th speed. Free of any test framework, so benchmarks can compile it
// directly.
#pragma once
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"

namespace racekit {

class TestKart : public Car {
public:
    explicit TestKart(double speed) : mSpeed(speed) {}
    // Moves the kart forward along its lane and puts its pose (position,
    // heading, up) on the lane's ground, then files it in the sub-space of
    // its new section.
    void updatePosition(fx32 dt) override;
    // The display lists of the body in use, each at its place in the body,
    // under the kart's pose; nothing without a look. Leaves the model-view
    // matrix as it found it.
    void render() override;

    double mSpeed;
    int mMoves = 0;
};

// While alive, Race::loadCars makes test karts with these speeds in
// creation order (0 for karts beyond the list); the previous factory
// comes back at destruction.
class TestKartFactory {
public:
    explicit TestKartFactory(std::vector<double> speeds);
    ~TestKartFactory();
    TestKartFactory(const TestKartFactory&) = delete;
    TestKartFactory& operator=(const TestKartFactory&) = delete;

private:
    Race::CarFactory mSaved;
};

// The test kart of race, or null when the kart is of another kind.
TestKart* testKart(Car* car);

}  // namespace racekit
