// Fixture of the barrier tests (outlines, posts, one-way lines, sound
// markers): trees built with the tools and loaded on the scenario kit's
// ring, and karts posed by hand: a world point put on the road of a
// section, the step that led there, the body direction and the footprint.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace barrier {

using objkit::kOne;
using objkit::Placed;

// A point or direction on the ground in units (world x, z).
struct P2 {
    double x = 0, z = 0;
    P2 operator+(const P2& o) const { return {x + o.x, z + o.z}; }
    P2 operator-(const P2& o) const { return {x - o.x, z - o.z}; }
    P2 operator*(double s) const { return {x * s, z * s}; }
    double dot(const P2& o) const { return x * o.x + z * o.z; }
    double length() const { return std::sqrt(dot(*this)); }
    P2 unit() const { return *this * (1.0 / length()); }
    // A quarter turn towards the left of the direction (x, z) -> (-z, x).
    P2 left() const { return {-z, x}; }
};

inline fx32 fx(double v) { return static_cast<fx32>(std::lround(v * kOne)); }
inline double units(fx32 v) { return static_cast<double>(v) / kOne; }
inline P2 flat(const Vector3Fx& v) { return {units(v.x), units(v.z)}; }

// A chain of points of the given sections at (side, forward) pairs.
inline std::string chainXml(const std::vector<int>& sections, const std::vector<P2>& sideForward) {
    std::vector<std::string> ids, side, forward, height;
    for (size_t i = 0; i < sections.size(); ++i) {
        ids.push_back(std::to_string(sections[i]));
        side.push_back(std::to_string(sideForward[i].x));
        forward.push_back(std::to_string(sideForward[i].z));
        height.push_back("0");
    }
    return objkit::arrayXml("sectionid", "int32", ids) + objkit::arrayXml("sidedistance", "fx32", side) +
           objkit::arrayXml("forwarddistance", "fx32", forward) + objkit::arrayXml("height", "fx32", height);
}

class BarrierTest : public ::testing::Test {
protected:
    void TearDown() override {
        race.reset();
        life.stopAll();
    }
    // Loads the entries as track 0 of a tree built with the tools; the output.
    std::string load(const std::vector<Placed>& entries) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        std::string out = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({entries})), run);
        });
        EXPECT_TRUE(mounted);
        if (!mounted) return out;
        return out + qzk_test::captureStdout([&] { race->loadObjects(0); });
    }
    template <class T>
    T& object(int i = 0) {
        return *static_cast<T*>(race->objects().getTrackObject(i));
    }
    int count() { return race->objects().getTrackObjectNum(); }
    Vector3Fx ground(int section, double side, double forward) const {
        Vector3Fx p;
        ring.section(section)->computeGroundPosition(fx(side), fx(forward), p);
        return p;
    }
    // Kart k standing at `at` (put on the road of section), having come by
    // step, facing `facing`, with a footprint reaching `reach` ahead and
    // behind and radius `radius`.
    Car& pose(int k, int section, P2 at, P2 step, P2 facing, double reach = 1.0, double radius = 0.8) {
        race->placeKart(k, section, 5.0, 0.0, 0.0);
        racekit::TestKart& kart = race->kart(k);
        CarOnTrack* t = kart.getTrackPosition();
        Vector3Fx p(fx(at.x), 0, fx(at.z));
        t->mLane.calculate2DPositionOnTrack(p, ring.section(section));
        t->mCapsule.init(fx(reach), fx(reach), fx(radius), False);
        t->mLastCapsule = t->mCapsule;
        const Vector3Fx cur = t->mLane.mGroundPosition;
        kart.mBehavior.mPosition = cur;
        kart.mBehavior.mPrevPosition = Vector3Fx(cur.x - fx(step.x), cur.y, cur.z - fx(step.z));
        kart.mPosition = cur;
        const P2 f = facing.unit();
        kart.mBodyFrame.m[2][0] = fx(f.x);
        kart.mBodyFrame.m[2][1] = 0;
        kart.mBodyFrame.m[2][2] = fx(f.z);
        kart.mBehavior.mCarDir = Vector3Fx(fx(f.x), 0, fx(f.z));
        kart.mBehavior.mSpeed = 0;
        kart.mBehavior.mSlideSpeed = 0;
        return kart;
    }
    // Reports a hit to its receiver as the collision processor does.
    static void react(const CollideResult& r) {
        CollideInfo info;
        info.mCollideObject = r.mOther;
        info.mData = r.mData;
        info.mDataSize = r.mDataSize;
        r.mReceiver->onCollide(info);
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
};

}  // namespace barrier
