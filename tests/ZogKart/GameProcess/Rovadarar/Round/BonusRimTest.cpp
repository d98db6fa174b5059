// The bonus round's play field on the sample bonus page and sprites: the
// rim's swing and sub-rounds, the places of the nuts, the random choice of
// nuts by the clock, the group rule, the nuts' hit boxes, miss cues, coins,
// broken nuts, falls and fly-ins, and a nut drawn turned with the rim.
#include <GLES/gl.h>

#include <cmath>
#include <memory>
#include <set>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/Math/Math3DRandom.h"
#include "General/XGUI/UIDialog.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusWrench.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishMoveAlongPath.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/ZogKart/GameProcess/Rovadarar/Round/RoundBench.h"

namespace round_test {
namespace {

int gSeconds = 0;
int testClock() { return gSeconds; }

constexpr int kCx = 160;  // the sample page's rim centre
constexpr int kCy = 122;

class BonusRimTest : public RoundBench {
protected:
    void SetUp() override {
        RoundBench::SetUp();
        gSeconds = 0;
        BonusTireRim::SetClock(testClock);
    }
    void TearDown() override {
        rim.reset();
        dialog.reset();
        BonusTireRim::SetClock(nullptr);
        RoundBench::TearDown();
    }
    // The bonus page loaded and a rim over its picture, still.
    void makeRim(bool sprites = true) {
        build("", sprites);
        dialog = std::make_unique<XGUI::UIDialog>();
        qzk_test::captureStdout([&] { ASSERT_TRUE(dialog->Load("menu_lug_nut_garage.xml")); });
        rim = std::make_unique<BonusTireRim>(dialog->GetControl("lug_nut_garage_bgzp"));
    }
    void step(fx32 dt = kFrame) {
        InputManager::instance()->getTouchScreen().update();
        Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
        if (AudioDevice::sExists()) AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
        rim->Update(Fixed::fromRaw(dt));
    }
    // Touches (x, y) in the next step, then lifts.
    void touchStep(int x, int y) {
        touchAt(x, y, true);
        step();
        touchAt(x, y, false);
        InputManager::instance()->getTouchScreen().update();
    }
    std::vector<int> raised() const {
        std::vector<int> out;
        for (int k = 0; k < BonusTireRim::kNutCount; ++k)
            if (rim->GetLugNut(k)->GetState() != BonusLugNut::NUT_TIGHT) out.push_back(k);
        return out;
    }
    // Raises nut k at once and runs until it is up, the rim held still.
    void raise(int k) {
        rim->GetLugNut(k)->StartAppear(Fixed());
        for (int i = 0; i < 40 && !rim->GetLugNut(k)->IsUp(); ++i) step();
        ASSERT_TRUE(rim->GetLugNut(k)->IsUp()) << k;
    }
    int bank() { return rec<CoinMan>().current(false); }

    std::unique_ptr<XGUI::UIDialog> dialog;
    std::unique_ptr<BonusTireRim> rim;
};

// At steps of 68 raw the swing (50 degrees a second) passes -20 degrees in
// update 25 (-85000 raw) and turns; 50 updates later it passes +20 at
// +85000 and turns again.
TEST_F(BonusRimTest, TheSwingTurnsBackInTheUpdateThatPassesABound) {
    makeRim();
    rim->StartTurn();
    std::vector<std::pair<int, fx32>> turns;
    int direction = rim->GetSwingDirection();
    for (int n = 1; n <= 80; ++n) {
        step();
        if (rim->GetSwingDirection() != direction) {
            turns.push_back({n, rim->GetCurAngle().raw()});
            direction = rim->GetSwingDirection();
        }
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0], (std::pair<int, fx32>{25, -85000}));
    EXPECT_EQ(turns[1], (std::pair<int, fx32>{75, 85000}));
    EXPECT_EQ(dialog->GetControl("lug_nut_garage_bgzp")->GetCurFrame().angle, rim->GetCurAngle());
}

// Nobody taps: the sub-round ends when its 3.0 s have passed, in update 181.
TEST_F(BonusRimTest, AnUntappedSubRoundEndsInUpdate181) {
    makeRim();
    rim->StartTurn();
    for (int n = 1; n <= 180; ++n) step();
    EXPECT_EQ(rim->GetRound().GetSubRound(), 0);
    step();
    EXPECT_EQ(rim->GetRound().GetSubRound(), 1);
    EXPECT_EQ(rim->GetAppearTime().raw(), 0);
}

// The places: 83 px about the centre, place 0 straight above it, 36 degrees
// apart clockwise, turned with the swing. The reference is a double
// computation of the same rule: the angle passes through radians and back
// with the 20.12 constants 71/4096 and 234684/4096 (so it comes back about
// 0.7 % short), its sine and cosine are taken, whole pixels rounded down
// (the fixed-point sine may differ by a pixel).
TEST_F(BonusRimTest, PlacesLieOnTheRingAndTurnWithTheSwing) {
    makeRim();
    EXPECT_EQ(rim->GetTireCenter(), Math3D::vec2(Fixed(kCx), Fixed(kCy)));
    EXPECT_EQ(rim->GetLugNutPosition(0), Math3D::vec2(Fixed(kCx), Fixed(kCy - 83)));
    const double roundTrip = 71.0 / 4096.0 * (234684.0 / 4096.0);
    auto check = [&](double swing) {
        for (int k = 0; k < 10; ++k) {
            const double theta = (-36.0 * k - swing) * roundTrip * M_PI / 180.0;
            const Math3D::vec2 at = rim->GetLugNutPosition(k);
            EXPECT_NEAR(at.x.toInt(), std::floor(kCx - 83 * std::sin(theta)), 1.0) << k << " at " << swing;
            EXPECT_NEAR(at.y.toInt(), std::floor(kCy - 83 * std::cos(theta)), 1.0) << k << " at " << swing;
        }
    };
    check(0.0);
    rim->StartTurn();
    for (int n = 0; n < 10; ++n) step();
    check(rim->GetCurAngle().toFloat());
}

// The draws are seeded by the clock's whole seconds: at 0 s the first nut
// up is nut 8, at 3 s nut 2; two rims in the same second draw alike.
TEST_F(BonusRimTest, TheClockSeedsTheFirstNut) {
    makeRim();
    struct Case {
        int seconds;
        int nut;
    } cases[] = {{0, 8}, {3, 2}, {0, 8}};
    for (const Case& c : cases) {
        gSeconds = c.seconds;
        rim = std::make_unique<BonusTireRim>(dialog->GetControl("lug_nut_garage_bgzp"));
        rim->StartTurn();
        EXPECT_EQ(raised(), std::vector<int>{c.nut}) << c.seconds;
        EXPECT_EQ(rim->GetOrder(9), c.nut);
    }
}

// One nut at a time, the clock moving on: no sub-round raises the nut of
// the sub-round before it.
TEST_F(BonusRimTest, TheNutsOfThePreviousSubRoundAreNotPicked) {
    makeRim();
    rim->StartTurn();
    int previous = rim->GetOrder(9);
    std::set<int> seen{previous};
    for (int sub = 0; sub < 30; ++sub) {
        gSeconds = sub * 7 + 1;
        rim->UpdateToNext();
        ASSERT_EQ(rim->GetRound().GetAppearLugNutNum(), 1);
        const int now = rim->GetOrder(9);
        EXPECT_NE(now, previous) << sub;
        previous = now;
        seen.insert(now);
    }
    EXPECT_GT(seen.size(), 5u);
}

// The group rule: at two nuts, three hits raise the round to three, two
// keep two, one lowers it to one; at one nut three hits raise it to two.
TEST_F(BonusRimTest, AGroupsHitsSetTheNextNumberOfNuts) {
    auto group = [](BonusRound& r, int hits) {
        for (int i = 0; i < hits; ++i) r.IncreaseContinuousHitNum();
        for (int i = 0; i < 3; ++i) r.NextRound();
    };
    for (const auto& [hits, next] : std::vector<std::pair<int, int>>{{3, 3}, {4, 3}, {2, 2}, {1, 1}, {0, 1}}) {
        BonusRound r;
        group(r, 3);
        ASSERT_EQ(r.GetAppearLugNutNum(), 2);
        EXPECT_EQ(r.GetPreLugNutNum(), 1);
        group(r, hits);
        EXPECT_EQ(r.GetAppearLugNutNum(), next) << hits << " hits";
        EXPECT_EQ(r.GetPreLugNutNum(), 2);
        EXPECT_EQ(r.GetHitNum(), 0);
    }
    BonusRound three;
    group(three, 3);
    group(three, 3);
    ASSERT_EQ(three.GetAppearLugNutNum(), 3);
    group(three, 2);
    EXPECT_EQ(three.GetAppearLugNutNum(), 2) << "two hits at three nuts";
}

// A group of three nuts a sub-round has exactly one sub-round without a
// broken nut; a group of two has one or two with a broken nut.
TEST_F(BonusRimTest, GroupsCarryTheirBrokenNuts) {
    std::set<int> twoNutBroken;
    for (int seed = 1; seed <= 40; ++seed) {
        Math3D::Random_Seed(seed);
        BonusRound r;
        for (int g = 0; g < 2; ++g) {
            for (int i = 0; i < 3; ++i) r.IncreaseContinuousHitNum();
            for (int i = 0; i < 3; ++i) r.NextRound();
            int broken = 0;
            for (int s = 0; s < 3; ++s) {
                const BonusRound::AppearInfo& info = r.GetInfo(s);
                EXPECT_EQ(info.broken + info.normal, r.GetAppearLugNutNum());
                broken += info.broken;
            }
            if (r.GetAppearLugNutNum() == 3) EXPECT_EQ(broken, 2) << seed;
            else twoNutBroken.insert(broken);
        }
    }
    EXPECT_EQ(twoNutBroken, (std::set<int>{1, 2}));
}

// With no place empty, a sub-round that should bring a broken nut raises
// one more normal nut instead: all three nuts loosen, none flies in broken.
TEST_F(BonusRimTest, WithoutAnEmptyPlaceABrokenSubRoundRaisesOneMoreNormalNut) {
    makeRim();
    BonusRound& r = rim->GetRound();
    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < 3; ++i) r.IncreaseContinuousHitNum();
        for (int i = 0; i < 3; ++i) r.NextRound();
    }
    ASSERT_EQ(r.GetAppearLugNutNum(), 3);
    while (r.GetCurInfo().broken == 0) r.NextRound();
    rim->AppearLugNuts(false);
    std::vector<int> states;
    for (int k : raised()) states.push_back(rim->GetLugNut(k)->GetState());
    EXPECT_EQ(states.size(), 3u);
    for (int s : states) EXPECT_TRUE(s == BonusLugNut::NUT_LOOSENING || s == BonusLugNut::NUT_DELAYED_LOOSEN) << s;
}

// The hit box: 60 x 40 about the nut's place, edges excluded. A hit drills
// the nut with "ui_correct" and 2 coins (banked); every other nut up that
// the touch misses plays "lugnuts" once.
TEST_F(BonusRimTest, TheHitBoxExcludesItsEdgesAndOtherNutsUpPlayTheMissCue) {
    makeRim();
    const Math3D::vec2 at = rim->GetLugNutPosition(2);  // place 2: no place offset
    const int x = at.x.toInt();
    const int y = at.y.toInt();
    struct Touch {
        int dx, dy;
        bool hit;
    } touches[] = {{30, 0, false}, {-30, 0, false}, {0, 20, false}, {0, -20, false}, {29, 19, true}};
    for (const Touch& t : touches) {
        EXPECT_EQ(rim->GetLugNut(2)->ContainsPoint(Fixed(x + t.dx), Fixed(y + t.dy), false), t.hit)
            << t.dx << "," << t.dy;
    }
    raise(2);
    raise(7);
    Platform::Audio::clearLog();
    const int coins = bank();
    touchStep(x - 29, y + 19);
    EXPECT_EQ(rim->GetLugNut(2)->GetState(), BonusLugNut::NUT_DRILLING);
    EXPECT_EQ(rim->GetLugNut(7)->GetState(), BonusLugNut::NUT_NORMAL_UP);
    EXPECT_EQ(rim->GetCoinNum(), 2);
    EXPECT_EQ(rim->GetTotalCANum(), 1);
    EXPECT_EQ(bank(), coins + 2);
    EXPECT_EQ(rim->GetWrench()->GetState(), BonusWrench::WRENCH_DRILLING);
    EXPECT_EQ(started(), (std::vector<std::string>{"wrench.wav", "ui_correct.wav", "lugnuts.wav"}));
    for (int i = 0; i < 11; ++i) step();
    EXPECT_EQ(rim->GetLugNut(2)->GetState(), BonusLugNut::NUT_DRILLING) << "12 updates: 816 raw of 819";
    step();
    EXPECT_EQ(rim->GetLugNut(2)->GetState(), BonusLugNut::NUT_TIGHT) << "0.2 s of drilling";
    EXPECT_EQ(rim->GetWrench()->GetState(), BonusWrench::WRENCH_IDLE);
}

// A broken nut: tapping it pays nothing and blocks every tap for 1.0 s, then
// it falls; a normal nut left alone falls 3.0 s after it began to come up.
TEST_F(BonusRimTest, ABrokenNutBlocksTapsThenFallsAndAnUntappedNutFallsAfterThreeSeconds) {
    makeRim();
    BonusLugNut* broken = rim->GetLugNut(1);
    broken->StartBrokenAppear(Fixed());
    EXPECT_EQ(broken->GetPosition().x, Fixed(400)) << "flies in from the right";
    for (int i = 0; i < 40 && !broken->IsUp(); ++i) step();
    ASSERT_TRUE(broken->IsBroken());
    raise(3);
    const Math3D::vec2 at = rim->GetLugNutPosition(1);
    touchStep(at.x.toInt() - 2, at.y.toInt());  // place 1 has no offset
    EXPECT_EQ(broken->GetState(), BonusLugNut::NUT_BROKEN_HIT);
    EXPECT_EQ(rim->GetCoinNum(), 0);
    EXPECT_TRUE(rim->IsHitForbid());
    const Math3D::vec2 other = rim->GetLugNutPosition(3);
    Platform::Audio::clearLog();
    touchStep(other.x.toInt(), other.y.toInt());
    EXPECT_EQ(rim->GetLugNut(3)->GetState(), BonusLugNut::NUT_NORMAL_UP) << "taps are blocked";
    EXPECT_TRUE(started().empty()) << "no miss cue either";
    int n = 2;  // the broken nut's tap and the blocked one
    while (rim->IsHitForbid() && n < 100) {
        step();
        ++n;
    }
    EXPECT_EQ(n, 61) << "1.0 s: the 61st update of 68 raw passes it";
    step();
    EXPECT_TRUE(broken->IsFallingDown());
    // Nut 3 came up at loosening's start; it falls 3.0 s after that.
    BonusLugNut* plain = rim->GetLugNut(6);
    plain->StartAppear(Fixed());
    EXPECT_EQ(plain->GetState(), BonusLugNut::NUT_LOOSENING);
    int updates = 0;
    while (!plain->IsFallingDown() && updates < 200) {
        step();
        ++updates;
    }
    EXPECT_EQ(updates, 181) << "3.0 s is 180.7 updates";
    for (int i = 0; i < 60; ++i) step();
    EXPECT_TRUE(plain->IsEmpty()) << "fallen below the screen";
    // An empty place is refilled by a nut flying in, from the left for
    // places 5 to 9.
    plain->StartAppear(Fixed());
    EXPECT_EQ(plain->GetState(), BonusLugNut::NUT_NORMAL_FLY_IN);
    EXPECT_EQ(plain->GetPosition().x, Fixed(-100));
}

// A touch on the jellyfish pays its coin and reaches no nut: no hit and no
// miss cue, though the touch lies in a raised nut's hit box.
TEST_F(BonusRimTest, AJellyfishTapHitsNoNut) {
    makeRim();
    rim->StartTurn();
    rim->PauseTurn();
    JellyFishMoveAlongPath* jelly = rim->GetJellyFish();
    int nut = -1;
    int tx = 0, ty = 0;
    for (int i = 0; i < 3000 && nut < 0; ++i) {
        for (int k = 0; k < BonusTireRim::kNutCount; ++k)
            if (rim->GetLugNut(k)->GetState() == BonusLugNut::NUT_TIGHT) rim->GetLugNut(k)->StartAppear(Fixed());
        step();
        if (jelly->GetState() != JellyFishInRovaDarar::JELLY_SWIMMING) continue;
        for (int k = 0; k < BonusTireRim::kNutCount && nut < 0; ++k) {
            if (!rim->GetLugNut(k)->IsUp()) continue;
            const Math3D::vec2 at = rim->GetLugNutPosition(k);
            for (int dy = -16; dy <= 16 && nut < 0; dy += 4)
                for (int dx = -26; dx <= 26 && nut < 0; dx += 4) {
                    const Fixed x = at.x + Fixed(dx), y = at.y + Fixed(dy);
                    // Well inside the jellyfish, so it is still there after its next step.
                    bool inside = true;
                    for (int e = -4; e <= 4; e += 4)
                        for (int f = -4; f <= 4; f += 4)
                            inside = inside && jelly->ContainPoint(Math3D::vec2(x + Fixed(e), y + Fixed(f)));
                    if (inside && rim->GetLugNut(k)->ContainsPoint(x, y, false)) {
                        nut = k;
                        tx = x.toInt();
                        ty = y.toInt();
                    }
                }
        }
    }
    ASSERT_GE(nut, 0) << "the jellyfish never swam over a raised nut";
    const int coins = rim->GetCoinNum();
    Platform::Audio::clearLog();
    touchStep(tx, ty);
    EXPECT_TRUE(rim->IsJellyFishClicked());
    EXPECT_EQ(rim->GetCoinNum(), coins + 1);
    EXPECT_EQ(rim->GetTotalCANum(), 0);
    EXPECT_NE(rim->GetLugNut(nut)->GetState(), BonusLugNut::NUT_DRILLING);
    EXPECT_EQ(cueCount("lugnuts"), 0) << "no miss cue";
    EXPECT_EQ(cueCount("sfx_tap"), 1);
}

// Without its sprites a nut still comes up, takes taps and falls, and the
// empty sprite's fall ends below the screen.
TEST_F(BonusRimTest, NutsWithoutSpritesStillPlay) {
    makeRim(false);
    EXPECT_FALSE(rim->GetLugNut(0)->IsSpriteLoaded());
    raise(4);
    for (int i = 0; i < 400 && !rim->GetLugNut(4)->IsEmpty(); ++i) step();
    EXPECT_TRUE(rim->GetLugNut(4)->IsEmpty());
    rim->Render();
}

// Drawn with the rim swung by 20 degrees, nut 0 (tight) is on screen at its
// place on the swung rim, not at its unturned home.
TEST_F(BonusRimTest, ATightNutIsDrawnTurnedAboutTheRimCentre) {
    makeRim();
    rim->StartTurn();
    while (rim->GetCurAngle() > Fixed(-15)) step();
    rim->PauseTurn();
    step();
    const Math3D::vec2 turned = rim->GetLugNutPosition(0);
    const Math3D::vec2 home = rim->GetLugNut(0)->GetOwnCenter();
    ASSERT_GT(std::abs((turned.x - home.x).toInt()), 15);
    qzk_test::useScreenProjection();
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4x(1 << 16, 1 << 16, 1 << 16, 1 << 16);
        rim->GetLugNut(0)->Render();
    });
    const qzk_test::Rgba onRim = qzk_test::pixelAt(shot, turned.x.toInt() - 8, turned.y.toInt());
    const qzk_test::Rgba atHome = qzk_test::pixelAt(shot, home.x.toInt() - 8, home.y.toInt());
    EXPECT_GT(onRim.r + onRim.g + onRim.b, 300) << "the nut's grey";
    EXPECT_LT(atHome.r + atHome.g + atHome.b, 30) << "nothing at the unturned place";
}

}  // namespace
}  // namespace round_test
