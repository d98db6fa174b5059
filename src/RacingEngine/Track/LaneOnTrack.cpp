// LaneOnTrack: placing, moving, crossing sections and re-anchoring.
#include "RacingEngine/Track/LaneOnTrack.h"

#include "General/Debug/Assert.h"
#include <climits>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Layout/TrackSectionHistory.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {
// Zero counts as the right side here, unlike limitSideOf.
TrackShape::ESide sideOf(fx32 s) { return s >= 0 ? TrackShape::ES_Right : TrackShape::ES_Left; }
// The side used by the border limits: right only for a positive distance.
TrackShape::ESide limitSideOf(fx32 s) { return s > 0 ? TrackShape::ES_Right : TrackShape::ES_Left; }
// Negating INT32_MIN would overflow, so it saturates to INT32_MAX.
fx32 magnitude(fx32 d) { return d == INT32_MIN ? INT32_MAX : (d < 0 ? -d : d); }
}  // namespace

// The snapshot is what mSectionChanged and compute2dPositionLast compare against.
void LaneOnTrack::updateLastFrameInfo() {
    mLastSection = mSection;
    mLastSideDistance = mSideDistance;
    mLastForwardDistance = mForwardDistance;
    mLastDeltaAngle = mDeltaAngle;
    mLastWhichSide = mWhichSide;
}

// Resets the per-update counters so the following updateRecursive starts at depth 1 with no
// cross-road switches used.
void LaneOnTrack::place(const TrackSection* section, fx32 s, TrackShape::ESide side) {
    if (mSection != section) mPrevLaneVector = mLaneVector;
    mSection = section;
    mForwardDistance = mForwardFactor = mEndSideDistance = 0;
    mSideDistance = s;
    mWhichSide = side;
    mRecursionDepth = 0;
    mCrossRoadSwitches = 0;
    mSectionChanged = false;
}

void LaneOnTrack::setPosition(const TrackSection* section, fx32 f, fx32 s, Boolean updateHeight,
                              Boolean clearStartFlag) {
    QZK_ASSERT(section != __null);
    // The object starts at side 0 and the whole (f, s) is applied as a move, with lap counting
    // off, so crossing the start line while placing counts no lap.
    place(section, 0, sideOf(s));
    updateRecursive(f, s, False);
    if (updateHeight)
        updateHeightOnTrack();
    else
        mGroundPosition = mLanePosition;
    if (clearStartFlag && gTrackInfo != nullptr && mSection != gTrackInfo->getTrackSection(gTrackInfo->getStartSectionIndex()))
        mBeforeStartLine = 0;
    updateLastFrameInfo();
    checkRankCondition();
}

void LaneOnTrack::setPosition(const TrackSection* section, fx32 f, fx32 s, TrackShape::ESide side,
                              Boolean updateHeight) {
    QZK_ASSERT(section != __null);
    place(section, s, side);
    // Here s is set directly and only f is applied as a move, with lap counting on.
    updateRecursive(f, 0, True);
    if (updateHeight)
        updateHeightOnTrack();
    else
        mGroundPosition = mLanePosition;
    updateLastFrameInfo();
    checkRankCondition();
}

void LaneOnTrack::init(const TrackSection* section, fx32 f, fx32 s) {
    QZK_ASSERT(section != __null);
    setPosition(section, f, s, True, False);
    // reset runs after placement and undoes any lap state the placement changed.
    // checkRankCondition is called again because reset sets mBeforeStartLine back to 1.
    reset();
    initSectionHistory(mSection);
    checkRankCondition();
}

void LaneOnTrack::updateLaneOnTrack(fx32 distance, Angle& heading, Boolean newFrame, Boolean countLap) {
    int32_t ds = 0, df = 0;
    if (mSection == nullptr) return;
    // If Capsule2D cannot resolve the heading, the update still runs with zero deltas, so the
    // ground and rank are still refreshed.
    if (!Capsule2D::calculateSideAndForwardDistance(heading, distance, mSection, ds, df)) ds = df = 0;
    updateLaneOnTrack(df, ds, newFrame, True, countLap);
}

void LaneOnTrack::updateLaneOnTrack(fx32 df, fx32 ds, Boolean newFrame, Boolean updateHeight, Boolean countLap) {
    if (mSection == nullptr) return;
    mSectionChanged = false;
    // On a new frame, the previous state is snapshotted before moving, and mReversed is taken from
    // the sign of df, so a backward move looks at the previous section for the next direction.
    if (newFrame) {
        updateLastFrameInfo();
        mReversed = df < 0;
        mRecursionDepth = 0;
        mCrossRoadSwitches = 0;
    }
    updateRecursive(df, ds, countLap);
    if (updateHeight)
        updateHeightOnTrack();
    else
        mGroundPosition = mLanePosition;
    checkRankCondition();
    // This is set last because updateRecursive may re-anchor the object into other sections.
    mSectionChanged = mLastSection != mSection;
}

Vector3Fx LaneOnTrack::worldPointOf(fx32 f, fx32 s) const {
    Vector3Fx p;
    mSection->mStartShape->computeUnlimitLanePoint(mWhichSide, s, p);
    return p + mSection->mDirection * f;
}

// The crossing direction d is crossed with the lane direction, and the y sign says which side of
// the lane the pair lies on. A right-border exit with the pair on that side, or a left exit
// without, goes to the pair's previous section; otherwise it goes to the pair's next section.
Boolean LaneOnTrack::crossRoadSwitch(fx32 f, fx32 s, TrackShape::ESide limitSide) {
    const TrackSection* pair = mSection->mCrossRoadPair;
    if (pair == nullptr || mCrossRoadSwitches >= kMaxCrossRoadSwitches) return False;
    Vector3Fx d = pair->mStartShape->getCenterVertex() - mSection->mStartShape->getCenterVertex();
    if (d != Vector3Fx::ZERO) d.normalize();
    bool t = d.crossProduct(mLaneDirection).y > 0;
    bool right = limitSide == TrackShape::ES_Right;
    const TrackSection* target = (right && t) || (!right && !t) ? pair->getPrev() : pair->getNext();
    if (target == nullptr) return False;
    ++mCrossRoadSwitches;
    Vector3Fx p = worldPointOf(f, s);
    // This call reruns updateRecursive in the target section, so the counter bounds the
    // back-and-forth.
    calculate2DPositionOnTrack(p, target);
    return True;
}

void LaneOnTrack::updateRecursive(fx32 df, fx32 ds, Boolean countLap) {
    // Adds saturate, so a huge delta clamps instead of wrapping.
    fx32 f = fxa::add32(mForwardDistance, df);
    fx32 s = fxa::add32(mSideDistance, ds);
    // Depth grows across the nested calls made through calculate2DPositionOnTrack. Past depth 2, a
    // position beyond the section's ends is stored as it is instead of entering yet another
    // section.
    ++mRecursionDepth;
    TrackShape::ESide limitSide = limitSideOf(s);
    fx32 b = getCurrentMaxSideDist(f, mSection, limitSide);
    fx32 fl = getCurrentMaxForwardDist(s, mSection);
    // The forward limit depends on s, because a tapering border ends before or after mLength.
    bool leaving = f < 0 || f > fl;
    bool entered = false;
    Vector3Fx remembered = mLaneDirection;
    const TrackSection* rememberedSection = mSection;
    // The object is outside this side's border on a crossing, and a switch is still allowed.
    if (b < magnitude(s) && mSection->hasFlag(TrackSection::EF_CrossRoad) && crossRoadSwitch(f, s, limitSide)) {
        entered = true;
    } else {
        updateSideDistance(s);
        // The result is the side position as a fraction of the border, e.g. s = 2048 with b = 8192
        // gives 0.25 (1024). A zero border gives 0.
        mSideFactor = b != 0 ? FX_DivAsync(s, b) : 0;
        if (mRecursionDepth <= 2 && leaving) {
            remembered = mLaneDirection;
            // Example: f = 5000 in a section 4096 long moves on to the next section, where the
            // nested call places the point again.
            entered = static_cast<bool>(f < 0 ? onEnterPrevSection(f, s, countLap) : onEnterNextSection(f, s, countLap));
        } else {
            mForwardDistance = f;
            mForwardFactor = gDivFx32(f, mSection->mLength);
        }
    }
    // With no movement and no section change, the lane position and angle stay as they were.
    if (df != 0 || ds != 0 || entered) {
        // The section left in this call becomes mLastSection, so mSectionChanged and the entered
        // angle refer to it.
        if (entered) mLastSection = rememberedSection;
        updateDeltaAngle(entered, remembered, ds);
        VEC_MultAdd(mForwardFactor, &mLaneVector, &mStartLanePoint, &mLanePosition);
    }
}

void LaneOnTrack::updateDeltaAngle(bool entered, const Vector3Fx& rememberedDirection, fx32 ds) {
    fx32 cosine = 0;
    int sign = 1;
    // On entering a section, the turn is measured between the new lane direction and the one
    // before the move. It is stored as the last angle too.
    if (entered) {
        Vector3Fx d1 = mLaneDirection, d0 = rememberedDirection;
        if (ds < 0) {
            d1 = -d1;
            d0 = -d0;
        }
        calculateAngle(d1, d0, mGroundNormal, cosine, sign);
        mDeltaAngle = mLastDeltaAngle = sign * Angle::indexToDegrees(gAcosIdx(cosine));
    } else {
        // Within the section, the turn is measured from the travel direction (the lane direction
        // flipped when reversed) to the next section's direction.
        Vector3Fx d = mReversed ? -mLaneDirection : mLaneDirection;
        calculateAngle(mNextDirection, d, mGroundNormal, cosine, sign);
        mDeltaAngle = sign * Angle::indexToDegrees(gAcosIdx(cosine));
    }
}

void LaneOnTrack::updateSideDistance(fx32 s) {
    mSideDistance = s;
    fx32 sinEnd = mSection->getEndShapeSine();
    // The end side distance keeps the same lateral offset across cross-sections of different
    // slant: s × sinStart / sinEnd. For example, s = 8192, sinStart = 4096 and sinEnd = 2048 give
    // 16384. A zero end sine gives 0.
    mEndSideDistance = sinEnd != 0 ? FX_DivAsync(gMulFx32(s, mSection->getStartShapeSine()), sinEnd) : 0;
    mWhichSide = sideOf(s);
    mSection->mStartShape->computeUnlimitLanePoint(mWhichSide, mSideDistance, mStartLanePoint);
    mSection->mEndShape->computeUnlimitLanePoint(mWhichSide, mEndSideDistance, mEndLanePoint);
    mLaneDirection = mEndLanePoint - mStartLanePoint;
    if (mLaneDirection != Vector3Fx::ZERO) mLaneDirection.normalize();
    // The lane vector spans the section's length along the lane, so mStartLanePoint + factor ×
    // vector is the lane position.
    mLaneVector = mLaneDirection * mSection->mLength;
    updateNextDirection(mReversed);
}

void LaneOnTrack::updateNextDirection(bool backwards) {
    const TrackSection* s = mSection;
    bool right = mWhichSide == TrackShape::ES_Right;
    // The neighbour on the object's side is preferred. Otherwise it uses getPrev/getNext of the
    // cross-road pair (for crossings) or of the section itself.
    const TrackSection* x = backwards ? (right ? s->mPrevRight : s->mPrevLeft) : (right ? s->mNextRight : s->mNextLeft);
    if (x == nullptr) {
        const TrackSection* y = s->hasFlag(TrackSection::EF_CrossRoad) ? s->mCrossRoadPair : s;
        if (y != nullptr) x = backwards ? y->getPrev() : y->getNext();
    }
    if (x == nullptr) {
        // Once per loaded track: objects standing at the chain's open end
        // would repeat it every frame.
        if (gTrackInfo != nullptr && !gTrackInfo->firstMissingLink(backwards)) return;
        if (backwards)
            TRACE("ERROR: the prev section of Section %d is NULL,\n", s->mId);
        else
            TRACE("ERROR: the next section ptr of Section %d is null\n", s->mId);
        return;
    }
    mNextDirection = backwards ? -x->mDirection : x->mDirection;
}

Boolean LaneOnTrack::onEnterNextSection(fx32 f, fx32 s, Boolean countLap) {
    return onEnterNeighbour(mSection->mNextLeft, mSection->mNextRight, true, f, s, countLap);
}

Boolean LaneOnTrack::onEnterPrevSection(fx32 f, fx32 s, Boolean countLap) {
    return onEnterNeighbour(mSection->mPrevLeft, mSection->mPrevRight, false, f, s, countLap);
}

// Moves into the neighbour on the object's side (the other one where only one
// exists), switching to a cross-road pair at the end of its chain, and counts
// the lap in the race's direction.
Boolean LaneOnTrack::onEnterNeighbour(const TrackSection* left, const TrackSection* right, bool ahead, fx32 f,
                                      fx32 s, Boolean countLap) {
    // Saved before the re-anchor overwrites mLaneVector.
    mPrevLaneVector = mLaneVector;
    const TrackSection* n = left;
    // With both neighbours present, the right-side object takes the right one. With only one
    // present, that one is taken whatever the side.
    if (left != nullptr && right != nullptr && mWhichSide == TrackShape::ES_Right) n = right;
    if (left == nullptr) n = right;
    if (n == nullptr) {
        // The chain ends here: the object stays outside its section.
        mForwardDistance = f;
        mForwardFactor = gDivFx32(f, mSection->mLength);
        return False;
    }
    Boolean switched = False;
    bool noNext = n->mNextLeft == nullptr && n->mNextRight == nullptr;
    bool noPrev = n->mPrevLeft == nullptr && n->mPrevRight == nullptr;
    // A crossing neighbour whose chain is open at either end is replaced by its pair.
    if (n->hasFlag(TrackSection::EF_CrossRoad) && (noNext || noPrev) && n->mCrossRoadPair != nullptr) {
        n = n->mCrossRoadPair;
        switched = True;
    }
    if (mHistory != nullptr) mHistory->enter(n);
    // A move counts as forward for laps when moving ahead in a normal race, or back in a reversed
    // one.
    if (ahead != gIsRaceReversed())
        lapForward(n, countLap);
    else
        lapBackward();
    // Computed while mSection is still the section being left, since worldPointOf reads it.
    Vector3Fx p = worldPointOf(f, s);
    calculate2DPositionOnTrack(p, n);
    // Only a swap to a cross-road pair returns True; a plain entry returns False.
    return switched;
}

void LaneOnTrack::calculate2DPositionOnTrack(Vector3Fx& p, const TrackSection* section) {
    fx32 f = 0, s = 0;
    TrackShape::ESide side = TrackShape::ES_Left;
    get2DPositionOnTrack(p, section, f, s, side);
    // A point located slightly behind the start of the next section is clamped to its start.
    if (section == mSection->getNext() && f < 0) f = 0;
    if (section != mSection) mPrevLaneVector = mLaneVector;
    mSection = section;
    mForwardFactor = mForwardDistance = mEndSideDistance = 0;
    mSideDistance = s;
    mWhichSide = mLastWhichSide = side;
    mSectionChanged = false;
    // Starts at forward 0 and applies f as a move, so a point beyond this section moves on again.
    updateRecursive(f, 0, True);
    // The ground position is set without a ground search.
    mGroundPosition = mLanePosition;
    checkRankCondition();
    mSectionChanged = mLastSection != mSection;
}

void LaneOnTrack::get2DPositionOnTrack(const Vector3Fx& p, const TrackSection* section, fx32& f, fx32& s,
                                       TrackShape::ESide& side) {
    fx32 a = section->getStartShapeSine();
    const Vector3Fx& dir = section->mDirection;
    // r is split into h along the direction and the perpendicular distance m. Dividing m by the
    // start cross-section's sine turns it into a distance along that slanted cross-section.
    Vector3Fx r = p - section->mStartShape->getCenterVertex();
    if (r.crossProduct(dir).y > 0) side = TrackShape::ES_Right;
    fx32 h = r.dotProduct(dir);
    fx32 m = (r - dir * h).getNorm();
    if (a != 0) s = FX_DivAsync(m, a);
    Vector3Fx lane;
    section->mStartShape->computeUnlimitLanePoint(side, s, lane);
    // Left side distances are negative, matching sideOf.
    if (side == TrackShape::ES_Left) s = fxa::neg32(s);
    Vector3Fx v(fxa::sub32(p.x, lane.x), 0, fxa::sub32(p.z, lane.z));
    // f is the horizontal distance from the lane point. Its sign is applied only from 2000 up:
    // below that it stays non-negative, and a point exactly square to the direction gives 0.
    f = v.getNorm();
    if (f >= 2000) {
        fx32 along = v.dotProduct(dir);
        if (along < 0)
            f = fxa::neg32(f);
        else if (along == 0)
            f = 0;
    }
}

void LaneOnTrack::transformToSection(Capsule2D& capsule, const TrackSection* from, const TrackSection* other) {
    if (from == other) return;
    // The side is read from the sign of the capsule's side distance.
    transformToSection(capsule, from, sideOf(capsule.mCenter.x), other);
}

void LaneOnTrack::transformToSection(Capsule2D& capsule, const TrackSection* other) const {
    transformToSection(capsule, mSection, mWhichSide, other);
}

void LaneOnTrack::transformToSection(Capsule2D& capsule, const TrackSection* from, TrackShape::ESide side,
                                     const TrackSection* other) {
    if (from == nullptr || other == nullptr) return;
    Vector3Fx world;
    // The capsule centre holds (side, forward): x is the side distance, y the forward distance.
    from->mStartShape->computeUnlimitLanePoint(side, capsule.mCenter.x, world);
    world += from->mDirection * capsule.mCenter.y;
    fx32 f = 0, s = 0;
    TrackShape::ESide located = TrackShape::ES_Left;
    get2DPositionOnTrack(world, other, f, s, located);
    capsule.mCenter = Vector2Fx(s, f);
    // Recomputes the capsule's derived data from the new centre.
    capsule.calculate();
}

const TrackSection* LaneOnTrack::getNextSectionPtr() const { return mSection->getNext(); }
