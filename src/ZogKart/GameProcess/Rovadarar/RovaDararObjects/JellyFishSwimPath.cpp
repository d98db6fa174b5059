// The swim paths: the three point tables, their curves both ways and the
// random choice of the next one.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishSwimPath.h"

#include <iterator>

#include "General/Geometry/RealTimeCurveMovement.h"
#include "General/Math/Math3DRandom.h"

namespace {

// These are the defaults each new swim path starts with, until SetDelayTime or SetSpeed replaces
// them.
const Fixed DELAYTIME = Fixed::fromRaw(2048);  // 0.5 s
const Fixed SPEED = Fixed(120);
// Every path point's y is moved by this when the curve is built.
constexpr int PATH1OFFSET = -10;

// Each row is an x, y pair in the order the forwards curve visits them; the tables hold 16, 16 and
// 18 points, and each runs from x -80 to x 400.
constexpr int PATH1POINT[][2] = {{-80, 240}, {-60, 230}, {0, 217},   {21, 191},  {64, 173},  {93, 175},
                                 {120, 189}, {138, 213}, {165, 220}, {194, 208}, {216, 182}, {230, 176},
                                 {259, 177}, {320, 215}, {360, 220}, {400, 240}};
constexpr int PATH2POINT[][2] = {{-80, 80},  {-60, 100}, {0, 123},   {31, 132},  {54, 146},  {66, 173},
                                 {89, 201},  {108, 213}, {139, 216}, {181, 206}, {219, 215}, {253, 218},
                                 {290, 193}, {320, 181}, {360, 160}, {400, 140}};
constexpr int PATH3POINT[][2] = {{-80, 260}, {-60, 240}, {0, 229},   {31, 219},  {56, 201},  {82, 188},
                                 {102, 178}, {135, 179}, {169, 200}, {193, 214}, {209, 217}, {245, 198},
                                 {260, 149}, {275, 120}, {296, 108}, {320, 100}, {360, 90},  {400, 60}};

// Point k of any of the three tables, with its y moved by PATH1OFFSET; for example {-80, 240}
// becomes (-80, 230).
Math3D::vec2 pathPoint(const int (*points)[2], int k) {
    return Math3D::vec2(Fixed(points[k][0]), Fixed(points[k][1] + PATH1OFFSET));
}

}  // namespace

// Init builds all six curves; mCurrent 0 is path 1 forwards, which is not set up until Start.
JellyFishSwimPath::JellyFishSwimPath() : mDelay(DELAYTIME), mSpeed(SPEED) { Init(); }

JellyFishSwimPath::~JellyFishSwimPath() {
    for (RealTimeCurveMovement*& curve : mCurves) {
        delete curve;
        curve = nullptr;
    }
}

// Rebuilding deletes each old curve and puts a new one in its place, so no curve pointer stays
// null after this.
void JellyFishSwimPath::Init() {
    InitPath1();
    InitPath2();
    InitPath3();
    mAppearCount = 1;
}

// Path 1 fills entries 0 and 3, path 2 fills 1 and 4, and path 3 fills 2 and 5, so indices 0 to 2
// are forwards and 3 to 5 are the same paths backwards. On the first build the entries are still
// null, which delete accepts.
void JellyFishSwimPath::initPath(int n, const int (*points)[2], int count) {
    RealTimeCurveMovement* forwards = new RealTimeCurveMovement(RealTimeCurveMovement::kPolyline);
    RealTimeCurveMovement* backwards = new RealTimeCurveMovement(RealTimeCurveMovement::kPolyline);
    for (int k = 0; k < count; ++k) {
        forwards->add_data(pathPoint(points, k));
        backwards->add_data(pathPoint(points, count - 1 - k));
    }
    delete mCurves[n - 1];
    delete mCurves[n + 2];
    mCurves[n - 1] = forwards;
    mCurves[n + 2] = backwards;
}

void JellyFishSwimPath::InitPath1() { initPath(1, PATH1POINT, static_cast<int>(std::size(PATH1POINT))); }
void JellyFishSwimPath::InitPath2() { initPath(2, PATH2POINT, static_cast<int>(std::size(PATH2POINT))); }
void JellyFishSwimPath::InitPath3() { initPath(3, PATH3POINT, static_cast<int>(std::size(PATH3POINT))); }

// The curve is set up again on every start with the stored speed, so a new speed takes effect
// here. The start delay is set only when the curve has two points or more.
void JellyFishSwimPath::Start(Fixed) {
    RealTimeCurveMovement* curve = mCurves[mCurrent];
    curve->init(RealTimeCurveMovement::kCatmullRom, mSpeed);
    if (curve->points.size() >= 2) curve->startTime = mDelay;
}

// The draw covers indices 0 to kCurveCount - 1; the appear count goes up only after the new curve
// has started.
void JellyFishSwimPath::ChangeToNextPath() {
    mCurrent = Math3D::Random_Int(0, kCurveCount - 1);
    Start(Fixed(0));
    ++mAppearCount;
}

Math3D::vec2 JellyFishSwimPath::GetPos(Fixed t) const { return mCurves[mCurrent]->get_pos_value(t, nullptr, nullptr); }

// For example, the default 0.5 s delay plus a curve that lasts 3 s gives 3.5 s.
Fixed JellyFishSwimPath::GetTotalFinishTime() const {
    const RealTimeCurveMovement* curve = mCurves[mCurrent];
    return curve->startTime + curve->totalTime;
}
