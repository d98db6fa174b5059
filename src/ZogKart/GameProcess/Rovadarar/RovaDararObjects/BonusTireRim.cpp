// The bonus round's rim: its swing, its sub-rounds and their nuts, the
// jellyfish's coin, the places of the nuts on the swinging rim and the
// random choice of nuts.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"

#include <utility>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Sys.h"
#include "General/Math/Constants.h"
#include "General/Math/FxTrig.h"
#include "General/Math/Math3DRandom.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusLugNut.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusWrench.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishMoveAlongPath.h"

namespace {
const char kTapCue[] = "sfx_tap";
const int kNotReserved = -1;
// A clock set through SetClock replaces the global time as the seed source; when it is null,
// sys::getGlobalTime is used.
int (*gClock)() = nullptr;

// Coins reach the profile only when both the profile and its CoinMan record exist. mCoinNum counts
// them either way.
void bank(int coins) {
    PlayerProfile* profile = GetGameServices().playerProfile;
    CoinMan* bankRecord = profile != nullptr ? profile->getRecord<CoinMan>() : nullptr;
    if (bankRecord != nullptr) bankRecord->collect(coins);
}
}  // namespace

int BonusTireRim::time() { return gClock != nullptr ? gClock() : static_cast<int>(sys::getGlobalTime()); }

void BonusTireRim::SetClock(int (*clock)()) { gClock = clock; }

BonusTireRim::BonusTireRim(XGUI::UIControl* rim) : mRim(rim) { Init(); }

BonusTireRim::~BonusTireRim() {
    delete mJellyFish;
    for (BonusLugNut*& nut : mNuts) {
        delete nut;
        nut = nullptr;
    }
    delete mWrench;
    mRim = nullptr;
}

void BonusTireRim::Init() {
    mCurAngle = Fixed();
    mBaseAngle = Fixed();
    // Each place gets a fresh nut, and mOrder starts as the identity, so position k holds nut k.
    for (int k = 0; k < kNutCount; ++k) {
        delete mNuts[k];
        mNuts[k] = new BonusLugNut(this, k);
        mOrder[k] = k;
    }
    mTurnState = TURN_STILL;
    mAppearTime = Fixed();
    mSwingTime = Fixed();
    delete mWrench;
    mWrench = new BonusWrench(this);
    delete mJellyFish;
    mJellyFish = new JellyFishMoveAlongPath();
    mJellyFish->SetSpeed(Fixed(JELLYFISHSWIMSPEED));
    mJellyFish->SetDelayTime(Fixed::fromRaw(JELLYFISHSWIMDELAYTIME));
    mJellyFishClicked = false;
    mTightened = 0;
}

void BonusTireRim::StartTurn() {
    // Direction 0 swings toward negative angles. The first sub-round draws from all ten places.
    mSwingDirection = 0;
    mTurnState = TURN_SWINGING;
    AppearLugNuts(true);
}

void BonusTireRim::Update(Fixed dt) {
    if (mTurnState == TURN_SWINGING) {
        mAppearTime += dt;
        Turn(dt);
        // A sub-round ends after TOTALAPPEARTIME or as soon as all its nuts are finished. Then the
        // next one is drawn and raised.
        if (mAppearTime > Fixed::fromRaw(TOTALAPPEARTIME) || IsCurrentFinish()) {
            mRound.NextRound();
            AppearLugNuts(false);
            mAppearTime = Fixed();
        }
    }
    // Nuts update after this, so their IsHit sees the jellyfish tap in the same frame and ignores
    // that touch.
    mJellyFishClicked = mJellyFish->IsClicked();
    if (mJellyFishClicked) {
        mJellyFish->StartSwimAway(0);
        if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(kTapCue);
        mCoinNum += kJellyfishCoins;
        bank(kJellyfishCoins);
    }
    mJellyFish->Update(dt);
    for (BonusLugNut* nut : mNuts) nut->Update(dt);
    mWrench->Update(dt);
}

// One step of the swing; it turns back in the step that passes a bound.
void BonusTireRim::Turn(Fixed dt) {
    mSwingTime += dt;
    // The angle is the base plus or minus TURNSPEED times the time since the last reversal.
    const Fixed swung = Fixed(TURNSPEED) * mSwingTime;
    mCurAngle = mSwingDirection == 1 ? mBaseAngle + swung : mBaseAngle - swung;
    const Fixed bound = Fixed(TURN_ANGLE);
    // The overshoot past ±TURN_ANGLE is kept as the new base, and the swing runs back from there.
    if (mCurAngle > bound || mCurAngle < -bound) {
        mBaseAngle = mCurAngle;
        mSwingTime = Fixed();
        mSwingDirection = 1 - mSwingDirection;
    }
    if (mRim != nullptr) mRim->SetCurFrameAngle(mCurAngle);
}

bool BonusTireRim::IsCurrentFinish() const {
    const int count = mRound.GetAppearLugNutNum();
    for (int i = 0; i < count; ++i)
        if (!mNuts[mOrder[kNutCount - 1 - i]]->IsFinish()) return false;
    return true;
}

bool BonusTireRim::IsAnyLugNutFallingDown() const {
    for (const BonusLugNut* nut : mNuts)
        if (nut->IsFallingDown()) return true;
    return false;
}

void BonusTireRim::UpdateToNext() {
    mRound.NextRound();
    AppearLugNuts(false);
}

void BonusTireRim::Render() {
    for (BonusLugNut* nut : mNuts) nut->Render();
    mJellyFish->Render();
    mWrench->Render();
}

Math3D::vec2 BonusTireRim::GetTireCenter() const {
    if (mRim == nullptr) return Math3D::vec2();
    return Math3D::vec2(Fixed(mRim->GetPosX() + mRim->GetWidth() / 2), Fixed(mRim->GetPosY() + mRim->GetHeight() / 2));
}

Math3D::vec2 BonusTireRim::GetJellyFishPos() const { return mJellyFish->GetCurPos(); }

// Place 0 straight above the centre, the others 36 degrees apart clockwise,
// the ring turned with the swing; whole pixels, rounded down.
Math3D::vec2 BonusTireRim::GetLugNutPosition(int place) const {
    Fixed theta = Fixed(CIRCLE_ANGLE) * Fixed(place) / Fixed(kNutCount) - mCurAngle;
    theta = theta * PI_DIV_180 * PI_INVDIV_180;
    const Fixed s = sin_degree(theta);
    const Fixed c = cos_degree(theta);
    const Math3D::vec2 centre = GetTireCenter();
    const int32_t cx = centre.x.toInt();
    const int32_t cy = centre.y.toInt();
    // The point is the centre minus R·sin for x and minus R·cos for y, and >> 12 floors to whole
    // pixels. For place 0 with no swing, sin is 0 and cos is 1, giving (cx, cy - R), straight
    // above the centre on a y-down screen.
    const int32_t x = ((Fixed(-TIRERADIUS) * s).raw() + cx * 4096) >> 12;
    const int32_t y = ((Fixed(-TIRERADIUS) * c).raw() + cy * 4096) >> 12;
    return Math3D::vec2(Fixed(x), Fixed(y));
}

// Each drilled nut counts toward the group's hits and the tightened total, and pays kHitCoins.
void BonusTireRim::AddRoundHitNum() {
    mRound.IncreaseContinuousHitNum();
    ++mTightened;
    mCoinNum += kHitCoins;
    bank(kHitCoins);
}

void BonusTireRim::SetSparkAnimForLugNut(XGUI::UIImage* spark, int place) {
    // Places outside 0 to 9 are ignored.
    if (place >= 0 && place < kNutCount) mNuts[place]->SetSparkAnim(spark);
}

void BonusTireRim::StartWrenchDrill(const BonusLugNut* nut) { mWrench->StartDrill(nut); }
void BonusTireRim::EndWrenchDrill() { mWrench->EndDrill(); }
void BonusTireRim::HitBrokenOne(BonusLugNut* nut) { mWrench->HitBrokenOne(nut); }
bool BonusTireRim::IsHitForbid() const { return mWrench->IsForbid(); }

// The first n entries of the order are the candidates (the rest are the
// previous sub-round's nuts); the chosen ones end up at the order's end,
// a reserved broken nut last of all.
void BonusTireRim::GetRandomOrderIndex(int count, int* order, int n, int reserved) {
    if (reserved == kNotReserved) {
        for (int i = 0; i < count; ++i) {
            // The random generator is reseeded from time() before every draw.
            Math3D::Random_Seed(time());
            const int r = Math3D::Random_Int(0, n - 1 - i);
            std::swap(order[r], order[n - 1 - i]);
        }
        // This is a partial shuffle of the first n entries; the chosen ones gather at n-1 downward
        // and then swap into the last count slots. For count 2 and n 8, the picks land in order[7]
        // and order[6], then move to order[9] and order[8], which sends the previous nuts back
        // into the candidate range.
        for (int i = 0; i < count; ++i) std::swap(order[n - 1 - i], order[kNutCount - 1 - i]);
        return;
    }
    // reserved is a position in mOrder. It parks at slot 0, is left out by drawing from 1, and
    // ends in the last slot, with the normal picks just before it.
    std::swap(order[0], order[reserved]);
    for (int i = 0; i < count; ++i) {
        Math3D::Random_Seed(time());
        const int r = Math3D::Random_Int(1, n - 1 - i);
        std::swap(order[r], order[n - 1 - i]);
    }
    std::swap(order[0], order[kNutCount - 1]);
    for (int i = 0; i < count; ++i) std::swap(order[n - 1 - i], order[kNutCount - 2 - i]);
}

int BonusTireRim::GenetateBrokenLugNutID() {
    int empty[kNutCount];
    int count = 0;
    // This collects the mOrder positions whose nuts are empty and returns one at random, or
    // kNotReserved when there are none.
    for (int p = 0; p < kNutCount; ++p)
        if (mNuts[mOrder[p]]->IsEmpty()) empty[count++] = p;
    if (count == 0) return kNotReserved;
    Math3D::Random_Seed(time());
    return empty[Math3D::Random_Int(0, count - 1)];
}

void BonusTireRim::chooseAndRaise(int count, int candidates) {
    GetRandomOrderIndex(count, mOrder, candidates, kNotReserved);
    for (int i = 0; i < count; ++i) mNuts[mOrder[kNutCount - 1 - i]]->StartAppear(Fixed::fromRaw(DELAYTIME[i]));
}

void BonusTireRim::AppearLugNuts(bool first) {
    const BonusRound::AppearInfo& info = mRound.GetCurInfo();
    // The previous sub-round's nuts sit at the end of mOrder, so they are left out of the
    // candidates.
    const int candidates = kNutCount - mRound.GetPreLugNutNum();
    if (mRound.GetAppearLugNutNum() == 1) {
        GetRandomOrderIndex(1, mOrder, first ? kNutCount : candidates, kNotReserved);
        mNuts[mOrder[kNutCount - 1]]->StartAppear(Fixed());
        return;
    }
    if (info.broken == 0) {
        chooseAndRaise(info.normal, candidates);
        return;
    }
    const int p = GenetateBrokenLugNutID();
    if (p == kNotReserved) {
        // With no empty place for the broken nut to fly into, the broken slot becomes one more
        // normal nut.
        chooseAndRaise(info.normal + 1, candidates);
        return;
    }
    GetRandomOrderIndex(info.normal, mOrder, candidates, p);
    // The broken nut comes in at once; the normal ones use the later delays, DELAYTIME[1] onward.
    mNuts[mOrder[kNutCount - 1]]->StartBrokenAppear(Fixed());
    for (int i = 0; i < info.normal; ++i)
        mNuts[mOrder[kNutCount - 2 - i]]->StartAppear(Fixed::fromRaw(DELAYTIME[i + 1]));
}
