// The bonus round's path jellyfish: the six curves from the three point
// tables, positions along them against a double-precision Catmull-Rom with
// its own arc-length timing, finish times, the random change of path (which
// may repeat), settings taken only by the next path, and the jellyfish that
// swims the paths, is tapped away and starts a new path past the side.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "General/Geometry/RealTimeCurveMovement.h"
#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishMoveAlongPath.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishSwimPath.h"
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

namespace {

struct P {
    double x, y;
};

// The three tables as given, before the -10 y offset.
const std::vector<P> kPath1 = {{-80, 240}, {-60, 230}, {0, 217},   {21, 191},  {64, 173},  {93, 175},
                               {120, 189}, {138, 213}, {165, 220}, {194, 208}, {216, 182}, {230, 176},
                               {259, 177}, {320, 215}, {360, 220}, {400, 240}};
const std::vector<P> kPath2 = {{-80, 80},  {-60, 100}, {0, 123},   {31, 132},  {54, 146},  {66, 173},
                               {89, 201},  {108, 213}, {139, 216}, {181, 206}, {219, 215}, {253, 218},
                               {290, 193}, {320, 181}, {360, 160}, {400, 140}};
const std::vector<P> kPath3 = {{-80, 260}, {-60, 240}, {0, 229},   {31, 219},  {56, 201},  {82, 188},
                               {102, 178}, {135, 179}, {169, 200}, {193, 214}, {209, 217}, {245, 198},
                               {260, 149}, {275, 120}, {296, 108}, {320, 100}, {360, 90},  {400, 60}};

// Curve entry e's points: paths 1 to 3 forwards, then the same backwards,
// every y moved up by 10.
std::vector<P> entryPoints(int e) {
    const std::vector<P>* tables[] = {&kPath1, &kPath2, &kPath3};
    std::vector<P> pts = *tables[e % 3];
    for (P& p : pts) p.y -= 10;
    if (e >= 3) std::vector<P>(pts.rbegin(), pts.rend()).swap(pts);
    return pts;
}

// Catmull-Rom segment k (inner points k + 1, k + 2) at u.
P catmullRom(const std::vector<P>& pts, int k, double u) {
    const P &a = pts[k], &b = pts[k + 1], &c = pts[k + 2], &d = pts[k + 3];
    auto f = [u](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u +
                      (3 * p1 - p0 - 3 * p2 + p3) * u * u * u);
    };
    return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

// A path run at a constant speed after a start delay, in doubles.
struct ReferencePath {
    std::vector<P> pts;
    std::vector<double> segTime;  // seconds per segment
    double delay;

    ReferencePath(int entry, double speed, double startDelay) : pts(entryPoints(entry)), delay(startDelay) {
        for (int k = 0; k + 3 < static_cast<int>(pts.size()); ++k) {
            double len = 0;
            P prev = catmullRom(pts, k, 0);
            for (int j = 1; j <= 20000; ++j) {
                const P q = catmullRom(pts, k, j / 20000.0);
                len += std::hypot(q.x - prev.x, q.y - prev.y);
                prev = q;
            }
            segTime.push_back(len / speed);
        }
    }
    double duration() const {
        double s = 0;
        for (double t : segTime) s += t;
        return s;
    }
};

double toD(Fixed v) { return v.raw() / 4096.0; }

void expectNear(Math3D::vec2 got, P want, double tol, const char* what) {
    EXPECT_NEAR(toD(got.x), want.x, tol) << what;
    EXPECT_NEAR(toD(got.y), want.y, tol) << what;
}

// A seed whose first two draws of 0..5 are equal.
int repeatingSeed() {
    for (int seed = 1; seed < 10000; ++seed) {
        Math3D::Random_Seed(seed);
        const int a = Math3D::Random_Int(0, 5);
        if (Math3D::Random_Int(0, 5) == a) return seed;
    }
    return -1;
}

// The reference curve densely sampled, with the arc length at each sample.
struct Dense {
    std::vector<P> at;
    std::vector<double> arc;
    explicit Dense(const ReferencePath& ref) {
        double len = 0;
        for (int k = 0; k < static_cast<int>(ref.segTime.size()); ++k)
            for (int j = 0; j <= 2000; ++j) {
                const P q = catmullRom(ref.pts, k, j / 2000.0);
                if (!at.empty()) len += std::hypot(q.x - at.back().x, q.y - at.back().y);
                at.push_back(q);
                arc.push_back(len);
            }
    }
    // The arc length of the nearest sample and the distance to it.
    std::pair<double, double> nearest(Math3D::vec2 v) const {
        double best = 1e9, s = 0;
        for (size_t i = 0; i < at.size(); ++i) {
            const double d = std::hypot(toD(v.x) - at[i].x, toD(v.y) - at[i].y);
            if (d < best) best = d, s = arc[i];
        }
        return {s, best};
    }
};

// Walks path p through its whole run at steps of 68 raw: every position lies
// on the reference curve, never goes back along it, holds on the start
// through the delay and ends on the last inner point; the duration is the
// curve's length at the speed.
void checkRun(const JellyFishSwimPath& p, const ReferencePath& ref, const char* what) {
    const Dense dense(ref);
    const double total = dense.arc.back();
    EXPECT_NEAR(toD(p.GetTotalFinishTime()) - ref.delay, ref.duration(), 0.005 * ref.duration()) << what;
    double last = 0;
    for (int32_t raw = 0; raw < p.GetTotalFinishTime().raw() + 400; raw += 68) {
        const Math3D::vec2 v = p.GetPos(Fixed::fromRaw(raw));
        const auto [s, d] = dense.nearest(v);
        EXPECT_LT(d, 0.25) << what << " off the curve at " << raw;
        EXPECT_GE(s, last - 0.25) << what << " went back at " << raw;
        last = s;
        if (raw <= Fixed(ref.delay).raw()) EXPECT_EQ(s, 0.0) << what;
    }
    EXPECT_NEAR(last, total, 0.25) << what;
    const P end = ref.pts[ref.pts.size() - 2];
    EXPECT_EQ(p.GetPos(p.GetTotalFinishTime() + Fixed(1)),
              Math3D::vec2(Fixed(static_cast<int>(end.x)), Fixed(static_cast<int>(end.y))))
        << what;
}

}  // namespace

TEST(JellyFishSwimPathTest, SixCurvesFromTheTablesMovedUpByTenForwardsThenBackwards) {
    JellyFishSwimPath path;
    EXPECT_EQ(path.GetCurrentIndex(), 0);
    EXPECT_EQ(path.GetAppearTime(), 1);
    const size_t sizes[] = {16, 16, 18, 16, 16, 18};
    for (int e = 0; e < JellyFishSwimPath::kCurveCount; ++e) {
        const RealTimeCurveMovement* c = path.GetCurve(e);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->points.size(), sizes[e]) << e;
        const std::vector<P> want = entryPoints(e);
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(c->points[k].x, Fixed(static_cast<int>(want[k].x))) << e << " " << k;
            EXPECT_EQ(c->points[k].y, Fixed(static_cast<int>(want[k].y))) << e << " " << k;
        }
    }
    // Hand-checked ends: path 1 starts at (-80, 230), path 3 backwards at (400, 50).
    EXPECT_EQ(path.GetCurve(0)->points.front(), Math3D::vec2(Fixed(-80), Fixed(230)));
    EXPECT_EQ(path.GetCurve(5)->points.front(), Math3D::vec2(Fixed(400), Fixed(50)));
}

TEST(JellyFishSwimPathTest, TheFirstPathRunsAtOneHundredTwentyAfterHalfASecond) {
    JellyFishSwimPath path;
    path.Start(Fixed(0));
    const ReferencePath ref(0, 120.0, 0.5);
    // Still on the second table point, (-60, 220), through the start delay.
    EXPECT_EQ(path.GetPos(Fixed(0)), Math3D::vec2(Fixed(-60), Fixed(220)));
    EXPECT_EQ(path.GetPos(Fixed::fromRaw(2048)), Math3D::vec2(Fixed(-60), Fixed(220)));
    checkRun(path, ref, "path 1 forwards");
    // At the end it stays on the last inner point, (360, 210).
    EXPECT_EQ(path.GetPos(path.GetTotalFinishTime() + Fixed(1)), Math3D::vec2(Fixed(360), Fixed(210)));
}

TEST(JellyFishSwimPathTest, SpeedAndDelayAreTakenByTheNextPathOnly) {
    JellyFishSwimPath path;
    path.Start(Fixed(0));
    const Fixed first = path.GetTotalFinishTime();
    path.SetSpeed(Fixed(240));
    path.SetDelayTime(Fixed(1));
    EXPECT_EQ(path.GetTotalFinishTime(), first);
    EXPECT_NE(path.GetPos(Fixed::fromRaw(3000)), Math3D::vec2(Fixed(-60), Fixed(220))) << "the old delay still holds";
    Math3D::Random_Seed(11);
    const int expected = Math3D::Random_Int(0, 5);
    Math3D::Random_Seed(11);
    path.ChangeToNextPath();
    ASSERT_EQ(path.GetCurrentIndex(), expected);
    EXPECT_EQ(path.GetAppearTime(), 2);
    const ReferencePath ref(expected, 240.0, 1.0);
    checkRun(path, ref, "the next path at 240 after 1 s");
    path.ChangeToShieldPath();
    EXPECT_EQ(path.GetAppearTime(), 0);
    path.Init();
    EXPECT_EQ(path.GetAppearTime(), 1);
}

TEST(JellyFishSwimPathTest, EveryCurveRunsAgainstTheReferenceAndThePathJustFinishedMayComeAgain) {
    for (int e = 0; e < JellyFishSwimPath::kCurveCount; ++e) {
        // Draw entry e: search a seed whose first draw is e.
        int seed = 1;
        for (; seed < 10000; ++seed) {
            Math3D::Random_Seed(seed);
            if (Math3D::Random_Int(0, 5) == e) break;
        }
        JellyFishSwimPath path;
        Math3D::Random_Seed(seed);
        path.ChangeToNextPath();
        ASSERT_EQ(path.GetCurrentIndex(), e);
        checkRun(path, ReferencePath(e, 120.0, 0.5), "every curve");
    }
    const int seed = repeatingSeed();
    ASSERT_GT(seed, 0);
    JellyFishSwimPath path;
    Math3D::Random_Seed(seed);
    path.ChangeToNextPath();
    const int first = path.GetCurrentIndex();
    path.ChangeToNextPath();
    EXPECT_EQ(path.GetCurrentIndex(), first);
    EXPECT_EQ(path.GetAppearTime(), 3);
    EXPECT_EQ(path.GetPos(Fixed(0)), path.GetCurve(first)->startPos) << "restarted from its beginning";
}

namespace {

constexpr fx32 kDt = 68;

class PathJellyfishTest : public playfield::PlayFieldTest {
protected:
    void TearDown() override {
        jelly.reset();
        PlayFieldTest::TearDown();
    }
    void make() {
        qzk_test::captureStdout([&] { jelly = std::make_unique<JellyFishMoveAlongPath>(); });
    }
    void update(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick(kDt);
            jelly->Update(Fixed::fromRaw(kDt));
        }
    }
    std::unique_ptr<JellyFishMoveAlongPath> jelly;
};

}  // namespace

TEST_F(PathJellyfishTest, SwimsItsFirstPathWithTheDefaultsThenARandomNextOne) {
    openPage();
    Platform::Audio::clearLog();
    make();
    tick(0);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 1);
    ASSERT_TRUE(jelly->IsSpriteLoaded());
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING);
    EXPECT_EQ(jelly->GetPosition(), Math3D::vec2(Fixed(-60), Fixed(220)));
    EXPECT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 0);
    // Set after construction: the first path keeps speed 120 and delay 0.5 s.
    jelly->SetSpeed(Fixed(480));
    jelly->SetDelayTime(Fixed(2));
    const ReferencePath first(0, 120.0, 0.5);
    const Fixed finish = jelly->GetSwimPath()->GetTotalFinishTime();
    EXPECT_NEAR(toD(finish), 0.5 + first.duration(), 0.005 * first.duration());
    const Dense dense(first);
    Math3D::Random_Seed(21);
    while (jelly->GetSwimTime() <= finish) {
        update();
        EXPECT_LT(dense.nearest(jelly->GetPosition()).second, 0.25) << "along path 1";
        EXPECT_EQ(jelly->GetCurPos(), jelly->GetPosition());
        ASSERT_LT(jelly->GetSwimTime().raw(), 40 * 4096);
    }
    EXPECT_EQ(jelly->GetPosition(), Math3D::vec2(Fixed(360), Fixed(210))) << "the end of path 1";
    Math3D::Random_Seed(21);
    const int next = Math3D::Random_Int(0, 5);
    Math3D::Random_Seed(21);
    update();
    EXPECT_EQ(jelly->GetSwimPath()->GetCurrentIndex(), next);
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING);
    const ReferencePath second(next, 480.0, 2.0);
    expectNear(jelly->GetPosition(), second.pts[1], 0.0, "the next path's start");
    EXPECT_NEAR(toD(jelly->GetSwimPath()->GetTotalFinishTime()), 2.0 + second.duration(), 0.005 * second.duration());
}

TEST_F(PathJellyfishTest, TappedItSwimsAwayAndPastTheSideStartsANewPathEvenWhenHeld) {
    openPage();
    make();
    // Half a second of delay plus two seconds at 120: well inside the screen.
    update(150);
    const Math3D::vec2 at = jelly->GetPosition();
    ASSERT_GT(at.x, Fixed(100));
    ASSERT_LT(at.x, Fixed(220));
    Math3D::aabb2 r;
    ASSERT_TRUE(jelly->GetSprite()->getCurrentRenderRect(r));
    const int cx = (r.min.x + r.max.x).raw() / 8192, cy = (r.min.y + r.max.y).raw() / 8192;
    touch(cx, cy, false);
    touch(cx, cy, true);
    EXPECT_TRUE(jelly->IsClicked());
    jelly->StartSwimAway(1);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING_AWAY);
    touch(cx, cy, false);
    touch(cx, cy, true);
    EXPECT_FALSE(jelly->IsClicked()) << "a leaving jellyfish is no click";
    int n = 0;
    while (jelly->GetState() == JellyFishInRovaDarar::JELLY_SWIMMING_AWAY && n < 200) {
        update();
        ++n;
    }
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING) << "held does not stop a path jellyfish";
    EXPECT_EQ(jelly->GetHeld(), 1);
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
    EXPECT_EQ(jelly->GetSwimPath()->GetAppearTime(), 2);
    EXPECT_EQ(jelly->GetPosition(), jelly->GetSwimPath()->GetCurve(jelly->GetSwimPath()->GetCurrentIndex())->startPos);
}

TEST_F(PathJellyfishTest, WithoutItsSpriteThePathJellyfishIsInert) {
    openPage(false);
    std::string out;
    qzk_test::captureStdout([&] { jelly = std::make_unique<JellyFishMoveAlongPath>(); });
    EXPECT_FALSE(jelly->IsSpriteLoaded());
    const Math3D::vec2 at = jelly->GetPosition();
    update(200);
    EXPECT_EQ(jelly->GetPosition(), at);
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
}
