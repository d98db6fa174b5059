// Race test kit: the test kart and its factory.
#include "tests/RacingEngine/Race/RaceKit.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstddef>

#include "RacingEngine/Display/CarPart/CarRenderInfo.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace racekit {

namespace {

// Shared by the factory and makeTestKart: the constructor fills it, and each kart made reads the
// next entry.
std::vector<double> gSpeeds;
// The count of karts made since the factory was built. It picks the speed for the next kart.
std::size_t gMade = 0;

// The nth call after construction takes the nth speed. Calls beyond the list get 0.0, so those
// karts never move.
Car* makeTestKart() {
    const double speed = gMade < gSpeeds.size() ? gSpeeds[gMade] : 0.0;
    ++gMade;
    return new TestKart(speed);
}

// 20.12 to GL's 16.16.
GLfixed glx(fx32 v) { return static_cast<GLfixed>(static_cast<uint32_t>(v) << 4); }

// The kart's frame as a GL matrix: side, up and forward axes, then the place.
void multiplyPose(const Vector3Fx& position, const Vector3Fx& forward, const Vector3Fx& up) {
    // The side axis is up x forward, completing the frame from the two lane vectors.
    const Vector3Fx side = up.crossProduct(forward);
    // Column-major as GL expects: columns side, up, forward, then position. The last element, 1 <<
    // 16, is 1.0 in 16.16.
    const GLfixed m[16] = {
        glx(side.x),    glx(side.y),    glx(side.z),    0, glx(up.x),       glx(up.y),       glx(up.z),       0,
        glx(forward.x), glx(forward.y), glx(forward.z), 0, glx(position.x), glx(position.y), glx(position.z), 1 << 16};
    glMultMatrixx(m);
}

}  // namespace

void TestKart::updatePosition(fx32 dt) {
    CarOnTrack* position = getTrackPosition();
    // (The behaviour's frame of no time at the ready stage is no move.)
    if (position != nullptr && position->mLane.mSection != nullptr && dt != 0) {
        // A reversed race is driven against the lanes' direction.
        const bool reversed =
            GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
        // mSpeed is units per second and dt is 20.12 seconds, so the product is 20.12 units. At
        // 20.0 a second and dt 68 (4096 / 60), the kart moves 1360, about 0.33.
        const fx32 forward = static_cast<fx32>(std::lround(mSpeed * dt)) * (reversed ? -1 : 1);
        position->updateCarOnTrack(Vector3Fx(0, forward, 0), True);
        mBehavior.mPosition = position->mLane.mGroundPosition;
        mBehavior.mCarDir = reversed ? -position->mLane.mLaneDirection : position->mLane.mLaneDirection;
        mBehavior.mCarUp = position->mLane.mGroundNormal;
        // Counts only frames that moved the kart. A missing lane section or a zero dt leaves
        // mMoves unchanged, though the base update still runs.
        ++mMoves;
    }
    Car::updatePosition(dt);
}

void TestKart::render() {
    const CarRenderInfo* look = mRenderer.mInfo;
    // Returning before the push keeps the matrix stack untouched when there is no look.
    if (look == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    multiplyPose(mBehavior.mPosition, mBehavior.mCarDir, mBehavior.mCarUp);
    for (int k = 0; k < look->getNumCarBodyDisplayList(); ++k) {
        const VecFx32 at = look->getPositionInCarBody(k);
        // Each body list gets its own push and pop, so one part's offset never carries into the
        // next.
        glPushMatrix();
        glTranslatex(glx(at.x), glx(at.y), glx(at.z));
        look->getCarBodyDisplayList(k)->execute();
        glPopMatrix();
    }
    glPopMatrix();
}

// Saves the factory in place before replacing it and resets the count, so the first kart made
// takes speeds[0]. The speed list and count are shared globals, so a second factory built while
// this one is alive replaces them.
TestKartFactory::TestKartFactory(std::vector<double> speeds) : mSaved(Race::sCarFactory) {
    gSpeeds = std::move(speeds);
    gMade = 0;
    Race::sCarFactory = &makeTestKart;
}

TestKartFactory::~TestKartFactory() {
    Race::sCarFactory = mSaved;
    gSpeeds.clear();
}

// dynamic_cast gives null both for karts of other kinds and for a null car.
TestKart* testKart(Car* car) { return dynamic_cast<TestKart*>(car); }

}  // namespace racekit
