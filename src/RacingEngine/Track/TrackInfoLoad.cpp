// TrackInfo: checking and taking in the two images of a track.
#include <cstdio>
#include <map>

#include "General/Debug/Trace.h"
#include "RacingEngine/Track/Layout/TrackImage.h"
#include "RacingEngine/Track/TrackInfo.h"

using TrackImage::Reader;

// Works through the images stored in a TrackInfo. C reads the collision image and G the graphics
// image. mSectionAt maps record offsets to section ids for resolving links. mShapeAt stops a
// cross-section from being taken in twice. mFaceFirst holds each section's first face until finish
// gives the faces their addresses.
class TrackInfoLoader {
public:
    // The readers view the TrackInfo's own buffers. The loader writes marks into mCollision in
    // place but never resizes it, so the views stay valid.
    TrackInfoLoader(TrackInfo& info) : mInfo(info), C(info.mCollision.data(), info.mCollision.size()),
                                       G(info.mGraphics.data(), info.mGraphics.size()) {}

    // The failed check, or null when both images are sound.
    const char* run() {
        // The order matters. header sets the counts the later steps use. The sub-space and
        // speed-lane tables must exist before section checks indices against them. finish runs
        // last because mFaces keeps growing until every section is read.
        if (const char* e = header()) return e;
        if (const char* e = sectionTable()) return e;
        if (const char* e = subSpaces()) return e;
        if (const char* e = speedLanes()) return e;
        for (int i = 0; i < mInfo.mNumSections; ++i)
            if (const char* e = section(i)) return e;
        if (const char* e = displayLists()) return e;
        if (const char* e = paths()) return e;
        finish();
        return nullptr;
    }

private:
    const char* header() {
        // The header is read as one record of HF_Size bytes at offset 0. The counts are signed
        // 16-bit values, so each is at most 32767.
        if (!G.inside(0, 1, TrackImage::HF_Size)) return "graphics header";
        mInfo.mNumSections = G.s16(TrackImage::HF_SectionCount);
        mInfo.mNumDisplayLists = G.s16(TrackImage::HF_DisplayListCount);
        mInfo.mStartSection = G.s16(TrackImage::HF_StartSection);
        if (mInfo.mNumSections < 1) return "section count";
        if (mInfo.mNumDisplayLists < 0) return "display-list count";
        if (mInfo.mStartSection < 0 || mInfo.mStartSection >= mInfo.mNumSections) return "start section";
        return nullptr;
    }

    const char* sectionTable() {
        int n = mInfo.mNumSections;
        // The table has count + 1 words, and the last one must be zero. For example, 3 sections
        // need 16 bytes: three non-zero offsets, then 0.
        if (!C.inside(0, static_cast<uint64_t>(n) + 1, 4)) return "section table";
        for (int i = 0; i < n; ++i) {
            uint32_t off = C.u32(4u * i);
            if (off == 0) return "section table";
            if (!C.inside(off, 1, TrackImage::kSectionSize)) return "section offset";
            // The mark bit is masked out before the id is compared with the table position. Two
            // entries that name the same record cannot both pass, since the record holds one id.
            if ((C.u32(off + TrackImage::SF_Id) & ~TrackImage::kUnrelocatedSection) != static_cast<uint32_t>(i))
                return "section id";
            mSectionAt[off] = i;
        }
        if (C.u32(4u * n) != 0) return "section table";
        // Sized once: link hands out pointers into mSections, so the vector must not grow after
        // this.
        mInfo.mSections.assign(static_cast<size_t>(n), TrackSection());
        return nullptr;
    }

    const char* link(uint32_t off, const TrackSection*& out) {
        out = nullptr;
        // Zero is no link. Any other offset must be the exact start of a record listed in the
        // section table.
        if (off == 0) return nullptr;
        auto it = mSectionAt.find(off);
        if (it == mSectionAt.end()) return "section link";
        out = &mInfo.mSections[static_cast<size_t>(it->second)];
        return nullptr;
    }

    // The cross-section at off, taken in once however often it is named.
    const char* shape(uint32_t off, const TrackShape*& out) {
        // A repeated offset returns the earlier pointer. mShapes is a deque, so emplace_back
        // leaves those pointers valid.
        auto it = mShapeAt.find(off);
        if (it != mShapeAt.end()) {
            out = it->second;
            return nullptr;
        }
        if (!C.inside(off, 1, TrackImage::kShapeSize)) return "shape offset";
        // The top bit of each count is masked off before use.
        int nL = C.u16(off) & 0x7FFF, nR = C.u16(off + 2) & 0x7FFF;
        // A side of 0 segments is a road that ends at the centre vertex on
        // that side; a cross-section with neither side has no road at all.
        if (nL < 1 && nR < 1) {
            because("the cross-section at offset %u has no segment on either side: there is no road to drive on", off);
            return "shape segment count";
        }
        uint64_t v = C.u32(off + 4), nrm = C.u32(off + 8), sd = C.u32(off + 12);
        // The vertex and normal offsets point at the centre vertex, and the left side lies before
        // it. With nL = 2 and nR = 3, count is 6: six 12-byte entries from v - 24, and five side
        // distances from sd - 8. The first test in each check keeps the subtraction from wrapping.
        uint64_t count = static_cast<uint64_t>(nL) + 1 + nR;
        if (v < 12u * nL || !C.inside(v - 12u * nL, count, 12)) return "shape vertices";
        if (nrm < 12u * nL || !C.inside(nrm - 12u * nL, count, 12)) return "shape normals";
        if (sd < 4u * nL || !C.inside(sd - 4u * nL, count - 1, 4)) return "shape side distances";
        std::vector<Vector3Fx> vertices, normals;
        std::vector<fx32> sides;
        for (uint64_t k = 0; k < count; ++k) {
            vertices.push_back(C.vec(v - 12u * nL + 12 * k));
            normals.push_back(C.vec(nrm - 12u * nL + 12 * k));
        }
        for (uint64_t k = 0; k + 1 < count; ++k) sides.push_back(C.i32(sd - 4u * nL + 4 * k));
        mInfo.mShapes.emplace_back(nL, nR, std::move(vertices), std::move(normals), std::move(sides));
        // The record is marked as taken in.
        uint16_t marked[2] = {static_cast<uint16_t>(nL), static_cast<uint16_t>(nR)};
        // Both counts are written back without their top bits.
        std::memcpy(mInfo.mCollision.data() + off, marked, sizeof marked);
        out = mShapeAt[off] = &mInfo.mShapes.back();
        return nullptr;
    }

    const char* faces(TrackSection& s, uint32_t at) {
        // The corners pick a shape, so section must set both shapes before calling this.
        uint32_t count = C.u32(at + TrackImage::SF_FaceCount);
        uint32_t off = C.u32(at + TrackImage::SF_Faces);
        if (!C.inside(off, count, TrackImage::kFaceSize)) return "faces";
        for (uint32_t i = 0; i < count; ++i) {
            UnitFace f;
            std::memcpy(&f, mInfo.mCollision.data() + off + i * TrackImage::kFaceSize, sizeof f);
            for (const UnitFace::Corner& c : f.mCorners) {
                const TrackShape* shape = c.mShape != 0 ? s.mStartShape : s.mEndShape;
                // A corner with a non-zero mShape uses the start shape; mSide 0 is the right side.
                // An index may be 0 to n inclusive, since n segments have n + 1 vertices counting
                // the centre.
                int n = shape->getNumSegmentsEachSide(c.mSide == 0 ? TrackShape::ES_Right : TrackShape::ES_Left);
                if (c.mIndex < 0 || c.mIndex > n) return "face corner";
            }
            mInfo.mFaces.push_back(f);
        }
        s.mFaceCount = count;
        // There is one entry per section, in id order, because run calls section for 0, 1, 2 and
        // so on. finish depends on that order.
        mFaceFirst.push_back(mInfo.mFaces.size() - count);
        return nullptr;
    }

    const char* section(int i) {
        // sectionTable has already checked that this offset holds a whole record.
        uint32_t at = C.u32(4u * i);
        TrackSection& s = mInfo.mSections[static_cast<size_t>(i)];
        s.mId = i;
        s.mLength = C.i32(at + TrackImage::SF_Length);
        s.mDirection = C.vec(at + TrackImage::SF_Direction);
        s.mStartDistance = C.i32(at + TrackImage::SF_StartDistance);
        s.mRankBase = C.i32(at + TrackImage::SF_RankBase);
        s.mRankScale = C.i32(at + TrackImage::SF_RankScale);
        s.mMinimapScale = C.i32(at + TrackImage::SF_MinimapScale);
        s.mMinimapBase = C.i32(at + TrackImage::SF_MinimapBase);
        s.mFlags = C.u16(at + TrackImage::SF_Flags);
        s.mSpeedLaneIndex = C.u16(at + TrackImage::SF_SpeedLaneIndex);
        s.mStartShapeAngle = C.i32(at + TrackImage::SF_StartShapeAngle);
        s.mEndShapeAngle = C.i32(at + TrackImage::SF_EndShapeAngle);
        s.mRightBorderLength = C.i32(at + TrackImage::SF_RightBorderLength);
        s.mRightBorderEnd = C.i32(at + TrackImage::SF_RightBorderEnd);
        s.mLeftBorderLength = C.i32(at + TrackImage::SF_LeftBorderLength);
        s.mLeftBorderEnd = C.i32(at + TrackImage::SF_LeftBorderEnd);
        s.mSubSpaceIndex = C.i32(at + TrackImage::SF_SubSpaceIndex);
        s.mAIPathMask = C.get<uint8_t>(at + TrackImage::SF_AIPathMask);
        s.mHopMarker = static_cast<int16_t>(C.u16(at + TrackImage::SF_HopMarker));
        const uint32_t links[5] = {TrackImage::SF_NextLeft, TrackImage::SF_NextRight, TrackImage::SF_PrevLeft,
                                   TrackImage::SF_PrevRight, TrackImage::SF_CrossRoadPair};
        const TrackSection** targets[5] = {&s.mNextLeft, &s.mNextRight, &s.mPrevLeft, &s.mPrevRight,
                                           &s.mCrossRoadPair};
        // The five links resolve through mSectionAt, so they can only point at sections in
        // mSections.
        for (int k = 0; k < 5; ++k)
            if (const char* e = link(C.u32(at + links[k]), *targets[k])) return e;
        if (const char* e = shape(C.u32(at + TrackImage::SF_StartShape), s.mStartShape)) return e;
        if (const char* e = shape(C.u32(at + TrackImage::SF_EndShape), s.mEndShape)) return e;
        if (const char* e = faces(s, at)) return e;
        // A section's objects are filed in its sub-space, so the index must name a present entry
        // of the table that subSpaces built.
        if (s.mSubSpaceIndex < 0 || s.mSubSpaceIndex >= mInfo.getSubSpaceCount()) {
            because("section %d names sub-space %d, and the sub-space table has %d entries", i, s.mSubSpaceIndex,
                    mInfo.getSubSpaceCount());
            return "section sub-space";
        }
        if (mInfo.mSubSpaceTable[static_cast<size_t>(s.mSubSpaceIndex)] == nullptr) {
            because(
                "section %d names sub-space %d, an empty entry of the sub-space table: objects on it could not "
                "be filed",
                i, s.mSubSpaceIndex);
            return "section sub-space";
        }
        // speedLanes sized the table to the highest index named, so this refuses a named lane only
        // when the track has no lane table.
        if (s.mSpeedLaneIndex != 0xFFFF && (!mInfo.mHasSpeedLanes || s.mSpeedLaneIndex >= mInfo.mSpeedLanes.size()))
            return "speed lane";
        // The record is marked as taken in.
        uint32_t id = static_cast<uint32_t>(i);
        // The id is written over the record's first word.
        std::memcpy(mInfo.mCollision.data() + at, &id, sizeof id);
        return nullptr;
    }

    // The speed-lane table holds every entry that a section names.
    const char* speedLanes() {
        // An offset of 0 means the track has no lanes. The table length is the highest index named
        // plus one: indices 0xFFFF, 2 and 5 give 6 pairs, each holding a start and an end
        // distance.
        uint32_t off = G.u32(TrackImage::HF_SpeedLanes);
        mInfo.mHasSpeedLanes = off != 0;
        if (!mInfo.mHasSpeedLanes) return nullptr;
        uint32_t entries = 0;
        for (int i = 0; i < mInfo.mNumSections; ++i) {
            // This runs before section, so it reads the lane index straight from the records that
            // sectionTable checked.
            uint16_t k = C.u16(C.u32(4u * i) + TrackImage::SF_SpeedLaneIndex);
            if (k != 0xFFFF && k + 1u > entries) entries = k + 1u;
        }
        if (!G.inside(off, entries, TrackImage::kSpeedLaneSize)) return "speed lane";
        for (uint32_t k = 0; k < entries; ++k)
            mInfo.mSpeedLanes.emplace_back(G.i32(off + 8 * k), G.i32(off + 8 * k + 4));
        return nullptr;
    }

    // An entry of 0 is a sub-space that is not there (no section may name it).
    const char* subSpaces() {
        uint32_t count = G.u32(TrackImage::HF_SubSpaceCount);
        uint32_t off = G.u32(TrackImage::HF_SubSpaces);
        // At least one entry is needed, and each non-zero entry must point at a whole record.
        if (count < 1 || !G.inside(off, count, 4)) return "sub-space table";
        uint32_t present = 0;
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t rec = G.u32(off + 4 * k);
            if (rec != 0 && !G.inside(rec, 1, TrackImage::kSubSpaceSize)) return "sub-space table";
            if (rec != 0) ++present;
        }
        // Sized once: the table points into it.
        mInfo.mSubSpaces.assign(present, SubSpace());
        SubSpace* next = mInfo.mSubSpaces.data();
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t rec = G.u32(off + 4 * k);
            if (rec == 0) {
                mInfo.mSubSpaceTable.push_back(nullptr);
                continue;
            }
            SubSpace& sub = *next++;
            // The first section id is not checked here. prepare refuses the track when binding
            // leaves the sub-space without a first section.
            sub.mFirstSectionId = G.i32(rec + 4);
            sub.mSectionCount = G.i32(rec + 8);
            mInfo.mSubSpaceTable.push_back(&sub);
        }
        return nullptr;
    }

    const char* displayLists() {
        int n = mInfo.mNumDisplayLists;
        uint32_t table = G.u32(TrackImage::HF_DisplayLists);
        uint32_t positions = G.u32(TrackImage::HF_WorldPositions);
        uint32_t flags = G.u32(TrackImage::HF_RenderFlags);
        uint32_t flagCount = G.u32(TrackImage::HF_RenderFlagCount);
        if (!G.inside(table, static_cast<uint64_t>(n), 4)) return "display-list table";
        if (!G.inside(positions, static_cast<uint64_t>(n), 12)) return "world positions";
        if (!G.inside(flags, flagCount, 4)) return "render flags";
        // Flags are looked up by each list's own index, which may be up to n - 1, so at least n
        // flags are needed.
        if (flagCount < static_cast<uint32_t>(n)) {
            TRACE("Track render flags: %u flags for %d display lists.\n", flagCount, n);
            return "render flags";
        }
        mInfo.mRenderFlagsNumber = flagCount;
        for (uint32_t k = 0; k < flagCount; ++k) mInfo.mRenderFlags.push_back(G.u32(flags + 4 * k));
        for (int k = 0; k < n; ++k) mInfo.mWorldPositions.push_back(G.vec(positions + 12u * k));
        for (int k = 0; k < n; ++k) {
            uint32_t off = G.u32(table + 4u * k);
            if (off == 0) {
                // An empty slot keeps slot k in step with table entry k.
                mInfo.mDisplayLists.emplace_back();
                continue;
            }
            if (!G.inside(off, 1, DisplayList::kHeaderSize)) return "display list";
            // The list gets the rest of the graphics image from its offset on, which is at least
            // its header.
            auto list = std::make_unique<DisplayList>(mInfo.mGraphics.data() + off,
                                                      uint32_t(mInfo.mGraphics.size()) - off);
            // A blob without its tag is left out (neither loaded nor drawn);
            // the rest of the track still loads.
            if (!list->hasTag()) {
                TRACE("Track display list %d has no \"DSPL\" tag: left out.\n", k);
                mInfo.mDisplayLists.emplace_back();
                continue;
            }
            // The index stored in the list, not its slot, selects its render flags.
            int index = list->getIndex();
            if (index < 0 || index >= n) return "display list index";
            uint32_t f = mInfo.mRenderFlags[static_cast<size_t>(index)];
            if (!renderFlagKnown(f)) {
                TRACE("Track render flags of display list %d: 0x%X lacks a wrap, filter, far-plane or kind bit.\n", k,
                      f);
                return "render flags";
            }
            mInfo.mDisplayLists.push_back(std::move(list));
        }
        return nullptr;
    }

    // Every bit group the track's drawing reads: a wrap mode, a filter, a
    // far-plane class and a kind (sky, solid or transparent).
    static bool renderFlagKnown(uint32_t f) {
        // Each of the four bit groups needs at least one bit set. For example, 0x299 passes
        // (0x080, 0x200, 0x018, 0x001), while 0x019 fails the wrap group 0x180.
        return (f & 0x180) != 0 && (f & 0x600) != 0 && (f & 0x78) != 0 && (f & 0x7) != 0;
    }

    const char* paths() {
        uint32_t ambient = G.u32(TrackImage::HF_Ambient);
        // There is one 16-bit ambient word per section, in section order.
        if (!G.inside(ambient, static_cast<uint64_t>(mInfo.mNumSections), 2)) return "ambient values";
        for (int k = 0; k < mInfo.mNumSections; ++k) mInfo.mAmbient.push_back(G.u16(ambient + 2u * k));
        int32_t wayCount = G.i32(TrackImage::HF_WayPointCount);
        uint32_t way = G.u32(TrackImage::HF_WayPoints);
        // Kept as a refusal: the computer karts steer by the way points, and
        // the race's placing of them needs one at least.
        if (wayCount < 1) {
            because("the track has %d way points, and the computer karts steer by them", wayCount);
            return "way points";
        }
        if (!G.inside(way, static_cast<uint64_t>(wayCount), TrackImage::kWayPointSize)) return "way points";
        mInfo.mWayPoints.resize(static_cast<size_t>(wayCount));
        // The way points are copied as raw records.
        std::memcpy(mInfo.mWayPoints.data(), mInfo.mGraphics.data() + way, sizeof(WayPoint) * wayCount);
        int32_t obstacleCount = G.i32(TrackImage::HF_ObstacleCount);
        uint32_t obstacles = G.u32(TrackImage::HF_ObstaclePoints);
        // Zero obstacle points is allowed; then the copy is skipped.
        if (obstacleCount < 0 ||
            !G.inside(obstacles, static_cast<uint64_t>(obstacleCount), TrackImage::kObstaclePointSize))
            return "obstacle points";
        mInfo.mObstaclePoints.resize(static_cast<size_t>(obstacleCount));
        if (obstacleCount > 0)
            std::memcpy(mInfo.mObstaclePoints.data(), mInfo.mGraphics.data() + obstacles,
                        sizeof(ObstaclePathPoint) * obstacleCount);
        return jellyFish();
    }

    const char* jellyFish() {
        uint32_t count = G.u32(TrackImage::HF_JellyFishCount);
        uint32_t off = G.u32(TrackImage::HF_JellyFishPaths);
        // The records nest as path, groups, points, with strides of 12, 20 and 16 bytes. Each
        // level's count and range are checked before any of its records are read; a negative count
        // refuses the track.
        if (!G.inside(off, count, TrackImage::kJellyFishPathSize)) return "jellyfish paths";
        for (uint32_t k = 0; k < count; ++k) {
            uint64_t rec = off + 12ull * k;
            JellyFishPath path{G.i32(rec), {}};
            int32_t groups = G.i32(rec + 4);
            uint32_t groupAt = G.u32(rec + 8);
            if (groups < 0 || !G.inside(groupAt, static_cast<uint64_t>(groups), TrackImage::kJellyFishGroupSize))
                return "jellyfish paths";
            for (int32_t g = 0; g < groups; ++g) {
                uint64_t gr = groupAt + 20ull * g;
                int32_t points = G.i32(gr + 12);
                JellyFishPathPointGroup group{G.i32(gr), G.i32(gr + 8), points, {}};
                uint32_t pointAt = G.u32(gr + 16);
                if (points < 0 || !G.inside(pointAt, static_cast<uint64_t>(points), TrackImage::kJellyFishPointSize))
                    return "jellyfish paths";
                for (int32_t p = 0; p < points; ++p) {
                    uint64_t pt = pointAt + 16ull * p;
                    group.mPoints.push_back({G.i32(pt), {G.i32(pt + 4), G.i32(pt + 8), G.i32(pt + 12)}});
                }
                path.mGroups.push_back(std::move(group));
            }
            mInfo.mJellyFishPaths.push_back(std::move(path));
        }
        return nullptr;
    }

    // Faces get their addresses once all are read.
    void finish() {
        for (size_t i = 0; i < mInfo.mSections.size(); ++i) {
            TrackSection& s = mInfo.mSections[i];
            // mFaces no longer grows, so these addresses stay valid. A section with no faces gets
            // null.
            s.mFaces = s.mFaceCount > 0 ? &mInfo.mFaces[mFaceFirst[i]] : nullptr;
        }
    }

    // The reason given with the failed check, where it says more than the
    // check's name.
    template <class... A>
    void because(const char* format, A... args) {
        // A longer reason is cut to 255 characters.
        char text[256];
        std::snprintf(text, sizeof text, format, args...);
        mInfo.mLoadReason = text;
    }

    TrackInfo& mInfo;
    Reader C;
    Reader G;
    std::map<uint32_t, int> mSectionAt;
    std::map<uint32_t, const TrackShape*> mShapeAt;
    std::vector<size_t> mFaceFirst;
};

namespace {
// The checks of records in the collision image; all others are of the
// graphics image.
bool isCollisionCheck(const std::string& check) {
    // The names must match the strings that the checks return, character for character.
    static const char* const kChecks[] = {"section table",  "section offset", "section id",
                                          "section link",   "shape offset",   "shape segment count",
                                          "shape vertices", "shape normals",  "shape side distances",
                                          "faces",          "face corner",    "section sub-space"};
    for (const char* c : kChecks)
        if (check == c) return true;
    return false;
}
}  // namespace

bool TrackInfo::refuse(const char* check) {
    // Only the failed check and its reason survive; everything the load took in is cleared.
    const std::string reason = mLoadReason;
    TRACE("Track refused: %s%s%s\n", check, reason.empty() ? "" : ": ", reason.c_str());
    clear();
    mLoadError = check;
    mLoadReason = reason;
    return false;
}

bool TrackInfo::prepare(std::vector<uint8_t> collisionImage, std::vector<uint8_t> graphicsImage) {
    // clear first drops the earlier track, including the objects filed in its sub-spaces. The
    // loader is built only after the new images are moved in, so its readers view these buffers.
    clear();
    mCollision = std::move(collisionImage);
    mGraphics = std::move(graphicsImage);
    mLoadError.clear();
    mLoadReason.clear();
    TrackInfoLoader loader(*this);
    if (const char* error = loader.run()) return refuse(error);
    // The table is rebuilt only after a successful load: every section, then a null end.
    mSectionTable.assign(mSections.size() + 1, nullptr);
    for (size_t i = 0; i < mSections.size(); ++i) mSectionTable[i] = &mSections[i];
    // Each present sub-space is bound against the finished table. Any whose mFirstSection stays
    // null refuses the track below.
    for (SubSpace* sub : mSubSpaceTable)
        if (sub != nullptr) sub->prepare(mSectionTable.data());
    for (size_t k = 0; k < mSubSpaceTable.size(); ++k) {
        const SubSpace* sub = mSubSpaceTable[k];
        // Kept as a refusal: a sub-space bound to no section could hold no
        // object, and the objects of its sections would be filed nowhere.
        if (sub != nullptr && sub->mFirstSection == nullptr) {
            char text[160];
            std::snprintf(text, sizeof text, "sub-space %zu starts at section %d, and the track has sections 0 to %d",
                          k, static_cast<int>(sub->mFirstSectionId), mNumSections - 1);
            mLoadReason = text;
            return refuse("sub-space first section");
        }
    }
    return true;
}

// The check's name alone decides which image it belongs to.
bool TrackInfo::loadErrorIsInCollisionImage() const { return isCollisionCheck(mLoadError); }
