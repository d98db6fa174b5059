// Key-frame motion tracks from fixture files in a temporary title folder:
// index-file line rules, attribute defaults, key-frame doubling, refusals,
// sharing by name, listener reports, status, and the path's line strip
// drawn in a real GL context and read back.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "General/Geometry/Motion2DDataManager.h"
#include "General/Geometry/MotionInstance.h"
#include "Platform/OpenGLConfig.h"
#include "tests/General/Geometry/GeometryTestValues.h"
#include "tests/Support/Sanitizer.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

using Math3D::vec2;

using namespace geomtest;

namespace {

// Records what a motion reports.
struct Recorder : IMotionEvent {
    std::vector<std::pair<int, int>> events;
    std::vector<int> animations;
    void onMotionEvent(int32_t event, int32_t zero) override { events.emplace_back(event, zero); }
    void onAnimationChange(int32_t animation) override { animations.push_back(animation); }
};

// Runs each test inside a fresh title folder with its own motion manager.
class MotionTrack : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        life.clearAtEnd<Motion2DDataManager>();  // made by the first motion loaded
    }
    void TearDown() override {
        life.stopAll();
        std::filesystem::current_path(previous);
        TempFolderTest::TearDown();
    }
    void motion(const std::string& name, const std::string& xml) const { put("Data/MotionTrack/" + name + ".xml", xml); }
    void index(const std::string& text) const { put("Data/MotionTrack/MotionTrack.txt", text); }
    static Motion2DDataManager* manager() { return Motion2DDataManager::instance(); }
    void drawBothMotions();

    std::filesystem::path previous;
    qzk_test::Services life;
};

const char* kLine = R"(<AnimatedMotion speed="2" moveMode="3">
  <KeyFrame id="1" x="0" y="0" time="0"/>
  <KeyFrame id="2" x="4" y="0" time="1" event="ChangeDirection"/>
  <KeyFrame id="2" x="4" y="3" time="2" event="ChangeDirection"/>
  <KeyFrame id="3" x="0" y="3" time="3" event="Other"/>
</AnimatedMotion>)";
}  // namespace

TEST_F(MotionTrack, IndexFileLineRules) {
    index("Loop\r\nx\nJump\nRun \n\nA\t\r\nB\r\r\r\n" + std::string(300, 'L') + "\nZZ");
    Motion2DDataManager* m = manager();
    struct Case { int number; const char* name; } cases[] = {
        {0, "Loop"}, {1, "Jump"}, {2, "Run "}, {3, "A\t"}, {4, "B\r\r"},  // at most two line-end characters go
    };
    for (const Case& c : cases) {
        ASSERT_NE(m->getMotionNameByID(c.number), nullptr) << c.number;
        EXPECT_STREQ(m->getMotionNameByID(c.number), c.name) << c.number;
    }
    // The long line arrives as a piece of 259 characters and the rest (41 and its line feed).
    EXPECT_EQ(std::string(m->getMotionNameByID(5)), std::string(259, 'L'));
    EXPECT_EQ(std::string(m->getMotionNameByID(6)), std::string(41, 'L'));
    // "ZZ" without a line break has length 2: skipped.
    EXPECT_EQ(m->getMotionNameByID(7), nullptr);
    EXPECT_EQ(m->getMotionNameByID(-1), nullptr);
    // Reading again starts a new map; a missing file leaves it empty.
    EXPECT_TRUE(m->LoadMotionName2ID("Data/MotionTrack/MotionTrack.txt"));
    EXPECT_STREQ(m->getMotionNameByID(1), "Jump");
    EXPECT_FALSE(m->LoadMotionName2ID("Data/MotionTrack/none.txt"));
    EXPECT_EQ(m->getMotionNameByID(0), nullptr);
}

TEST_F(MotionTrack, AttributeDefaultsAndRounding) {
    motion("Defaults", R"(<?xml version="1.0"?>
<!-- a comment first -->
<AnimatedMotion>
  <Note x="99"/>
  <KeyFrame/>
  <Other x="0.5" y="-0.0001220703125" time="0.0001220703125" id="4"/>
  <KeyFrame x="-2.25" y="1e1" time="7"/>
</AnimatedMotion>)");
    const int id = manager()->add("Defaults");
    ASSERT_NE(id, 0);
    Motion2DData* d = manager()->motion(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->info.moveMode, 0);
    EXPECT_EQ(d->path.curveType, 0u);
    EXPECT_EQ(d->path.speed, R(RealTimeCurveMovement::kNodeTimeSpeed));
    ASSERT_EQ(d->path.points.size(), 3u);  // the element before the first KeyFrame is not one
    EXPECT_EQ(d->path.points[0], V2(0, 0));
    EXPECT_EQ(d->path.points[1], V2(2048, -1));  // -0.5 raw rounds away from zero
    EXPECT_EQ(d->path.points[2], V2(-9216, 40960));
    EXPECT_EQ(d->path.nodeTimes[1], R(1));
    EXPECT_EQ(d->path.nodeTimes[2], R(7 * ONE));
    EXPECT_EQ(d->path.animIds, (std::vector<int32_t>{0, 4, 0}));
    EXPECT_EQ(d->path.events[0], RealTimeCurveMovement::kNone);  // no "event" anywhere
    // Node-time mode: the key times drive the path, no total time.
    EXPECT_EQ(d->path.timeTable, d->path.nodeTimes);
    EXPECT_EQ(d->path.totalTime, R(0));
}

TEST_F(MotionTrack, CubicMotionsDoubleTheirEnds) {
    motion("Swim", R"(<AnimatedMotion curveType="2" speed="1" moveMode="7">
  <KeyFrame x="0" y="0"/><KeyFrame x="2" y="1"/><KeyFrame x="5" y="0"/>
</AnimatedMotion>)");
    const int id = manager()->add("Swim");
    ASSERT_NE(id, 0);
    const RealTimeCurveMovement& p = manager()->motion(id)->path;
    ASSERT_EQ(p.points.size(), 5u);
    EXPECT_EQ(p.points[0], p.points[1]);
    EXPECT_EQ(p.points[3], p.points[4]);
    EXPECT_EQ(p.startPos, V2(0, 0));
    EXPECT_EQ(p.endPos, V2(5 * ONE, 0));
    EXPECT_EQ(p.speed, R(ONE));
    EXPECT_EQ(p.curveType, 2u);
    EXPECT_EQ(manager()->motion(id)->info.moveMode, 7);
    EXPECT_GT(p.totalTime, R(5 * ONE));  // longer than the straight line at 1 unit per second
}

TEST_F(MotionTrack, RefusedMotionFiles) {
    struct Case { const char* name; const char* xml; } cases[] = {
        {"Broken", "<AnimatedMotion><KeyFrame x=\"1\"></AnimatedMotion>"},
        {"NoRoot", "<Motion><KeyFrame x=\"1\"/><KeyFrame x=\"2\"/></Motion>"},
        {"NoFrames", "<AnimatedMotion curveType=\"0\"><Frame x=\"1\"/></AnimatedMotion>"},
        {"EmptyRoot", "<AnimatedMotion/>"},
        {"OnePolyline", "<AnimatedMotion><KeyFrame x=\"1\"/></AnimatedMotion>"},
        {"OneBSpline", "<AnimatedMotion curveType=\"1\"><KeyFrame x=\"1\"/></AnimatedMotion>"},
        {"OneCatmullRom", "<AnimatedMotion curveType=\"2\" speed=\"3\"><KeyFrame x=\"1\"/></AnimatedMotion>"},
        {"UnknownCurve", "<AnimatedMotion curveType=\"3\"><KeyFrame/><KeyFrame x=\"1\"/></AnimatedMotion>"},
        {"NegativeCurve", "<AnimatedMotion curveType=\"-1\"><KeyFrame/><KeyFrame x=\"1\"/></AnimatedMotion>"},
        {"Empty", ""},
    };
    for (const Case& c : cases) motion(c.name, c.xml);
    for (const Case& c : cases) {
        EXPECT_EQ(manager()->add(c.name), 0) << c.name;
        MotionInstance inst(nullptr);
        EXPECT_FALSE(inst.init(c.name, 0)) << c.name;
        EXPECT_EQ(inst.motionId(), 0);
        vec2 untouched = V2(5, 5);
        EXPECT_FALSE(inst.getPosValue(untouched));
        EXPECT_EQ(untouched, V2(5, 5));
    }
    EXPECT_EQ(manager()->add("Missing"), 0);
    EXPECT_TRUE(manager()->mItemTable.empty());
    EXPECT_TRUE(manager()->mNameTable.empty());
    EXPECT_EQ(manager()->mLastId, 0);
    // Two frames are enough; the root need not be the document's first child.
    motion("TwoFrames", "<Other/><AnimatedMotion curveType=\"1\"><KeyFrame/><KeyFrame x=\"1\"/></AnimatedMotion>");
    EXPECT_EQ(manager()->add("TwoFrames"), 1);
}

TEST_F(MotionTrack, SharedByNameAndReleasedByTheLastUser) {
    motion("Line", kLine);
    Motion2DDataManager* m = manager();
    const int id = m->add("Line");
    ASSERT_EQ(id, 1);
    std::filesystem::remove(path("Data/MotionTrack/Line.xml"));  // a second add does not load again
    EXPECT_EQ(m->add("Line"), id);
    EXPECT_EQ(m->motion(id)->refCount, 2);
    m->del(id);
    ASSERT_NE(m->motion(id), nullptr);
    m->del(id);
    EXPECT_EQ(m->motion(id), nullptr);
    EXPECT_TRUE(m->mNameTable.empty());
    m->del(id);  // unknown ids do nothing
    m->delAllRef(77);
    motion("Line", kLine);
    EXPECT_EQ(m->add("Line"), 2);  // ids are never reused
    EXPECT_EQ(m->add("Line"), 2);
    m->delAllRef(2);
    EXPECT_EQ(m->motion(2), nullptr);
    // Items still held at destruction are deleted with the manager (ASan checks the leak).
    EXPECT_EQ(m->add("Line"), 3);
}

TEST_F(MotionTrack, InstancesHoldOneReferenceEach) {
    motion("Line", kLine);
    motion("Other", kLine);
    {
        MotionInstance a(nullptr), b(nullptr);
        ASSERT_TRUE(a.init("Line", 0));
        ASSERT_TRUE(b.init("Line", 0));
        EXPECT_EQ(a.motionId(), b.motionId());
        EXPECT_EQ(manager()->motion(a.motionId())->refCount, 2);
        // Re-attaching releases the earlier motion.
        ASSERT_TRUE(b.init("Other", 0));
        EXPECT_EQ(manager()->motion(a.motionId())->refCount, 1);
        ASSERT_TRUE(b.init("Other", 0));
        EXPECT_EQ(manager()->motion(b.motionId())->refCount, 1);
        EXPECT_FALSE(b.init("Missing", 0));
        EXPECT_EQ(manager()->motion(2), nullptr);
        vec2 p;
        EXPECT_FALSE(b.getPosValue(p));
    }
    EXPECT_TRUE(manager()->mItemTable.empty());
}

TEST_F(MotionTrack, EventsAndAnimationChangesOnAPolyline) {
    motion("Line", kLine);
    Recorder rec;
    MotionInstance inst(&rec);
    ASSERT_TRUE(inst.init("Line", 0));
    EXPECT_EQ(inst.getMotionInfo()->moveMode, 3);
    inst.update(R(ONE));  // not playing yet
    EXPECT_TRUE(rec.animations.empty());
    inst.setStatus(R(0), 1, 42);
    // Speed 2: the segments take 2.0, 1.5 and 2.0 s; node times are 0, 1, 2, 3.
    struct Step { int32_t dt; std::vector<int> anims; std::vector<std::pair<int, int>> events; } steps[] = {
        {ONE / 2, {0}, {}},       // interval of frame 0 (id 1): reported as 0; event 0 equals the start value
        {ONE / 2, {0}, {}},       // at 1.0 still frame 0's interval
        {1, {0, 1}, {{1, 0}}},    // past frame 1: id 2, ChangeDirection
        {ONE, {0, 1}, {{1, 0}}},  // past frame 2: same id and same event, nothing new
        {ONE, {0, 1}, {{1, 0}}},  // after the last time: frame 2's values still
    };
    for (const Step& s : steps) {
        inst.update(R(s.dt));
        EXPECT_EQ(rec.animations, s.anims);
        EXPECT_EQ(rec.events, s.events);
    }
    Fixed t;
    int play = 0, value = 0;
    inst.getStatus(t, play, value);
    EXPECT_EQ(t, R(3 * ONE + 1));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(value, 42);
}

TEST_F(MotionTrack, AttachedByNumberReportsTheFirstValues) {
    index("Line\nQuiet\n");
    motion("Line", kLine);
    motion("Quiet", R"(<AnimatedMotion speed="1"><KeyFrame id="1"/><KeyFrame id="1" x="1"/></AnimatedMotion>)");
    Recorder rec;
    MotionInstance inst(&rec);
    EXPECT_FALSE(inst.init(5, 0));
    ASSERT_TRUE(inst.init(0, 0));
    inst.setStatus(R(0), 1, 0);
    inst.update(R(1));
    EXPECT_EQ(rec.events, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(rec.animations, std::vector<int>{0});
    // Without any "event" attribute nothing is ever reported.
    Recorder quiet;
    MotionInstance q(&quiet);
    ASSERT_TRUE(q.init(1, 0));
    q.setStatus(R(0), 1, 0);
    for (int i = 0; i < 5; ++i) q.update(R(ONE / 2));
    EXPECT_TRUE(quiet.events.empty());
    EXPECT_EQ(quiet.animations, std::vector<int>{0});
}

TEST_F(MotionTrack, StatusPositionAndTrackData) {
    motion("Line", kLine);
    MotionInstance none(nullptr);
    MotionInfo* own = none.getMotionInfo();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->moveMode, 0);
    EXPECT_EQ(none.getMotionInfo(), own);
    int count = -1;
    std::vector<vec2> pts;
    EXPECT_FALSE(none.getTrackDataSize(count));
    EXPECT_FALSE(none.getTrackData(pts));
    EXPECT_EQ(count, -1);

    MotionInstance inst(nullptr);
    ASSERT_TRUE(inst.init("Line", 0));
    ASSERT_TRUE(inst.getTrackDataSize(count));
    EXPECT_EQ(count, 4);
    ASSERT_TRUE(inst.getTrackData(pts));
    EXPECT_EQ(pts[2], V2(4 * ONE, 3 * ONE));
    const int32_t total = 2 * ONE + 3 * ONE / 2 + 2 * ONE;
    struct Clamp { int32_t in, out; } clamps[] = {{-ONE, 0}, {ONE, ONE}, {total + 5, total}, {total, total}};
    for (const Clamp& c : clamps) {
        inst.setStatus(R(c.in), 0, 0);
        Fixed t;
        int play, value;
        inst.getStatus(t, play, value);
        EXPECT_EQ(t, R(c.out)) << c.in;
    }
    vec2 pos;
    inst.setStatus(R(2 * ONE + 3 * ONE / 4), 1, 0);  // half way along the second segment
    EXPECT_TRUE(inst.getPosValue(pos));
    EXPECT_EQ(pos, V2(4 * ONE, 3 * ONE / 2));
    inst.setStatus(R(total), 1, 0);
    EXPECT_FALSE(inst.getPosValue(pos));
    EXPECT_EQ(pos, V2(0, 3 * ONE));
    // In node-time mode the total time is 0: every time clamps to 0.
    motion("Timed", R"(<AnimatedMotion><KeyFrame/><KeyFrame x="1" time="5"/></AnimatedMotion>)");
    MotionInstance timed(nullptr);
    ASSERT_TRUE(timed.init("Timed", 0));
    timed.setStatus(R(3 * ONE), 1, 0);
    Fixed t;
    int play, value;
    timed.getStatus(t, play, value);
    EXPECT_EQ(t, R(0));
    timed.update(R(5 * ONE / 2));
    EXPECT_TRUE(timed.getPosValue(pos));
    EXPECT_EQ(pos, V2(ONE / 2, 0));
}

namespace {
// A pixel of the colour buffer (origin at the bottom left).
bool lit(int x, int y) {
    unsigned char px[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return px[0] > 128 && px[1] < 64;
}
// Red strokes on black with one GL unit per screen pixel: the 16.16
// vertices hold 20.12 values, so a motion unit is 1/16 of a GL unit.
void prepareFrame() {
    glViewport(0, 0, 320, 240);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, 320, 0, 240, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(16, 16, 1);
    glColor4f(1, 0, 0, 1);
}
}  // namespace

TEST_F(MotionTrack, LineStripDrawsThroughTheGlContext) {
    // The shared GL test kit is not available yet: the stand-in's headless context is used directly.
    VeskOpenGLConfig gl(0, 0);
    ASSERT_TRUE(gl.IsValid());
    motion("Frame", R"(<AnimatedMotion speed="10">
  <KeyFrame x="20.5" y="30.5"/><KeyFrame x="300.5" y="30.5"/><KeyFrame x="300.5" y="200.5"/>
</AnimatedMotion>)");
    motion("Curve", R"(<AnimatedMotion curveType="2" speed="10">
  <KeyFrame x="40.5" y="100.5"/><KeyFrame x="160.5" y="220.5"/><KeyFrame x="280.5" y="100.5"/>
</AnimatedMotion>)");
    {
        MotionInstance plain(nullptr);
        ASSERT_TRUE(plain.init("Frame", 0));
        prepareFrame();
        plain.render();  // no vertex buffer: nothing drawn
        EXPECT_FALSE(lit(160, 30));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    drawBothMotions();
    // The buffers go with their motions while the context is still current.
    Singleton<Motion2DDataManager, Tag_Singleton_Manual>::destroy();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

void MotionTrack::drawBothMotions() {
    MotionInstance frame(nullptr), curve(nullptr);
    ASSERT_TRUE(frame.init("Frame", 1));
    ASSERT_TRUE(curve.init("Curve", 1));
    Motion2DData* fd = manager()->motion(frame.motionId());
    Motion2DData* cd = manager()->motion(curve.motionId());
    ASSERT_NE(fd->vertexBuffer, 0u);
    EXPECT_EQ(fd->vertexCount, 3);
    // One vertex per 4 path units, plus one.
    EXPECT_EQ(cd->vertexCount, (cd->path.totalLength.raw() >> 12) / 4 + 1);
    EXPECT_GT(cd->vertexCount, 60);
    const GLuint before = fd->vertexBuffer;
    fd->createRenderData();  // only once
    EXPECT_EQ(fd->vertexBuffer, before);

    prepareFrame();
    {
        // Mesa's software rasteriser keeps a few small blocks from the first
        // draw of a context to the end of the process; they are not the
        // game's, so the leak check skips what is allocated while drawing.
        qzk_test::IgnoreLeaks drawing;
        frame.render();
        curve.render();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    struct Px { int x, y; bool on; } pixels[] = {
        {25, 30, true}, {160, 30, true}, {295, 30, true}, {300, 100, true}, {300, 195, true},  // the frame
        {160, 35, false}, {200, 100, false}, {10, 10, false},
        {160, 220, true}, {40, 100, true}, {280, 100, true},  // the curve: through its key frames
        {160, 100, false},
    };
    for (const Px& p : pixels) EXPECT_EQ(lit(p.x, p.y), p.on) << p.x << "," << p.y;
    // The curve passes through the path positions between key frames too.
    for (int i = 1; i < 10; ++i) {
        const vec2 q = cd->path.get_pos_value(R(static_cast<int32_t>(int64_t(cd->path.totalTime.raw()) * i / 10)), nullptr, nullptr);
        const int x = q.x.toInt(), y = q.y.toInt();
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) near = near || lit(x + dx, y + dy);
        EXPECT_TRUE(near) << x << "," << y;
    }
    // Texturing is switched back on and the vertex array off.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}
