// CpuCarController: the lateral-target helpers nothing in the game calls:
// the nearest path of a section, the gap rule by division, and the targets
// on a plain road, at a fork and at a crossing.
#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/CpuCarController.h"
#include "RacingEngine/Car/Parts/AIConfigure.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// A branch no wider than this (18.0) is a narrow short cut.
constexpr fx32 kNarrowWidth = 18 * 4096;
// The targets at a fork (75.0) and at a crossing (90.0).
constexpr fx32 kForkFactor = 75 * 4096;
constexpr fx32 kCrossFactor = 90 * 4096;
// Paths are numbered 1 to 4 here, and path p is bit p-1 of a section's mask.
constexpr uint32_t kHighestPath = 4;

// A section counts as narrow when the maximum left and right side distances of its start shape add
// up to at most 18.0. For example, 8.0 + 9.0 = 17.0 is narrow. A missing section or a missing
// start shape is never narrow.
bool narrow(const TrackSection* s) {
    if (s == nullptr || s->mStartShape == nullptr) return false;
    const TrackShape& shape = *s->mStartShape;
    return fxa::add32(shape.getMaxSideDistance(TrackShape::ES_Left), shape.getMaxSideDistance(TrackShape::ES_Right)) <=
           kNarrowWidth;
}

// The first vertex of a cross-section (its outermost left one).
Vector3Fx firstVertex(const TrackShape* shape) {
    // Without a shape this yields a default-constructed vector.
    if (shape == nullptr) return Vector3Fx();
    return shape->getVertex(TrackShape::ES_Left, shape->getNumSegmentsEachSide(TrackShape::ES_Left));
}

// These link steps accept null, so a chain such as prevOf(prevOf(x)) yields null at a missing link
// instead of dereferencing it.
const TrackSection* nextOf(const TrackSection* s) { return s != nullptr ? s->getNext() : nullptr; }
const TrackSection* prevOf(const TrackSection* s) { return s != nullptr ? s->getPrev() : nullptr; }

// 1/4096 .. 1.0.
fx32 drawChance() { return Random::sGetFx32(1, 4096); }

}  // namespace

// The upward pass runs first. For example, with n = 2 and a mask holding paths 1 and 3 (0b101),
// path 3 is found before path 1 is tried. An n above 3 skips the upward pass, and an n below 2
// skips the downward one.
uint32_t CpuCarController::findANearAIPath(const TrackSection* S, int n) {
    if (S == nullptr) return 0;
    auto has = [S](int p) { return (S->mAIPathMask & (1u << (p - 1))) != 0; };
    if (n <= 3)
        for (int p = n + 1 < 1 ? 1 : n + 1; p <= static_cast<int>(kHighestPath); ++p)
            if (has(p)) return static_cast<uint32_t>(p);
    // For n above 5 the downward pass starts at path 4, so paths 1 to 4 are all still searched.
    if (n >= 2)
        for (int p = n - 1 > 4 ? 4 : n - 1; p >= 1; --p)
            if (has(p)) return static_cast<uint32_t>(p);
    return 0;
}

fx32 CpuCarController::findEmptyLane(fx32 x) const { return gapRule(x, ownFactor(), mLaneGap, True); }

// The expected factor stays 0 unless the nearest kart ahead is closer than mNearRange (10.0 by
// default). Clearing mSideChoice lets the next fork's shortcut draw pick a side again.
void CpuCarController::calculateExpectedFactorInNormalRoad(const TrackSection*, Boolean reversed) {
    mSideChoice = 0;
    fx32 distance = 0;
    const Car* other = nearestKartAhead(distance, reversed);
    mExpectedFactor =
        other != nullptr && distance < mNearRange ? gapRule(sideFactorOf(*other), ownFactor(), mLaneGap, False) : 0;
}

void CpuCarController::calculateExpectedFactorInSplit(const TrackSection* S, Boolean reversed) {
    const TrackSection* a = nullptr;
    const TrackSection* b = nullptr;
    // Forward, the branches are the sections after the previous section's left and right next
    // links. Reversed, they lie two steps back from S's left and right previous links.
    if (!reversed) {
        const TrackSection* Q = prevOf(S);
        a = Q != nullptr ? nextOf(Q->mNextLeft) : nullptr;
        b = Q != nullptr ? nextOf(Q->mNextRight) : nullptr;
    } else if (S != nullptr) {
        a = prevOf(prevOf(S->mPrevLeft));
        b = prevOf(prevOf(S->mPrevRight));
    }
    const bool narrowA = narrow(a), narrowB = narrow(b);
    const fx32 r = drawChance();
    // When both branches are narrow, a random side is always drawn. Otherwise a narrow branch is
    // taken only when the draw falls below the shortcut percent and no side is set yet, and branch
    // a is checked before branch b.
    if (narrowA && narrowB) {
        mSideChoice = Random::sGetUInt32(100) <= 50 ? 1 : 2;
    } else if (r < AIConfigure::getInstance()->mShortcutPercent && mSideChoice == 0) {
        if (narrowA) mSideChoice = 1;
        else if (narrowB) mSideChoice = 2;
    }
    // Side 1 gives -75.0, while side 0 or 2 gives +75.0. A side set by an earlier call and not
    // redrawn here is reused.
    mExpectedFactor = mSideChoice == 1 ? -kForkFactor : kForkFactor;
}

// The partner's previous link is used if it starts beyond S in race direction, and otherwise its
// next link. If neither lies beyond S, or the shortcut draw fails, the target is left unchanged.
void CpuCarController::calculateExpectedFactorInCrossRoad(const TrackSection* S, Boolean reversed) {
    if (S == nullptr) return;
    const TrackSection* partner = S->mCrossRoadPair;
    const TrackSection* X = prevOf(partner);
    const TrackSection* Y = nextOf(partner);
    // Without a next link on the partner, S's own neighbour in race direction is used.
    if (Y == nullptr) Y = reversed ? S->getPrev() : S->getNext();
    auto beyond = [S, reversed](const TrackSection* t) {
        return t != nullptr &&
               (reversed ? t->mStartDistance < S->mStartDistance : t->mStartDistance > S->mStartDistance);
    };
    const TrackSection* chosen = beyond(X) ? X : (beyond(Y) ? Y : nullptr);
    const fx32 r = drawChance();
    if (chosen == nullptr || r >= AIConfigure::getInstance()->mShortcutPercent) return;
    // u runs along S between the outer-left vertices of its start and end shapes, and w runs from
    // that start toward the chosen section. The sign of cross(w, u).y picks the side: negative
    // gives -90.0 and side 1, anything else +90.0 and side 2.
    const Vector3Fx start = firstVertex(S->mStartShape);
    Vector3Fx u = firstVertex(S->mEndShape) - start;
    Vector3Fx w = firstVertex(chosen->mStartShape) - start;
    if (u != Vector3Fx::ZERO) u.normalize();
    if (w != Vector3Fx::ZERO) w.normalize();
    Vector3Fx n = w.crossProduct(u);
    n.normalize();
    mExpectedFactor = n.y < 0 ? -kCrossFactor : kCrossFactor;
    mSideChoice = n.y < 0 ? 1 : 2;
}

fx32 CpuCarController::calculateCarAngleYaw() const {
    QZK_ASSERT_MSG(false, "0");
    return 0;
}
