// LaneOnTrack: laps, race distances, respawn sections and the section history.
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Track/Layout/TrackSectionHistory.h"
#include "RacingEngine/Track/TrackInfo.h"

namespace {
bool isStartLine(const TrackSection* s) { return s->hasFlag(TrackSection::EF_StartLine); }

// The rounded, saturating rescale base + (d - base) (x) scale.
fx32 rescale(fx32 d, fx32 base, fx32 scale) { return fxa::add32(base, gMulFx32(fxa::sub32(d, base), scale)); }

fx32 lapsLength(uint8_t laps, fx32 length) {
    // The multiplication is unsigned, so a product too large for fx32 wraps instead of being
    // signed overflow.
    return static_cast<fx32>(static_cast<uint32_t>(laps) * static_cast<uint32_t>(length));
}
}  // namespace

void LaneOnTrack::lapForward(const TrackSection* entering, Boolean countLap) {
    // Called before the re-anchor, so mSection is the section being left. The first crossing after
    // the start only clears the before-start mark; later crossings restart the lap distance, and
    // count a lap only with countLap, until the race ends.
    if (isStartLine(mSection)) {
        if (mBeforeStartLine != 0) {
            mBeforeStartLine = 0;
        } else if (!mRaceEnded) {
            mLapDistance = 0;
            if (countLap) ++mLapCount;
        }
    }
    // Driving forward again into the section where the wrong way began ends it.
    if (mWrongWay && entering->mId == mWrongWaySectionId) {
        mWrongWay = False;
        mWrongWaySectionId = -1;
    }
}

void LaneOnTrack::lapBackward() {
    // Behind means against the race direction; stepping back over the start line restores the
    // before-start mark.
    const TrackSection* behind = gIsRaceReversed() ? mSection->getNext() : mSection->getPrev();
    if (behind != nullptr && isStartLine(behind)) mBeforeStartLine = 1;
    // Only the first backward step records its section.
    if (!mWrongWay) {
        mWrongWay = True;
        mWrongWaySectionId = mSection->mId;
    }
}

void LaneOnTrack::checkRankCondition() {
    if (mSection == nullptr || gTrackInfo == nullptr || gTrackInfo->getNumSections() == 0) return;
    const fx32 L = gTrackInfo->getTrackLength();
    const fx32 f = mForwardDistance;
    const TrackSection* c = mSection;
    fx32 d;
    if (!gIsRaceReversed()) {
        // The start section lies at the end of the lap, so its distance is L + f.
        if (isStartLine(c)) {
            d = fxa::add32(L, f);
        } else {
            d = fxa::add32(c->mStartDistance, f);
            // A nonzero mRankBase rescales distances past that base by mRankScale.
            if (c->mRankBase != 0) d = rescale(d, c->mRankBase, c->mRankScale);
        }
    } else {
        // In a reversed race, distances are measured from the other end, offset by the start
        // section's length.
        fx32 l0 = gTrackInfo->getTrackSection(gTrackInfo->getStartSectionIndex())->mLength;
        if (isStartLine(c)) {
            d = fxa::add32(L, fxa::sub32(l0, f));
        } else {
            fx32 e = fxa::sub32(fxa::add32(c->mStartDistance, f), l0);
            if (c->mRankBase != 0) e = rescale(e, fxa::sub32(c->mRankBase, l0), c->mRankScale);
            d = fxa::sub32(L, e);
        }
    }
    // Before the start line, a lap is subtracted. Example: L = 1000, a section starting at 300 and
    // f = 20 gives 320, or −680 before the line; the start section at f = 10 gives 1010 or 10.
    mLapDistance = mBeforeStartLine != 0 ? fxa::sub32(d, L) : d;
}

fx32 LaneOnTrack::computeRealDriveDistance() const {
    fx32 L = gTrackInfo != nullptr ? gTrackInfo->getTrackLength() : 0;
    return fxa::add32(mLapDistance, lapsLength(mLapCount, L));
}

fx32 LaneOnTrack::computeMinimapDistance() const {
    fx32 m = mLapDistance;
    if (mSection != nullptr && mSection->mMinimapBase != 0) m = rescale(m, mSection->mMinimapBase, mSection->mMinimapScale);
    fx32 L = gTrackInfo != nullptr ? gTrackInfo->getTrackLength() : 0;
    return fxa::add32(m, lapsLength(mLapCount, L));
}

// Unlike checkRankCondition, this uses the raw start distances with no rank rescale, and it needs
// gTrackInfo.
fx32 LaneOnTrack::computeRankDistance() const {
    const fx32 L = gTrackInfo->getTrackLength();
    const fx32 laps = lapsLength(mLapCount, L);
    const fx32 f = mForwardDistance;
    const TrackSection* c = mSection;
    if (!gIsRaceReversed()) {
        if (isStartLine(c)) return fxa::add32(laps, f);
        return fxa::add32(fxa::add32(c->mStartDistance, laps), f);
    }
    fx32 back = fxa::sub32(c->mLength, f);
    if (isStartLine(c)) return fxa::add32(laps, back);
    return fxa::add32(fxa::add32(fxa::sub32(L, c->mStartDistance), laps), back);
}

const TrackSection* LaneOnTrack::findNextRespawnSection(fx32& distance) const {
    distance = 0;
    const bool reversed = gIsRaceReversed();
    const bool right = mWhichSide == TrackShape::ES_Right;
    // In a normal race the object's side is preferred; in a reversed race the right previous
    // section is preferred.
    auto step = [&](const TrackSection* s) -> const TrackSection* {
        if (reversed) return s->mPrevRight != nullptr ? s->mPrevRight : s->mPrevLeft;
        const TrackSection* first = right ? s->mNextRight : s->mNextLeft;
        const TrackSection* other = right ? s->mNextLeft : s->mNextRight;
        return first != nullptr ? first : other;
    };
    // The walk ends after passing every section once.
    int limit = gTrackInfo != nullptr ? gTrackInfo->getNumSections() : 0;
    const TrackSection* x = step(mSection);
    for (int i = 0; x != nullptr && i < limit; ++i) {
        if (x->hasFlag(TrackSection::EF_Respawn)) return x;
        x = step(x);
    }
    TRACE("No respawn section ahead of section %d.\n", mSection->mId);
    // With no respawn section found within the limit, the current section is returned.
    return mSection;
}

const TrackSection* LaneOnTrack::findPrevRespawnSection(fx32& distance) const {
    distance = 0;
    if (mHistory == nullptr) return nullptr;
    // The history is scanned from index 0, and the first respawn section found is returned.
    for (int i = 0; i < mHistory->getCount(); ++i) {
        const TrackSection* s = mHistory->get(i);
        if (s != nullptr && s->hasFlag(TrackSection::EF_Respawn)) return s;
    }
    return nullptr;
}

void LaneOnTrack::reset() {
    mLapCount = 0;
    mRaceEnded = false;
    mBeforeStartLine = 1;
    mLapDistance = 0;
    mRemoteDistance = 0;
    mWrongWay = False;
    mWrongWaySectionId = -1;
    // The position is kept; only lap and direction state are cleared.
    mReversed = false;
}

void LaneOnTrack::setSectionHistory(TrackSectionHistory* history) {
    mHistory = history;
    if (mHistory != nullptr && mSection != nullptr) fillHistory(mSection);
}

void LaneOnTrack::initSectionHistory(const TrackSection* section) {
    if (mHistory != nullptr) fillHistory(section);
}

namespace {
const TrackSection* backOf(const TrackSection* s) {
    // At an open chain end, the cross-road pair's neighbour continues the walk.
    if (const TrackSection* p = s->getPrev()) return p;
    if (s->mCrossRoadPair != nullptr) return s->mCrossRoadPair->getPrev();
    return nullptr;
}

const TrackSection* forwardOf(const TrackSection* s) {
    if (const TrackSection* n = s->getNext()) return n;
    if (s->mCrossRoadPair != nullptr) return s->mCrossRoadPair->getNext();
    return nullptr;
}
}  // namespace

void LaneOnTrack::fillHistory(const TrackSection* section) {
    mHistory->reset();
    if (section == nullptr) return;
    // n is the history's count after reset.
    const int n = mHistory->getCount();
    const TrackSection* x = section;
    for (int i = 0; i < n; ++i)
        if (const TrackSection* b = backOf(x)) x = b;
    // Enters n sections going forward from there, then the given section last. Example: n = 4 with
    // sections 1 to 9 in a row at section 6 walks back to 2, then enters 2, 3, 4, 5 and 6.
    for (int i = 0; i < n; ++i) {
        mHistory->enter(x);
        if (const TrackSection* f = forwardOf(x)) x = f;
    }
    mHistory->enter(section);
}
