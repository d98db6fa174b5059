// CarOnTrack: walks along the lane's branch of sections (snowboard and jump
// runs, the section at a forward distance) and the height above the road.
// Every walk ends where it comes back to the section it started from, so a
// ring of such sections cannot hold it forever.
#include "General/Debug/Trace.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {
constexpr fx32 kOne = 4096;

const TrackSection* branchNext(const TrackSection* s, TrackShape::ESide side) {
    return side == TrackShape::ES_Right ? s->mNextRight : s->mNextLeft;
}
}  // namespace

fx32 CarOnTrack::getHeightAboveRoad(const VecFx32& p) const { return (Vector3Fx(p) - mLane.mGroundPosition).getNorm(); }

fx32 CarOnTrack::getSnowBoardRemainLength() const {
    const TrackSection* start = mLane.mSection;
    if (start == nullptr) return 0;
    fx32 sum = gMulFx32(fxa::sub32(kOne, mLane.mForwardFactor), start->mLength);
    for (const TrackSection* x = branchNext(start, mLane.mWhichSide);
         x != nullptr && x != start && x->hasFlag(TrackSection::EF_SnowBoard); x = branchNext(x, mLane.mWhichSide))
        sum = fxa::add32(sum, x->mLength);
    if (sum == 0) TRACE("Warning the left snow board lentgh is Zero!!!!\n");
    return sum;
}

void CarOnTrack::computeJumpSectionInfo(Boolean forward, fx32& length, fx32& height) const {
    const TrackSection* start = mLane.mSection;
    const TrackSection* x = start;
    fx32 sum = 0;
    length = height = 0;
    if (start == nullptr) return;
    do {
        if (!x->hasFlag(TrackSection::EF_Jump)) break;
        sum = fxa::add32(sum, x->mLength);
        x = forward ? branchNext(x, mLane.mWhichSide) : x->getPrev();
    } while (x != nullptr && x != start);
    length = sum;
    if (sum == 0) TRACE("Warning the jump section length is Zero!!!!\n");
    const bool landing = x != nullptr && !x->hasFlag(TrackSection::EF_Jump);
    height = landing ? fxa::sub32(mLane.mGroundPosition.y, x->mStartShape->getCenterVertex().y) : 0;
}

const TrackSection* CarOnTrack::computeSectionFromForwardDistance(fx32 d, const TrackSection* section) const {
    const TrackSection* x = section;
    fx32 atStart = d;
    while (x != nullptr && !x->hasFlag(TrackSection::EF_Jump) && x->mLength < d) {
        const TrackSection* next = branchNext(x, mLane.mWhichSide);
        if (next == nullptr) break;
        d = fxa::sub32(d, x->mLength);
        if (next == section) {
            // Once round the ring without getting nearer: it has no length.
            if (d >= atStart) break;
            atStart = d;
        }
        x = next;
    }
    return x;
}
