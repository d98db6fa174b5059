// The shielding jellyfish: the intercept time in 64-bit integers against a
// double reference (past the 20.12 overflow, and targets that cannot be
// met), the course onto a moving nut and the ride on it, the move sound,
// taps, swimming away with and without hold, the wait for a target from the
// belt, and a jellyfish whose sprite did not load (inert, drawn nowhere).
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>

#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishShieldMovement.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

namespace {

// One update step, in raw 20.12 units: 68/4096 s, about 16.6 ms. Thirty steps make 2040 and
// thirty-one make 2108, which is how the tests below place the 0.5 s (2048) intercept.
constexpr fx32 kJellyDt = 68;

// The positive time at which (dx + b T)^2 + dy^2 = (s T)^2, or 0 when none.
double referenceIntercept(double dx, double dy, double b, double s) {
    // Expanding the equation gives a T^2 + bb T + c = 0 with these coefficients. When the
    // jellyfish is faster than the belt, a is negative and c positive, so the discriminant exceeds
    // bb^2 and the first root formula comes out negative.
    const double a = b * b - s * s, bb = 2 * b * dx, c = dx * dx + dy * dy;
    const double disc = bb * bb - 4 * a * c;
    // A negative discriminant means the jellyfish's reach never meets the target's path, and 0
    // stands for no time.
    if (disc < 0) return 0;
    const double r = std::sqrt(disc);
    double t = (r - bb) / (2 * a);
    // Only taken when the first root is not positive: the other root of the same quadratic.
    if (t <= 0) t = (-bb - r) / (2 * a);
    return t > 0 ? t : 0;
}

// The seed with which the jellyfish's appear draw (side, then height) gives
// the side and height asked for.
int seedFor(bool right, int y) {
    // Each candidate seed is set afresh, so every pair of draws starts from that seed alone. The
    // -1 after 99999 tries makes swimOnto's ASSERT_GT fail.
    for (int seed = 1; seed < 100000; ++seed) {
        Math3D::Random_Seed(seed);
        const bool r = Math3D::Random_Int(0, 1) == 1;
        if (r == right && Math3D::Random_Int(30, 100) == y) return seed;
    }
    return -1;
}

class JellyfishTest : public playfield::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        // Two targets of the nuts' size, centred at (12, 200) and (238, 200).
        openPage(true,
                 playfield::playFieldPage() +
                     R"(<Image Name="targetA" Id="5" x="-8" y="182" Width="40" Height="36" NormalBackground=""/>)"
                     R"(<Image Name="targetB" Id="6" x="218" y="182" Width="40" Height="36" NormalBackground=""/>)");
    }
    void TearDown() override {
        jelly.reset();
        PlayFieldTest::TearDown();
    }
    JellyFishShieldMovement& make() {
        jelly.reset();
        // The previous jellyfish is released first, so only one exists. The constructor's console
        // output is captured.
        qzk_test::captureStdout([&] { jelly = std::make_unique<JellyFishShieldMovement>(); });
        // The timing worked out in the tests below assumes 300 px/s and a 1 s delay.
        jelly->SetSpeed(Fixed(300));
        jelly->SetDelayTime(Fixed(1));
        return *jelly;
    }
    // Starts a swim from the given side at height 80 onto the target.
    void swimOnto(XGUI::UIControl* target, bool fromRight, Fixed speed = Fixed(300)) {
        make();
        jelly->SetSpeed(speed);
        // 70 is the belt speed the intercept is computed with, the same 70 px/s at which the tests
        // move the targets.
        jelly->SetControlRef(target, Fixed(70));
        const int seed = seedFor(fromRight, 80);
        ASSERT_GT(seed, 0);
        Math3D::Random_Seed(seed);
        jelly->StartSwim();
        // Whatever the target, the start lies outside the 320-pixel-wide screen: x 363 from the
        // right or -43 from the left, at the drawn height 80.
        ASSERT_EQ(jelly->GetPosition(), Math3D::vec2(Fixed(fromRight ? 363 : -43), Fixed(80)));
    }
    void update(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The virtual clock and the audio device move by the same step the jellyfish is given,
            // before it updates.
            tick(kJellyDt);
            jelly->Update(Fixed::fromRaw(kJellyDt));
        }
    }
    // The sprite's render rectangle centre, in whole pixels.
    std::pair<int, int> spriteCentre() const {
        Math3D::aabb2 r;
        EXPECT_TRUE(jelly->GetSprite()->getCurrentRenderRect(r));
        // Summing min and max gives twice the centre. Dividing the raw sum by 8192 (2 x 4096)
        // halves it and drops the 12 fraction bits.
        return {(r.min.x + r.max.x).raw() / 8192, (r.min.y + r.max.y).raw() / 8192};
    }
    void tap(int x, int y) {
        // A lifted frame comes first, so the touch that follows counts as a new press rather than
        // a held one.
        touch(x, y, false);
        touch(x, y, true);
    }
    std::unique_ptr<JellyFishShieldMovement> jelly;
};

}  // namespace

TEST_F(JellyfishTest, InterceptTimeFromTwentyTwelveValuesMatchesTheDoubleRootWellPastTheOldOverflow) {
    struct Case {
        double dx, dy, b, s;
    } cases[] = {{55, 120, 70, 300},   {-125, 120, 70, 300}, {4, 3, 70, 300},    {300, 200, 70, 300},
                 {-300, 160, 70, 300}, {400, 240, 200, 900}, {-20, 150, 70, 80}, {0, 1, 70, 300},
                 {160, 100, 70, 2000}, {-400, -240, 0, 120}};
    for (const Case& c : cases) {
        // Values like dx 400 are raw 1,638,400, whose square alone is about 2.7e12. The products
        // must therefore be formed in 64 bits. The tolerance of 2 raw units is about 0.5 ms.
        const Fixed t = JellyFishShieldMovement::InterceptTime(Fixed(c.dx), Fixed(c.dy), Fixed(c.b), Fixed(c.s));
        const double expected = referenceIntercept(c.dx, c.dy, c.b, c.s);
        ASSERT_GT(expected, 0);
        // The 55, 120 case in numbers: a = 4900 - 90000 = -85100, bb = 7700, c = 17425. (77400 -
        // 7700)/(-170200) is negative, so T = (-7700 - 77400)/(-170200) = 0.5, raw 2048.
        EXPECT_NEAR(t.raw() / 4096.0, expected, 2.0 / 4096) << c.dx << "," << c.dy << " b " << c.b << " s " << c.s;
    }
    // The hand-worked cases: root 77400 and 102600, T exactly 0.5 s.
    EXPECT_EQ(JellyFishShieldMovement::InterceptTime(Fixed(55), Fixed(120), Fixed(70), Fixed(300)).raw(), 2048);
    // For dx -125: bb = -17500 and c = 30025, and the second root (17500 - 102600)/(-170200) is
    // again 0.5.
    EXPECT_EQ(JellyFishShieldMovement::InterceptTime(Fixed(-125), Fixed(120), Fixed(70), Fixed(300)).raw(), 2048);
}

TEST_F(JellyfishTest, ATargetThatCannotBeMetGivesNoPositiveTime) {
    struct Case {
        double dx, dy, b, s;
    } cases[] = {{100, 200, 300, 70},  // slower than the belt: negative discriminant
                 {100, 0, 300, 70},    // both roots negative
                 {50, 10, 300, 300},   // as fast as the belt, target running ahead
                 {0, 0, 70, 300}};     // already there
    // With b = 300 > s = 70, a = 85100 is positive. For dx 100, dy 200 the discriminant 3.6e9 -
    // 1.702e10 is negative. With dy 0 it is 1.96e8, r = 14000, and both (14000 - 60000)/170200 and
    // (-60000 - 14000)/170200 are negative. Equal speeds make a zero and leave the linear bb T + c
    // = 0.
    for (const Case& c : cases)
        EXPECT_LE(JellyFishShieldMovement::InterceptTime(Fixed(c.dx), Fixed(c.dy), Fixed(c.b), Fixed(c.s)).raw(), 0)
            << c.dx << "," << c.dy << " b " << c.b << " s " << c.s;
    // With equal speeds T = -c/bb. Here dx -50 gives bb = -30000, c = 2600 and T ≈ 0.087 s, while
    // the listed dx 50 gives -0.087 s.
    EXPECT_GT(JellyFishShieldMovement::InterceptTime(Fixed(-50), Fixed(10), Fixed(300), Fixed(300)).raw(), 0)
        << "as fast as the belt, target coming towards it";
}

TEST_F(JellyfishTest, FliesOntoTheMovingNutAndRidesItsCentreWithTheShieldAnimation) {
    struct Case {
        const char* target;
        bool fromRight;
        double vx, vy;
        int centreX;
    } cases[] = {{"targetA", false, 180.0, 240.0, 12}, {"targetB", true, -180.0, 240.0, 238}};
    for (const Case& c : cases) {
        XGUI::UIControl* target = control(c.target);
        target->SetCurFrameOffsetX(0);
        target->ApplyAnimation();
        swimOnto(target, c.fromRight);
        EXPECT_EQ(jelly->GetInterceptTime().raw(), 2048) << c.target;
        EXPECT_NEAR(jelly->GetSwimVelocity().x.raw(), c.vx * 4096, 1.0) << c.target;
        EXPECT_NEAR(jelly->GetSwimVelocity().y.raw(), c.vy * 4096, 1.0) << c.target;
        EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING);
        // The target runs right at 70 px/s; the jellyfish meets it after 0.5 s.
        int n = 0;
        Math3D::vec2 last;
        // last keeps the position from before the step that ends the swim. The n < 100 bound stops
        // a jellyfish that never reaches its time from hanging the test.
        while (jelly->GetSwimTime() < jelly->GetInterceptTime() && n < 100) {
            last = jelly->GetPosition();
            ++n;
            update();
            const double t = n * kJellyDt / 4096.0;
            // After each step the target's offset follows the belt at 70 px/s, as a running nut's
            // would.
            target->SetCurFrameOffsetX(static_cast<int>(70.0 * t));
            target->ApplyAnimation();
        }
        EXPECT_EQ(n, 31) << "the first swim time past 2048 is 31 x 68";
        // After update 30 (0.498 s) it is within a pixel of the running nut's centre.
        const double t = 30 * kJellyDt / 4096.0;
        EXPECT_NEAR(last.x.raw() / 4096.0, c.centreX + 70.0 * t, 1.0) << c.target << " meets the nut where it has gone";
        EXPECT_NEAR(last.y.raw() / 4096.0, 200.0, 1.0);
        EXPECT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 0) << "swimming";
        // This step carries the swim time past 2048. The jellyfish then sits exactly on the real
        // box's centre, with no rounding.
        update();
        const XGUI::UIRect box = target->GetRealBox();
        EXPECT_EQ(jelly->GetPosition(),
                  Math3D::vec2(Fixed((box.left + box.right) / 2), Fixed((box.top + box.bottom) / 2)));
        EXPECT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 1) << "riding shows the shield animation";
        const Fixed swimTime = jelly->GetSwimTime();
        // Moving the nut 5 px further checks that riding follows the nut itself, not the meeting
        // point.
        target->SetCurFrameOffsetX(target->GetCurFrameOffsetX() + 5);
        target->ApplyAnimation();
        update(3);
        EXPECT_EQ(jelly->GetPosition().x, Fixed((target->GetRealBox().left + target->GetRealBox().right) / 2));
        EXPECT_EQ(jelly->GetSwimTime(), swimTime) << "the swim time stops while riding";
        EXPECT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 1);
    }
}

TEST_F(JellyfishTest, MoveSoundEveryOnePointOneSecondsOfFlight) {
    // At 100 px/s the flight onto target A takes about 2.75 s.
    swimOnto(control("targetA"), false, Fixed(100));
    // From (-43, 80) onto (12, 200) at 100 px/s, the reference root is about 2.75 s, roughly 166
    // steps.
    const double t = referenceIntercept(55, 120, 70, 100);
    EXPECT_NEAR(jelly->GetInterceptTime().raw() / 4096.0, t, 2.0 / 4096);
    // A zero tick lets the audio device take the sound StartSwim started, with no time passing.
    tick(0);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 1);
    // 1.1 s = 4506 raw: the countdown reaches 0 in update 67 (67 x 68 = 4556).
    update(66);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 1);
    update(1);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 2);
    update(66);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 2);
    update(1);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 3);
    // Sounds start at steps 67 and 134 (9112 raw, about 2.22 s). The next would fall at step 201,
    // about 3.34 s, after the flight has ended.
    update(100);
    EXPECT_EQ(startedCount(playfield::kMoveSound), 3) << "riding is silent";
}

TEST_F(JellyfishTest, ARidingJellyfishIsDrawnOverItsNutAndTakesATap) {
    swimOnto(control("targetB"), true);
    // 40 steps are 2720 raw, past the 2048 intercept, so the jellyfish is riding.
    update(40);
    const auto [cx, cy] = spriteCentre();
    // Drawn with the shield animation's colour where the sprite lies.
    qzk_test::useScreenProjection();
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { jelly->Render(); });
    // The screenshot is row-major, 320 pixels per row. One sprite width left of the centre lies
    // outside the 20-pixel frame, so that pixel stays black.
    EXPECT_EQ(shot[static_cast<size_t>(cy * 320 + cx)], playfield::kShieldColour);
    EXPECT_EQ(shot[static_cast<size_t>(cy * 320 + cx - playfield::kJellySize)], qzk_test::kBlack);
    tap(cx - playfield::kJellySize, cy);
    EXPECT_FALSE(jelly->IsClicked()) << "beside the sprite";
    tap(cx, cy);
    EXPECT_TRUE(jelly->IsClicked());
    // Still pressed on the following frame: no new press.
    touch(cx, cy, true);
    EXPECT_FALSE(jelly->IsClicked()) << "only the frame the touch began";
}

TEST_F(JellyfishTest, TappedItSwimsAwayRisingAt640ThenWaitsAndComesBack) {
    Converyor belt(lugNuts(), control("belt1"), control("belt2"));
    Curriculum& c = garage({});
    qzk_test::captureStdout([&] { belt.Init(&c); });
    belt.StartTurn(0);
    swimOnto(control("targetA"), false);
    jelly->SetConvoryorRef(&belt);
    // The swim-away side follows the half of the screen the jellyfish is in: x below 160 here, at
    // or above 160 in the held test.
    update(40);
    const Math3D::vec2 at = jelly->GetPosition();
    ASSERT_LT(at.x, Fixed(160));
    Platform::Audio::clearLog();
    // Seeding fixes the swim-away draw, so the velocity checked below is repeatable.
    Math3D::Random_Seed(3);
    jelly->StartSwimAway(0);
    tick(0);
    EXPECT_EQ(startedCount(playfield::kAwaySound), 1);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING_AWAY);
    EXPECT_EQ(jelly->GetSwimAwaySide(), JellyFishInRovaDarar::SIDE_LEFT);
    EXPECT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 2);
    const Math3D::vec2 v = jelly->GetSwimAwayVelocity();
    EXPECT_NEAR(std::hypot(v.x.raw() / 4096.0, v.y.raw() / 4096.0), 640.0, 0.5);
    EXPECT_LT(v.x.raw(), 0);
    EXPECT_LT(v.y.raw(), 0) << "the target height is always above it";
    tap(spriteCentre().first, spriteCentre().second);
    EXPECT_FALSE(jelly->IsClicked()) << "a leaving jellyfish is no click";
    int n = 0;
    // Steps until it has left the screen. The 100-step bound, about 1.66 s, keeps a stuck state
    // from looping forever.
    while (jelly->GetState() == JellyFishInRovaDarar::JELLY_SWIMMING_AWAY && n < 100) {
        update();
        ++n;
    }
    EXPECT_LE(jelly->GetPosition().x, Fixed(-43));
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    tap(spriteCentre().first, spriteCentre().second);
    EXPECT_FALSE(jelly->IsClicked()) << "a waiting jellyfish is no click";
    // After the delay (1 s = 4096 raw, passed in update 61) it asks the belt.
    update(60);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    update(1);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING);
    XGUI::UIControl* target = jelly->GetTarget();
    // After the wait, the new target is the belt's lug nut in one of slot orders 2 to 4.
    EXPECT_TRUE(target == belt.GetLugNut(belt.GetSlotOrder(2)) || target == belt.GetLugNut(belt.GetSlotOrder(3)) ||
                target == belt.GetLugNut(belt.GetSlotOrder(4)));
}

TEST_F(JellyfishTest, HeldItStaysAwayUntilRestart) {
    swimOnto(control("targetB"), true);
    update(40);
    ASSERT_GE(jelly->GetPosition().x, Fixed(160));
    Math3D::Random_Seed(5);
    // Argument 1 holds it: the swim ends past the edge, but it does not turn to waiting.
    jelly->StartSwimAway(1);
    EXPECT_EQ(jelly->GetSwimAwaySide(), JellyFishInRovaDarar::SIDE_RIGHT);
    // 400 steps are 27200 raw, about 6.6 s, far longer than the swim away needs.
    update(400);
    EXPECT_GE(jelly->GetPosition().x, Fixed(363));
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_SWIMMING_AWAY) << "held past the edge";
    // Restart ends the hold, and one step turns it to waiting. Without a belt it has no target to
    // ask for.
    jelly->Restart();
    update();
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    // No belt: it keeps asking and keeps waiting.
    update(200);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
}

TEST_F(JellyfishTest, SwimAwayWhollyOutsideTheWindowOnlyStoresHeld) {
    make();
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    // A fresh jellyfish waits off the screen, so swimming away only records the hold.
    jelly->StartSwimAway(1);
    EXPECT_EQ(jelly->GetHeld(), 1);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    update(200);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING) << "held: no wait counts";
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
}

TEST_F(JellyfishTest, CarriedOffTheScreenItWaitsAgain) {
    XGUI::UIControl* target = control("targetA");
    swimOnto(target, false);
    // 35 steps, 2380 raw, are past the 2048 intercept, so it rides.
    update(35);
    ASSERT_EQ(jelly->GetSprite()->getCurrentAnimationID(), 1);
    // The nut is 40 px wide, so at x 400 its centre is 420, wholly past the 320-px screen.
    target->SetPos(400, 182);
    target->UpdateRects();
    update(1);
    EXPECT_EQ(jelly->GetPosition().x, Fixed(420)) << "it rides the nut off the screen";
    // The step after riding off the screen returns it to waiting, with its swim time reset.
    update(1);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
}

TEST_F(JellyfishTest, ATargetThatCannotBeMetIsRiddenFromTheNextStep) {
    XGUI::UIControl* target = control("targetB");
    // At 20 px/s against a 70 px/s belt, the intercept has no positive root.
    swimOnto(target, false, Fixed(20));  // far slower than the belt's 70
    EXPECT_LE(jelly->GetInterceptTime().raw(), 0);
    // With no time to fly, it lands on target B's centre (238, 200) in the first step.
    update();
    EXPECT_EQ(jelly->GetPosition(), Math3D::vec2(Fixed(238), Fixed(200)));
    // The box centre is then at -80, off the left of the screen.
    target->SetPos(-100, 182);
    target->UpdateRects();
    update(2);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING) << "and left when carried off";
}

TEST_F(JellyfishTest, WithoutItsSpriteTheJellyfishIsInert) {
    // Removing the sprite files and the sprite data manager leaves nothing the sprite could be
    // loaded from. The page is opened without writing the sprite.
    std::filesystem::remove_all(ui->folder.path() / "src" / "UIAnimation");
    AnimatedSpriteDataManager::destroy();
    openPage(false);
    std::string out = qzk_test::captureStdout([&] { jelly = std::make_unique<JellyFishShieldMovement>(); });
    // The constructor names the missing sprite on the console.
    EXPECT_NE(out.find("JellyFishSwim"), std::string::npos) << out;
    EXPECT_FALSE(jelly->IsSpriteLoaded());
    Converyor belt(lugNuts(), control("belt1"), control("belt2"));
    Curriculum& c = garage({});
    qzk_test::captureStdout([&] { belt.Init(&c); });
    jelly->SetConvoryorRef(&belt);
    // A delay of 100 raw is under two steps, and 100 steps pass it many times over.
    jelly->SetDelayTime(Fixed::fromRaw(100));
    update(100);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING) << "it never sets out";
    EXPECT_EQ(jelly->GetSwimTime().raw(), 0);
    jelly->StartSwimAway(0);
    EXPECT_EQ(jelly->GetState(), JellyFishInRovaDarar::JELLY_WAITING);
    // Taps down the screen's middle column every 20 px; none may register as a click.
    for (int y = 0; y < 240; y += 20) {
        tap(160, y);
        EXPECT_FALSE(jelly->IsClicked());
    }
    qzk_test::useScreenProjection();
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { jelly->Render(); });
    // Nothing is drawn: every pixel stays the cleared black.
    for (const qzk_test::Rgba& p : shot) ASSERT_EQ(p, qzk_test::kBlack);
}
