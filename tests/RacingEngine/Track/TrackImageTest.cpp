// Track images: loading the generated ring, records taken in once, the
// accessors, and the refusal of damaged images.
#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <functional>

#include "RacingEngine/Track/Layout/TrackSection.h"
#include "TrackFixture.h"
#include "tests/Support/TestSupport.h"

using namespace trk;

namespace {
// The collision image opens with a table of 32-bit section offsets, entry i at byte 4 × i; for i =
// 3 this reads bytes 12 to 15.
size_t sectionAt(const Bytes& col, int i) { return get32(col, 4u * static_cast<size_t>(i)); }
}  // namespace

TEST(TrackImage, TheGeneratedRingLoadsWithContinuousDistances) {
    Images images = runGenerator("--sections 6 --radius 30 --half-width 5 --segments 2");
    ASSERT_FALSE(images.collision.empty());
    // Each section's length should be the chord 2 × 30 × sin(pi / 6) = 30.0, which is 122880 in
    // 4096ths, within one fixed-point unit.
    LoadedTrack t(images);
    ASSERT_TRUE(t.loaded);
    const int n = 6;
    EXPECT_EQ(t.info.getNumSections(), n);
    EXPECT_EQ(t.info.getNumDisplayLists(), 0);
    EXPECT_EQ(t.info.getStartSectionIndex(), 0);
    EXPECT_EQ(t.info.getTrackSection(n), nullptr);  // the null end of the table
    // Chord of the ring, in double precision.
    double chord = 2 * 30.0 * std::sin(M_PI / n);
    // The 64-bit running sum of fixed-point lengths is the expected start distance of the next
    // section. Section 0 is skipped because its start distance is not the sum before it.
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        const TrackSection* s = t.section(i);
        EXPECT_EQ(s->mId, i);
        EXPECT_NEAR(s->mLength / 4096.0, chord, 1.0 / 4096);
        EXPECT_EQ(s->getNext(), t.section((i + 1) % n));
        EXPECT_EQ(s->getPrev(), t.section((i + n - 1) % n));
        if (i > 0) {
            EXPECT_EQ(s->mStartDistance, sum) << i;
        }
        sum += s->mLength;
        // Two segments a side gives 2 sides × 2 segments × 2 faces = 8 faces.
        EXPECT_EQ(s->mFaceCount, 8u);
        // The generator writes one ambient value per section, 0x7C00 plus the section index.
        EXPECT_EQ(t.info.getAmbientColor(i), 0x7C00 + i);
        // No vertex at the origin.
        for (int k = 0; k <= 2; ++k) {
            // With two segments, each side has vertices 0 to 2 at the start cross-section, and
            // none may be left at the origin.
            EXPECT_NE(s->mStartShape->getVertex(TrackShape::ES_Left, k), Vector3Fx::ZERO);
            EXPECT_NE(s->mStartShape->getVertex(TrackShape::ES_Right, k), Vector3Fx::ZERO);
        }
    }
    // The start section holds the whole length.
    EXPECT_EQ(t.info.getTrackLength(), sum);
    EXPECT_TRUE(t.section(0)->hasFlag(TrackSection::EF_StartLine));
    // One way point per section, all on path 2.
    EXPECT_EQ(t.info.getWayPointCount(), n);
    EXPECT_EQ(t.info.getWayPoints()[3].mPathId, 2u);
    // A single sub-space covers the ring, starting at section 0.
    EXPECT_EQ(t.info.getSubSpaceCount(), 1);
    EXPECT_EQ(t.info.getSubSpaceTable()[0]->mFirstSection, t.section(0));
}

TEST(TrackImage, ASharedCrossSectionIsTakenInOnce) {
    Images images = generate(trackgen::Options{});
    // A copy is kept before loading so the generator's marked words can be compared with the words
    // the loader leaves.
    Bytes original = images.collision;
    LoadedTrack t(images);
    ASSERT_TRUE(t.loaded);
    const int n = t.info.getNumSections();
    EXPECT_EQ(t.info.getShapeCount(), n);  // one per joint of the ring
    // This compares pointers: the end cross-section of section i is the same object as the start
    // of the next, and section n - 1 wraps to section 0.
    for (int i = 0; i < n; ++i) EXPECT_EQ(t.section(i)->mEndShape, t.section((i + 1) % n)->mStartShape);
    const Bytes& taken = t.info.getCollisionImage();
    for (int i = 0; i < n; ++i) {
        size_t sec = sectionAt(original, i);
        // In the generated image a section's first word is its id with the top bit set; after
        // loading only the id remains.
        EXPECT_EQ(get32(original, sec) & 0x80000000u, 0x80000000u);
        EXPECT_EQ(get32(taken, sec), static_cast<uint32_t>(i));  // mark cleared
        // The section record holds its start cross-section's offset at byte 96.
        size_t shape = get32(original, sec + 96);
        uint32_t before = get32(original, shape), after = get32(taken, shape);
        // A cross-section's first word packs two 16-bit segment counts, each with bit 15 set as a
        // mark.
        EXPECT_EQ(before & 0x80008000u, 0x80008000u);
        // Cleared once: the counts keep their value without the marks.
        EXPECT_EQ(after, before & 0x7FFF7FFFu);
    }
}

// With no speed-lane table, every section answers false for any forward distance, including
// negative ones and ones past its length.
TEST(TrackImage, WithoutSpeedLaneTableNoSectionIsASpeedLane) {
    LoadedTrack t(generate(trackgen::Options{}));
    for (int i = 0; i < t.info.getNumSections(); ++i)
        for (fx32 f : {-ONE, 0, ONE, 20 * ONE}) EXPECT_FALSE(t.info.isSpeedLane(t.section(i), f));
}

TEST(TrackImage, ASpeedLaneHoldsItsStartButNotItsEnd) {
    Images images = generate(trackgen::Options{});
    // Append a table of two entries; section 3 uses entry 1.
    size_t at = images.graphics.size();
    images.graphics.resize(at + 16);
    put32(images.graphics, at, 0);
    put32(images.graphics, at + 4, 0);
    put32(images.graphics, at + 8, static_cast<uint32_t>(2 * ONE));
    put32(images.graphics, at + 12, static_cast<uint32_t>(5 * ONE));
    // Graphics header byte 24 holds the speed-lane table's offset.
    put32(images.graphics, 24, static_cast<uint32_t>(at));
    // A section's 16-bit speed-lane index sits at byte 42 of its record.
    put16(images.collision, sectionAt(images.collision, 3) + 42, 1);
    LoadedTrack t(images);
    ASSERT_TRUE(t.loaded);
    // The range is half-open: 8191 is out, 8192 and 20479 are in, and 20480 is out.
    EXPECT_FALSE(t.info.isSpeedLane(t.section(3), 2 * ONE - 1));
    EXPECT_TRUE(t.info.isSpeedLane(t.section(3), 2 * ONE));
    EXPECT_TRUE(t.info.isSpeedLane(t.section(3), 5 * ONE - 1));
    EXPECT_FALSE(t.info.isSpeedLane(t.section(3), 5 * ONE));
    EXPECT_FALSE(t.info.isSpeedLane(t.section(2), 3 * ONE));  // 0xFFFF: none
}

namespace {
// Appends a display-list table of one slot (a "DSPL" blob with index 0 and
// the given render flags) to the graphics image.
void addDisplayList(Bytes& g, uint32_t renderFlags, const char* tag = "DSPL", int16_t index = 0) {
    // The blob is 32 zeroed bytes: a 4-byte tag, a 16-bit index at byte 4 and a radius of 7.0 at
    // byte 16.
    size_t blob = g.size();
    g.resize(blob + 32, 0);
    std::memcpy(g.data() + blob, tag, 4);
    put16(g, blob + 4, static_cast<uint16_t>(index));
    put32(g, blob + 16, static_cast<uint32_t>(7 * ONE));
    // The table holds the blob's offset, a world position of three 32-bit values (1.0, 2.0, 3.0)
    // and one render-flag word.
    size_t table = g.size();
    g.resize(table + 4 + 12 + 4, 0);
    put32(g, table, static_cast<uint32_t>(blob));
    put32(g, table + 4, static_cast<uint32_t>(ONE));
    put32(g, table + 8, static_cast<uint32_t>(2 * ONE));
    put32(g, table + 12, static_cast<uint32_t>(3 * ONE));
    put32(g, table + 16, renderFlags);
    // This patches the graphics header: a display-list count of 1 at byte 2, the table at byte 12,
    // the positions at byte 16, and a render-flag count of 1 at byte 60 with its offset at byte
    // 64.
    put16(g, 2, 1);
    put32(g, 12, static_cast<uint32_t>(table));
    put32(g, 16, static_cast<uint32_t>(table + 4));
    put32(g, 60, 1);
    put32(g, 64, static_cast<uint32_t>(table + 16));
}
}  // namespace

TEST(TrackImage, DisplayListsAreReachedThroughTheirView) {
    Images images = generate(trackgen::Options{});
    // The flags combine to 0x50A, one of the flag words that loads.
    addDisplayList(images.graphics, 0x100 | 0x400 | 0x8 | 0x2);
    LoadedTrack t(images);
    ASSERT_TRUE(t.loaded);
    ASSERT_EQ(t.info.getNumDisplayLists(), 1);
    DisplayList* list = t.info.getDisplayList(0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hasTag());
    EXPECT_EQ(list->getIndex(), 0);
    EXPECT_EQ(list->getRadius(), 7 * ONE);
    // The view records the blob but no graphic data is attached by loading.
    EXPECT_EQ(list->mGraphicData, nullptr);
    // The z of the world position comes from table + 12, so it reads 3.0.
    EXPECT_EQ(t.info.getWorldPosition(0)->z, 3 * ONE);
    EXPECT_EQ(t.info.getRenderFlag(0), 0x50Au);
}

// Default options give no display lists and no render flags, so index 0 already fails those
// accessors. getTrackSection alone accepts n, for the null end of the table.
TEST(TrackImageDeathTest, AccessorBoundsAreStrictExceptTheSectionTableEnd) {
    LoadedTrack t(generate(trackgen::Options{}));
    const int n = t.info.getNumSections();
    EXPECT_EQ(t.info.getTrackSection(n), nullptr);
    EXPECT_DEATH(t.info.getTrackSection(n + 1), "0 <= inIndex && inIndex <= getNumSections\\(\\)");
    EXPECT_DEATH(t.info.getTrackSection(-1), "0 <= inIndex && inIndex <= getNumSections\\(\\)");
    EXPECT_DEATH(t.info.getAmbientColor(n), "0 <= inIndex && inIndex < getNumSections\\(\\)");
    EXPECT_DEATH(t.info.getDisplayList(0), "0 <= inIndex && inIndex < getNumDisplayLists\\(\\)");
    EXPECT_DEATH(t.info.getWorldPosition(0), "0 <= inIndex && inIndex < getNumDisplayLists\\(\\)");
    EXPECT_DEATH(t.info.getRenderFlag(0), "InIndex < mRenderFlagsNumber");
}

TEST(TrackImage, DamagedImagesAreRefusedNamingTheCheck) {
    trackgen::Options o;
    o.sections = 4;
    o.segmentsPerSide = 1;
    const Images good = generate(o);
    const Bytes& C = good.collision;
    // Offsets are read once from the undamaged image; each case damages fresh copies at these
    // places.
    const size_t s0 = sectionAt(C, 0), s1 = sectionAt(C, 1);
    const size_t shape = get32(C, s0 + 96);
    // The faces offset is taken from byte 108 of section 0; one case below patches bytes 8 and 20
    // past it.
    const size_t faces = get32(C, s0 + 108);
    struct Case {
        const char* name;
        std::function<void(Bytes&, Bytes&)> damage;
        const char* check;
    } cases[] = {
        {"graphics header cut", [](Bytes&, Bytes& g) { g.resize(60); }, "graphics header"},
        {"no sections", [](Bytes&, Bytes& g) { put16(g, 0, 0); }, "section count"},
        {"start beyond the sections", [](Bytes&, Bytes& g) { put16(g, 6, 4); }, "start section"},
        {"table not ended", [](Bytes& c, Bytes&) { put32(c, 16, 20); }, "section table"},
        {"more sections than the table", [](Bytes&, Bytes& g) { put16(g, 0, 5); }, "section table"},
        {"collision image cut", [](Bytes& c, Bytes&) { c.resize(12); }, "section table"},
        {"section outside", [&](Bytes& c, Bytes&) { put32(c, 4, static_cast<uint32_t>(c.size() - 8)); },
         "section offset"},
        {"section id", [&](Bytes& c, Bytes&) { put32(c, s1, 0x80000003u); }, "section id"},
        {"link into a shape", [&](Bytes& c, Bytes&) { put32(c, s0 + 48, static_cast<uint32_t>(shape)); },
         "section link"},
        {"shape outside", [&](Bytes& c, Bytes&) { put32(c, s0 + 96, static_cast<uint32_t>(c.size())); },
         "shape offset"},
        {"shape without segments on either side", [&](Bytes& c, Bytes&) { put32(c, shape, 0x80008000u); },
         "shape segment count"},
        {"too many segments", [&](Bytes& c, Bytes&) { put16(c, shape + 2, 0x8000 | 900); }, "shape vertices"},
        {"vertices before the image", [&](Bytes& c, Bytes&) { put32(c, shape + 4, 4); }, "shape vertices"},
        {"normals outside", [&](Bytes& c, Bytes&) { put32(c, shape + 8, static_cast<uint32_t>(c.size())); },
         "shape normals"},
        {"side distances outside", [&](Bytes& c, Bytes&) { put32(c, shape + 12, 0xFFFFFFF0u); },
         "shape side distances"},
        {"face array outside", [&](Bytes& c, Bytes&) { put32(c, s0 + 104, 0x10000000u); }, "faces"},
        {"face corner beyond its side", [&](Bytes& c, Bytes&) { put32(c, faces + 8, 2); }, "face corner"},
        {"face corner negative", [&](Bytes& c, Bytes&) { put32(c, faces + 20, 0xFFFFFFFFu); }, "face corner"},
        {"sub-space index", [&](Bytes& c, Bytes&) { put32(c, s1 + 112, 1); }, "section sub-space"},
        {"speed lane without table", [&](Bytes& c, Bytes&) { put16(c, s1 + 42, 0); }, "speed lane"},
        {"speed lane beyond table",
         [&](Bytes& c, Bytes& g) {
             // The table offset is moved 4 bytes before the end, so entry 0 cannot fit its 8
             // bytes; section 1 then names entry 0.
             put32(g, 24, static_cast<uint32_t>(g.size() - 4));
             put16(c, s1 + 42, 0);
         },
         "speed lane"},
        {"no way points", [](Bytes&, Bytes& g) { put32(g, 28, 0); }, "way points"},
        {"way points outside", [](Bytes&, Bytes& g) { put32(g, 28, 0x7FFFFFFF); }, "way points"},
        {"obstacle points outside", [](Bytes&, Bytes& g) { put32(g, 36, 3); }, "obstacle points"},
        {"obstacle count negative", [](Bytes&, Bytes& g) { put32(g, 36, 0xFFFFFFFFu); }, "obstacle points"},
        {"jellyfish paths outside", [](Bytes&, Bytes& g) { put32(g, 44, 0x20000000u); }, "jellyfish paths"},
        {"ambient outside", [](Bytes&, Bytes& g) { put32(g, 20, static_cast<uint32_t>(g.size() - 2)); },
         "ambient values"},
        {"no sub-space", [](Bytes&, Bytes& g) { put32(g, 52, 0); }, "sub-space table"},
        {"a section's sub-space slot empty", [](Bytes&, Bytes& g) { put32(g, get32(g, 56), 0); }, "section sub-space"},
        {"sub-space record outside", [](Bytes&, Bytes& g) { put32(g, get32(g, 56), static_cast<uint32_t>(g.size())); },
         "sub-space table"},
        {"sub-space first section missing", [](Bytes&, Bytes& g) { put32(g, get32(g, get32(g, 56)) + 4, 9); },
         "sub-space first section"},
        {"display-list table outside", [](Bytes&, Bytes& g) { put16(g, 2, 300); }, "display-list table"},
        {"display list index", [](Bytes&, Bytes& g) { addDisplayList(g, 0x500, "DSPL", 1); }, "display list index"},
        {"render flags without wrapping", [](Bytes&, Bytes& g) { addDisplayList(g, 0x400); }, "render flags"},
        {"render flags without filtering", [](Bytes&, Bytes& g) { addDisplayList(g, 0x080); }, "render flags"},
        {"render flags missing",
         [](Bytes&, Bytes& g) {
             // 0x542 alone would load. Dropping the render-flag count at header byte 60 to 0
             // leaves the list without a flag word.
             addDisplayList(g, 0x542);
             put32(g, 60, 0);
         },
         "render flags"},
        {"render flags without far plane", [](Bytes&, Bytes& g) { addDisplayList(g, 0x502); }, "render flags"},
        {"render flags without kind", [](Bytes&, Bytes& g) { addDisplayList(g, 0x540); }, "render flags"},
    };
    // Each case starts from fresh copies of the good pair. A refusal must return false, name the
    // check both in getLoadError and in the stdout line "Track refused: <check>", and leave no
    // sections or sub-spaces behind.
    for (const Case& c : cases) {
        Bytes col = good.collision, gfx = good.graphics;
        c.damage(col, gfx);
        TrackInfo info;
        bool ok = true;
        std::string out = qzk_test::captureStdout([&] { ok = info.prepare(col, gfx); });
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(info.getLoadError(), c.check) << c.name;
        EXPECT_NE(out.find(std::string("Track refused: ") + c.check), std::string::npos) << c.name << ": " << out;
        EXPECT_EQ(info.getNumSections(), 0) << c.name;
        EXPECT_EQ(info.getSubSpaceCount(), 0) << c.name;
    }
    // The undamaged pair loads, and a refused object loads it afterwards.
    TrackInfo info;
    // Header byte 28 at 0 means no way points, so this object is first refused; the second prepare
    // must then load normally and clear the error name.
    Bytes bad = good.graphics;
    put32(bad, 28, 0);
    EXPECT_FALSE(info.prepare(good.collision, bad));
    EXPECT_TRUE(info.prepare(good.collision, good.graphics));
    EXPECT_EQ(info.getLoadError(), "");
    EXPECT_EQ(info.getNumSections(), 4);
}

// What the format allows is taken: a cross-section with a side of 0
// segments (that side of the road ends at the centre vertex) and a
// sub-space table with entries of 0 (none), which no section names.
TEST(TrackImage, ASideOfNoSegmentsAndEmptySubSpaceEntriesLoad) {
    // table gives the sub-space entry each run of two sections uses. Empty entries 0 and 2 push
    // the runs to 1, 3, 4 and 5, six entries in all; an empty entry 4 at the end leaves 0 to 3 and
    // five entries. wayPointSide is ±2.5 = ±10240, half the half width, on the one side that has
    // segments.
    struct Case {
        const char* args;
        int left, right;
        int table[4];  // the sub-space entry of each of the four runs of two sections
        int entries;
        fx32 wayPointSide;  // path 2 in the middle of the road that there is
    } cases[] = {
        {"--side-segments 0 2 --per-sub-space 2 --empty-sub-spaces 0,2", 0, 2, {1, 3, 4, 5}, 6, 10240},
        {"--side-segments 2 0 --per-sub-space 2 --empty-sub-spaces 4", 2, 0, {0, 1, 2, 3}, 5, -10240},
    };
    // Mitred ring of 8: the side axis meets each section at 22.5 degrees
    // from square, so the half width 5 is 5 / cos(pi / 8) along it.
    const double width = 5.0 / std::cos(M_PI / 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        LoadedTrack t(runGenerator(std::string("--sections 8 --radius 30 --half-width 5 ") + c.args));
        ASSERT_TRUE(t.loaded) << t.info.getLoadError() << ": " << t.info.getLoadReason();
        ASSERT_EQ(t.info.getSubSpaceCount(), c.entries);
        SubSpace** table = t.info.getSubSpaceTable();
        int present = 0;
        for (int k = 0; k < c.entries; ++k) present += table[k] != nullptr;
        // Exactly one non-null entry per run of two sections; the empty entries stay null.
        EXPECT_EQ(present, 4);
        for (int run = 0; run < 4; ++run) {
            ASSERT_NE(table[c.table[run]], nullptr) << run;
            EXPECT_EQ(table[c.table[run]]->mFirstSection, t.section(2 * run)) << run;
            EXPECT_EQ(table[c.table[run]]->mSectionCount, 2) << run;
        }
        for (int i = 0; i < 8; ++i) {
            const TrackSection* s = t.section(i);
            EXPECT_EQ(s->mSubSpaceIndex, c.table[i / 2]) << i;
            const TrackShape* shape = s->mStartShape;
            EXPECT_EQ(shape->getNumSegmentsEachSide(TrackShape::ES_Left), c.left);
            EXPECT_EQ(shape->getNumSegmentsEachSide(TrackShape::ES_Right), c.right);
            // Two segments on the one side give four faces; the side of 0 adds none.
            EXPECT_EQ(s->mFaceCount, 4u) << "two faces a segment";
            for (TrackShape::ESide side : {TrackShape::ES_Left, TrackShape::ES_Right}) {
                const bool has = shape->getNumSegmentsEachSide(side) > 0;
                EXPECT_NEAR(shape->getMaxSideDistance(side), has ? width * ONE : 0.0, 1.0);
                // A side of 0 segments gives segment 0 at offset 0 for any distance.
                int segment = -1;
                fx32 offset = -1;
                // With two segments, the middle vertex lies at width / 2 ≈ 2.706 (fx 11084), so
                // 3.0 falls in segment 1 at 12288 - 11084 = 1204.
                shape->getNearVertexIndex(side, 3 * ONE, &segment, &offset);
                EXPECT_EQ(segment, has ? 1 : 0);
                EXPECT_EQ(offset, has ? 3 * ONE - fx(width / 2) : 0);
            }
        }
        // One way point per section.
        ASSERT_EQ(t.info.getWayPointCount(), 8);
        EXPECT_EQ(t.info.getWayPoints()[0].mSideDistance, c.wayPointSide);
    }
}

// The refusals kept as mends, and the new ones, say why; the file is named
// by the track loader from the image the check belongs to.
TEST(TrackImage, RefusalsSayWhyAndOfWhichImage) {
    trackgen::Options o;
    o.sections = 4;
    o.segmentsPerSide = 1;
    const Images good = generate(o);
    // The byte offset of section 0's start cross-section also appears in the expected reason text.
    const size_t shape = get32(good.collision, sectionAt(good.collision, 0) + 96);
    struct Case {
        const char* name;
        std::function<void(Bytes&, Bytes&)> damage;
        const char* check;
        bool collision;
        const char* reason;
    } cases[] = {
        {"no way points", [](Bytes&, Bytes& g) { put32(g, 28, 0); }, "way points", false,
         "the track has 0 way points, and the computer karts steer by them"},
        {"a sub-space starting at section 9", [](Bytes&, Bytes& g) { put32(g, get32(g, get32(g, 56)) + 4, 9); },
         "sub-space first section", false, "sub-space 0 starts at section 9, and the track has sections 0 to 3"},
        {"a section naming an empty entry", [](Bytes&, Bytes& g) { put32(g, get32(g, 56), 0); }, "section sub-space",
         true, "section 0 names sub-space 0, an empty entry of the sub-space table: objects on it could not be filed"},
        {"a cross-section with neither side", [&](Bytes& c, Bytes&) { put32(c, shape, 0x80008000u); },
         "shape segment count", true, ""},
        {"a shape outside", [](Bytes& c, Bytes&) { put32(c, sectionAt(c, 0) + 96, static_cast<uint32_t>(c.size())); },
         "shape offset", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes col = good.collision, gfx = good.graphics;
        c.damage(col, gfx);
        TrackInfo info;
        bool ok = true;
        qzk_test::captureStdout([&] { ok = info.prepare(col, gfx); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(info.getLoadError(), c.check);
        // The check tells which image held the fault: way points and a sub-space's first section
        // are in the graphics image, a section's sub-space and its cross-section in the collision
        // image.
        EXPECT_EQ(info.loadErrorIsInCollisionImage(), c.collision);
        // This reason contains the cross-section's offset, known only at run time, so it is built
        // here rather than in the table.
        const std::string reason = std::string(c.check) == "shape segment count"
                                       ? "the cross-section at offset " + std::to_string(shape) +
                                             " has no segment on either side: there is no road to drive on"
                                       : c.reason;
        EXPECT_EQ(info.getLoadReason(), reason);
    }
    // A load after a refusal forgets the reason.
    TrackInfo info;
    Bytes bad = good.graphics;
    put32(bad, 28, 0);
    // The refused load's output is captured so it does not mix with the test log; the reason must
    // be empty after the good load.
    qzk_test::captureStdout([&] { EXPECT_FALSE(info.prepare(good.collision, bad)); });
    EXPECT_TRUE(info.prepare(good.collision, good.graphics));
    EXPECT_EQ(info.getLoadReason(), "");
}

// The refusal of a flag word names the list and the word; a blob without
// its tag is left out and the rest of the track loads.
TEST(TrackImage, RenderFlagsNamedAndUntaggedListsLeftOut) {
    Images good = generate(trackgen::Options{});
    // Both words are refused, and the message names list 0 and the word in upper-case hex, for
    // example "display list 0: 0x502".
    for (uint32_t flags : {0x502u, 0x540u}) {
        Bytes gfx = good.graphics;
        addDisplayList(gfx, flags);
        TrackInfo info;
        const std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(info.prepare(good.collision, gfx)); });
        char want[64];
        std::snprintf(want, sizeof want, "display list 0: 0x%X", flags);
        EXPECT_NE(out.find(want), std::string::npos) << out;
    }
    Bytes gfx = good.graphics;
    // 0x542 is a flag word that loads, so only the wrong tag differs here. The slot is still
    // counted but its view stays null, and the default ring of 8 sections loads.
    addDisplayList(gfx, 0x542, "DSPX");
    TrackInfo info;
    const std::string out = qzk_test::captureStdout([&] { EXPECT_TRUE(info.prepare(good.collision, gfx)); });
    EXPECT_NE(out.find("display list 0 has no \"DSPL\" tag"), std::string::npos) << out;
    ASSERT_EQ(info.getNumDisplayLists(), 1);
    EXPECT_EQ(info.getDisplayList(0), nullptr);
    EXPECT_EQ(info.getNumSections(), 8);
}

TEST(TrackGenerator, RefusesRingsItCannotBuild) {
    qzk_test::TempFolder folder;
    std::string files = " " + folder.file("c") + " " + folder.file("g");
    // Each invocation lacks a valid ring option or the second output file, so each must exit with
    // a nonzero status.
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--sections 2" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--radius 3" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--segments 0" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--bogus" + files), 0);
    // Flags only on sections of the chain, given as a list of indices.
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--sections 4 --jump 4" + files), 0);
    // An empty item in the index list is refused.
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--can-fall 1,,2" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--snowboard x" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", folder.file("c")), 0);
    std::string help = folder.file("help");
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--help", help), 0);
    EXPECT_NE(qzk_test::readFile(help).find("usage: qzk_trackgen"), std::string::npos);
    // A side's segments: one side may have none, not both; empty sub-space
    // entries within the table, each once.
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--side-segments 0 0" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--side-segments 65 1" + files), 0);
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--empty-sub-spaces 2" + files), 0);
    // The same empty entry named twice is refused, while two distinct ones load.
    EXPECT_NE(qzk_test::runTool("qzk_trackgen", "--empty-sub-spaces 0,0" + files), 0);
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--empty-sub-spaces 0,1" + files), 0);
    for (const char* option :
         {"--jump", "--can-fall", "--snowboard", "--axis-aligned", "--side-segments", "--empty-sub-spaces"})
        EXPECT_NE(qzk_test::readFile(help).find(option), std::string::npos) << option;
}

TEST(TrackGenerator, SectionFlagsAndAnAxisAlignedRing) {
    // A ring of 4 sections turned by half a section: every section runs
    // along x or z.
    Images images = runGenerator(
        "--sections 4 --radius 7.0710678 --half-width 3 --axis-aligned --jump 1 "
        "--can-fall 2 --snowboard 2,3");
    LoadedTrack track(std::move(images));
    ASSERT_TRUE(track.loaded);
    // --jump 1, --can-fall 2 and --snowboard 2,3 give these masked flags; section 0 has none.
    const uint16_t expected[4] = {0, TrackSection::EF_Jump, TrackSection::EF_CanFall | TrackSection::EF_SnowBoard,
                                  TrackSection::EF_SnowBoard};
    const uint16_t mask = TrackSection::EF_Jump | TrackSection::EF_CanFall | TrackSection::EF_SnowBoard;
    for (int i = 0; i < 4; ++i) {
        const TrackSection* s = track.section(i);
        EXPECT_EQ(s->mFlags & mask, expected[i]) << i;
        // A direction with no y and one zero horizontal component runs along x or z.
        EXPECT_EQ(s->mDirection.y, 0) << i;
        EXPECT_TRUE(s->mDirection.x == 0 || s->mDirection.z == 0)
            << i << ": " << s->mDirection.x << " " << s->mDirection.z;
        // Each side is 10.0 long: the corners lie at 7.07 on the diagonals.
        EXPECT_NEAR(s->mLength, 10 * ONE, 4) << i;
    }
}

// Each point is section:side:forward with an optional marker of 180 or 360. A repeated id is
// written as its own record in command order, not merged.
TEST(TrackGenerator, ObstaclePathsAreWrittenInOrderWithTheirMarkers) {
    // Runs of ids 3, 5 and 3 again: four records in the order given.
    Images images = runGenerator(
        "--sections 6 --radius 30 --half-width 5 --obstacle-path 3 0:2.5:1.25/1:-3:4:180 "
        "--obstacle-path 5 5:0:0.5:360 --obstacle-path 3 2:1:2");
    LoadedTrack t(std::move(images));
    ASSERT_TRUE(t.loaded);
    ASSERT_EQ(t.info.getObstaclePointCount(), 4);
    struct Want {
        int32_t id, section;
        fx32 marker, side, forward;
    };
    // Hand-converted: 2.5 = 10240, 1.25 = 5120, 180.0 = 737280, 360.0 = 1474560.
    const Want want[4] = {
        {3, 0, 0, 10240, 5120}, {3, 1, 737280, -12288, 16384}, {5, 5, 1474560, 0, 2048}, {3, 2, 0, 4096, 8192}};
    for (int i = 0; i < 4; ++i) {
        const ObstaclePathPoint& p = t.info.getObstaclePoints()[i];
        EXPECT_EQ(p.mPathId, want[i].id) << i;
        EXPECT_EQ(p.mSectionId, want[i].section) << i;
        EXPECT_EQ(p.mValue1, want[i].marker) << i;
        EXPECT_EQ(p.mSideDistance, want[i].side) << i;
        EXPECT_EQ(p.mForwardDistance, want[i].forward) << i;
        // The generator leaves the first value at 0 in every record.
        EXPECT_EQ(p.mValue0, 0u) << i;
    }
    // The records lie inside the image, before the end of the sub-spaces'
    // tables would have been (the way points still load).
    EXPECT_EQ(t.info.getWayPointCount(), 6);
    EXPECT_EQ(t.info.getSubSpaceCount(), 1);
}

TEST(TrackGenerator, WithoutObstaclePathsTheTableIsEmpty) {
    // A ring of five sections with no obstacle path must still load, with an empty table.
    LoadedTrack t(runGenerator("--sections 5"));
    ASSERT_TRUE(t.loaded);
    EXPECT_EQ(t.info.getObstaclePointCount(), 0);
}

TEST(TrackGenerator, RefusesObstaclePointsItCannotPlace) {
    qzk_test::TempFolder folder;
    std::string files = " " + folder.file("c") + " " + folder.file("g");
    for (const char* bad : {"--obstacle-path -1 0:0:0",       // negative id
                            "--obstacle-path 2 8:0:0",        // beyond the 8 sections
                            "--obstacle-path 2 0:0:0:90",     // neither marker
                            "--obstacle-path 2 0:0",          // too few fields
                            "--obstacle-path 2 0:0:0:180:1",  // too many
                            "--obstacle-path 2 0:x:0",        // not a number
                            "--obstacle-path 2"})             // no points
        EXPECT_NE(qzk_test::runTool("qzk_trackgen", bad + files), 0) << bad;
    // A crossing adds a section that may hold a point.
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--cross-road --obstacle-path 2 8:0:0" + files), 0);
    // Besides refusals, the help text must name the option.
    std::string help = folder.file("help");
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--help", help), 0);
    EXPECT_NE(qzk_test::readFile(help).find("--obstacle-path"), std::string::npos);
}
