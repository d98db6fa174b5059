// The control base: attributes of a page element, the quad built from the
// box and the current frame (checked against the rule computed here from the
// degree table), rotation about a point, window tests, the touch hit test
// and the colour and font-name values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "General/Math/FxTrig.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIDialog.h"

namespace {

using namespace XGUI;

// The 20.12 rounded product written from the rule.
int64_t m(int64_t a, int64_t b) { return (a * b + 2048) >> 12; }

// Parses the XML and fails the test on a parse error.
struct Doc {
    explicit Doc(const std::string& xml) {
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    }
    const TiXmlElement* root() const { return doc.RootElement(); }
    TiXmlDocument doc;
};

// Builds a plain UIControl from the root element, optionally tied to a page.
std::unique_ptr<UIControl> loaded(const std::string& xml, UIDialog* page = nullptr) {
    Doc d(xml);
    auto c = std::make_unique<UIControl>(page);
    c->Load(d.root());
    return c;
}

TEST(UIControlTest, ANewControlIsNeitherDrawnNorHit) {
    UIControl c(nullptr);
    EXPECT_EQ(c.GetID(), (GUIControlID{-1, -1}));
    EXPECT_EQ(c.getRenderObject(), UIRenderObject{});
    EXPECT_EQ(c.GetAnimation(), nullptr);
    EXPECT_EQ(c.GetCurFrame(), UIAnimationFrame());
    // The empty quad contains no point, not even the origin.
    EXPECT_FALSE(c.ContainsPoint(UIPoint{0, 0}));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(c.GetNavigationID(UI_NAVIGATION_DIR(d)), (GUIControlID{-1, -1}));
}

TEST(UIControlTest, LoadReadsTheCommonAttributesWithTheirDefaults) {
    auto c = loaded(R"(<Label Name="title" Id="3" x="10" y="20" Width="40" Height="30"
                        NavUpParentID="-1" NavUpSubID="2" NavRightSubID="7" Unknown="5"/>)");
    EXPECT_EQ(c->GetName(), "title");
    EXPECT_TRUE(c->IsName("title"));
    EXPECT_EQ(c->GetID(), (GUIControlID{-1, 3}));  // ParentId absent: -1
    // The box is kept as left, top, right, bottom: 10 + 40 = 50 and 20 + 30 = 50.
    EXPECT_EQ(c->getBoundingBox(), (UIRect{10, 20, 50, 50}));
    EXPECT_EQ(c->GetRealBox(), (UIRect{10, 20, 50, 50}));
    // Only the given parts are read: an absent parent part is -1, an absent direction is {-1, -1}
    // and the unknown attribute is ignored.
    EXPECT_EQ(c->GetNavigationID(UI_NAV_UP), (GUIControlID{-1, 2}));
    EXPECT_EQ(c->GetNavigationID(UI_NAV_DOWN), (GUIControlID{-1, -1}));
    EXPECT_EQ(c->GetNavigationID(UI_NAV_RIGHT), (GUIControlID{-1, 7}));
    // The corners in 20.12, ordered top-left, top-right, bottom-left, bottom-right, then opacity
    // 4096 = 1.0.
    EXPECT_EQ(c->getRenderObject(), (UIRenderObject{10 << 12, 20 << 12, 50 << 12, 20 << 12, 10 << 12, 50 << 12,
                                                    50 << 12, 50 << 12, 4096}));
    // A non-numeric x reads as 0 and a missing name as empty.
    auto unnamed = loaded(R"(<Label x="abc"/>)");
    EXPECT_EQ(unnamed->GetName(), "");
    EXPECT_EQ(unnamed->getBoundingBox(), (UIRect{0, 0, 0, 0}));
}

TEST(UIControlTest, AngleZeroPutsTheCornersOnTheBox) {
    auto c = loaded(R"(<Label Name="a" x="10" y="20" Width="40" Height="30"/>)");
    const UIRenderObject before = c->getRenderObject();
    // With the default frame an update rebuilds the same quad, and the real box equals the box.
    c->Update(Fixed::fromRaw(100));
    EXPECT_EQ(c->getRenderObject(), before);
    EXPECT_EQ(c->GetRealBox(), c->getBoundingBox());
}

TEST(UIControlTest, NinetyDegreesTurnsTheQuadBy89Point385) {
    auto c = loaded(R"(<Label Name="a" x="10" y="20" Width="40" Height="30"/>)");
    c->SetCurFrameAngle(Fixed(90));
    c->SetCurFrameOffsetX(3);
    c->SetCurFrameOffsetY(-2);
    c->ApplyAnimation();
    // The angle through pi/180 and back: 366121 (89.385 degrees).
    const int64_t a = m(m(90 << 12, 71), 234684);
    // Trace: 90 x 4096 = 368640; m(368640, 71) rounds to 6390 and m(6390, 234684) to 366121, which
    // is 2519 raw, about 0.615 degree, short of 90.
    ASSERT_EQ(a, 366121);
    const int64_t cs = cos_degree(Fixed::fromRaw(int32_t(a))).raw();
    const int64_t sn = sin_degree(Fixed::fromRaw(int32_t(a))).raw();
    EXPECT_NEAR(cs, std::cos(89.385 * M_PI / 180) * 4096, 2);
    EXPECT_NEAR(sn, std::sin(89.385 * M_PI / 180) * 4096, 2);
    const int64_t W = 40 << 12, H = 30 << 12;
    // The pivot is the box centre plus the frame offset: x 10 + 20 + 3 = 33 and y 20 + 15 - 2 =
    // 33, both in 20.12.
    const int64_t px = (10 << 12) + m(W, 2048) + (3 << 12), py = (20 << 12) + m(H, 2048) - (2 << 12);
    // Corner offsets from the pivot are x -20 and +20 and y -15 and +15, each passed through m
    // with 1.0.
    const int64_t xl = m(4096, -m(W, 2048)), xr = m(W - m(W, 2048), 4096);
    const int64_t yt = m(4096, -m(H, 2048)), yb = m(H - m(H, 2048), 4096);
    // Each corner turns about the pivot as x' = x cos - y sin, y' = x sin + y cos.
    auto cx = [&](int64_t ex, int64_t ey) { return px + m(ex, cs) - m(ey, sn); };
    auto cy = [&](int64_t ex, int64_t ey) { return py + m(ex, sn) + m(ey, cs); };
    const UIRenderObject& q = c->getRenderObject();
    EXPECT_EQ(q.x0, cx(xl, yt));
    EXPECT_EQ(q.y0, cy(xl, yt));
    EXPECT_EQ(q.x1, cx(xr, yt));
    EXPECT_EQ(q.y1, cy(xr, yt));
    EXPECT_EQ(q.x2, cx(xl, yb));
    EXPECT_EQ(q.y2, cy(xl, yb));
    EXPECT_EQ(q.x3, cx(xr, yb));
    EXPECT_EQ(q.y3, cy(xr, yb));
    // Clockwise on screen: the top-left corner moves to the right side.
    EXPECT_GT(q.x0 >> 12, 30);
    // The real box is taken from x0, y0, x1 and y2, so after this turn it is a thin box near (47,
    // 12) and not the quad's full extent.
    EXPECT_EQ(c->GetRealBox(), (UIRect{q.x0 >> 12, q.y0 >> 12, q.x1 >> 12, q.y2 >> 12}));
}

TEST(UIControlTest, ScaleAboutTheOriginAndTheOpacityReachTheQuad) {
    auto c = loaded(R"(<Label Name="a" x="0" y="0" Width="40" Height="20"/>)");
    c->SetCurFrameOrigin(0, 0);
    c->SetCurFrameOpacity(Fixed::fromRaw(1024));
    c->ApplyAnimation();
    // Opacity 1024 (0.25) reaches the quad unchanged, and with origin 0, 0 the far corner stays at
    // 40, 20.
    EXPECT_EQ(c->getRenderObject().opacity, 1024);
    EXPECT_EQ(c->getRenderObject().x3, 40 << 12);
    EXPECT_EQ(c->getRenderObject().y3, 20 << 12);
}

TEST(UIControlTest, RotateAlongFreezesTheQuadButApplyAnimationStillWorks) {
    auto c = loaded(R"(<Label Name="a" x="10" y="20" Width="40" Height="30"/>)");
    // A turn of 90 degrees about the top-left corner (10, 20) uses the same 366121 angle as above,
    // so that corner stays put and the top-right corner moves 40 along cos and sin.
    c->RotateAlong(Math3D::vec2(Fixed(10), Fixed(20)), Fixed(90));
    const UIRenderObject turned = c->getRenderObject();
    EXPECT_EQ(turned.x0, 10 << 12);  // the corner at the centre stays
    EXPECT_EQ(turned.y0, 20 << 12);
    const int64_t cs = cos_degree(Fixed::fromRaw(366121)).raw(), sn = sin_degree(Fixed::fromRaw(366121)).raw();
    EXPECT_EQ(turned.x1, (10 << 12) + m(40 << 12, cs));
    EXPECT_EQ(turned.y1, (20 << 12) + m(40 << 12, sn));
    // RotateAlong leaves the bounding box as it was.
    EXPECT_EQ(c->getBoundingBox(), (UIRect{10, 20, 50, 50}));
    c->SetCurFrameOffsetX(5);
    // Update keeps the turned quad, while ApplyAnimation rebuilds it from the frame: the turn is
    // dropped and the offset of 5 moves x0 to 15.
    c->Update(Fixed::fromRaw(4096));
    EXPECT_EQ(c->getRenderObject(), turned);
    c->ApplyAnimation();
    EXPECT_EQ(c->getRenderObject().x0, 15 << 12);
}

TEST(UIControlTest, SetSizeAloneChangesNothingDrawn) {
    auto c = loaded(R"(<Label Name="a" x="10" y="20" Width="40" Height="30"/>)");
    const UIRenderObject before = c->getRenderObject();
    // SetSize followed by Update(0) leaves the quad; only UpdateRects rebuilds it and the box, to
    // right 10 + 100 and bottom 20 + 100.
    c->SetSize(100, 100);
    c->Update(0);
    EXPECT_EQ(c->getRenderObject(), before);
    c->UpdateRects();
    EXPECT_EQ(c->getRenderObject().x3, 110 << 12);
    EXPECT_EQ(c->getBoundingBox(), (UIRect{10, 20, 110, 120}));
}

TEST(UIControlTest, HitTestIncludesEdgesCornersAndTheSharedDiagonal) {
    auto c = loaded(R"(<Label Name="a" x="10" y="20" Width="40" Height="30"/>)");
    // Edges and corners count as inside and one pixel beyond as outside; (30, 35) is the centre,
    // where both diagonals cross.
    const struct {
        int x, y;
        bool in;
    } cases[] = {{10, 20, true},  {50, 20, true},  {10, 50, true},  {50, 50, true},  {30, 20, true},
                 {10, 35, true},  {50, 35, true},  {30, 50, true},  {30, 35, true},  {20, 27, true},
                 {9, 20, false},  {51, 20, false}, {10, 19, false}, {10, 51, false}, {51, 50, false},
                 {50, 51, false}, {30, 51, false}, {9, 35, false},  {0, 0, false},   {-5, -5, false}};
    for (const auto& k : cases) EXPECT_EQ(c->ContainsPoint(UIPoint{k.x, k.y}), k.in) << k.x << ", " << k.y;
}

TEST(UIControlTest, HitTestFollowsATurnedQuad) {
    // An 80 x 10 bar centred at (140, 105); a quarter turn about the centre makes it about 10 wide
    // and 80 tall, roughly x 135..145 and y 65..145.
    auto c = loaded(R"(<Label Name="a" x="100" y="100" Width="80" Height="10"/>)");
    c->SetCurFrameAngle(Fixed(90));
    c->ApplyAnimation();
    EXPECT_TRUE(c->ContainsPoint(UIPoint{140, 70}));   // inside only once turned
    EXPECT_FALSE(c->ContainsPoint(UIPoint{105, 105}));  // inside only before
}

// A control whose frame is scaled to zero height (a line of corners).
struct UIStaticScaleProbe : UIControl {
    // Scale Y 0 is set after Load and then applied, so the four corners fall on one line.
    explicit UIStaticScaleProbe(const TiXmlElement* e) : UIControl(nullptr) {
        Load(e);
        mCurFrame.scaleY = 0;
        ApplyAnimation();
    }
};

TEST(UIControlTest, DegenerateQuadsContainNoPoint) {
    // Zero width, zero height or both: not even the corner at (10, 20) is hit.
    const char* xml[] = {R"(<L Name="a" x="10" y="20" Width="0" Height="30"/>)",
                         R"(<L Name="a" x="10" y="20" Width="40" Height="0"/>)",
                         R"(<L Name="a" x="10" y="20" Width="0" Height="0"/>)"};
    for (const char* x : xml) {
        auto c = loaded(x);
        for (const UIPoint p : {UIPoint{10, 20}, UIPoint{10, 30}, UIPoint{30, 20}, UIPoint{11, 21}})
            EXPECT_FALSE(c->ContainsPoint(p)) << x << " at " << p.x << ", " << p.y;
    }
    // Scaled to a line: all corners collinear.
    Doc d(R"(<L Name="a" x="10" y="20" Width="40" Height="30"/>)");
    UIStaticScaleProbe probe(d.root());
    EXPECT_FALSE(probe.ContainsPoint(UIPoint{30, 35}));
}

TEST(UIControlTest, GridChildrenAreMovedByTheirGrid) {
    UIDialog page;
    Doc label(R"(<Label Name="l" x="0" y="0" Width="10" Height="10"/>)");
    auto first = std::make_unique<UIControl>(&page);
    first->Load(label.root());
    page.AddControl(std::move(first));
    // The Grid is added second, so its index in the page is 1.
    Doc grid(R"(<Grid Name="g" Id="1" x="100" y="50" Width="100" Height="100"/>)");
    auto g = std::make_unique<UIContainer>(&page);
    g->Load(grid.root());
    page.AddControl(std::move(g));
    // The file's ParentId names the label at index 0; the Grid's own index
    // (1) is what places the child.
    auto child = loaded(R"(<Label Name="c" Id="0" ParentId="0" x="10" y="5" Width="20" Height="10"/>)", &page);
    // Grid index 1 moves the child by the Grid's position, 10 + 100 = 110 and 5 + 50 = 55, while
    // the ID keeps the file's ParentId 0.
    child->SetGridIndex(1);
    EXPECT_EQ(child->GetID(), (GUIControlID{0, 0}));
    EXPECT_EQ(child->GetPosX(), 110);
    EXPECT_EQ(child->GetPosY(), 55);
    EXPECT_EQ(child->GetRealBox(), (UIRect{110, 55, 130, 65}));
    EXPECT_TRUE(child->ContainsPoint(UIPoint{110, 55}));
    EXPECT_TRUE(child->ContainsPoint(UIPoint{130, 65}));
    EXPECT_FALSE(child->ContainsPoint(UIPoint{10, 5}));
    EXPECT_FALSE(child->ContainsPoint(UIPoint{131, 65}));
    // A grid index naming a control that is not a Grid, or no control at
    // all, leaves the child unmoved.
    for (int index : {0, 2, 99, -5}) {
        child->SetGridIndex(index);
        EXPECT_EQ(child->GetPosX(), 10) << index;
        EXPECT_EQ(child->GetRealBox(), (UIRect{10, 5, 30, 15})) << index;
        EXPECT_TRUE(child->ContainsPoint(UIPoint{10, 5})) << index;
    }
}

TEST(UIControlTest, WindowTests) {
    // The cases fit a 320 x 240 window: a box reaching the far edges from inside is all in, one
    // starting at 320 or 240 or ending at 0 is all out, and one crossing an edge is neither.
    const struct {
        const char* xml;
        bool allIn, allOut;
    } cases[] = {
        {R"(<L Name="a" x="0" y="0" Width="320" Height="240"/>)", true, false},
        {R"(<L Name="a" x="-1" y="0" Width="20" Height="20"/>)", false, false},
        {R"(<L Name="a" x="320" y="0" Width="20" Height="20"/>)", false, true},
        {R"(<L Name="a" x="-20" y="0" Width="20" Height="20"/>)", false, true},
        {R"(<L Name="a" x="0" y="-20" Width="20" Height="20"/>)", false, true},
        {R"(<L Name="a" x="0" y="240" Width="20" Height="20"/>)", false, true},
        {R"(<L Name="a" x="300" y="230" Width="20" Height="10"/>)", true, false},
    };
    for (const auto& k : cases) {
        auto c = loaded(k.xml);
        EXPECT_EQ(c->IsAllInWindow(), k.allIn) << k.xml;
        EXPECT_EQ(c->IsAllOutOfWindow(), k.allOut) << k.xml;
    }
}

TEST(UIControlTest, FocusFollowsTheState) {
    UIControl c(nullptr);
    const struct {
        UI_CONTROL_STATE from, to;
    } cases[] = {{UI_STATE_NORMAL, UI_STATE_FOCUS},
                 {UI_STATE_PRESSED, UI_STATE_FOCUS},
                 {UI_STATE_DISABLED, UI_STATE_DISABLED},
                 {UI_STATE_HIDDEN, UI_STATE_HIDDEN}};
    for (const auto& k : cases) {
        // Focus in turns normal or pressed into focus and leaves disabled and hidden as they were.
        c.setState(k.from);
        c.OnFocusIn();
        EXPECT_EQ(c.getState(), k.to);
    }
    // Focus out sets normal, even from the hidden state left by the last case.
    c.OnFocusOut();
    EXPECT_EQ(c.getState(), UI_STATE_NORMAL);
    c.setState(UI_STATE_HIDDEN);
    EXPECT_FALSE(c.isVisible());
    c.setState(UI_STATE_DISABLED);
    EXPECT_FALSE(c.isEnabled());
}

TEST(UIControlTest, ColourStrings) {
    // Eight hex digits are read as four bytes in reverse order, 11223344 giving 0x44332211; fewer
    // than eight give 0, extra characters are ignored, either case is accepted, and a non-hex
    // character counts as 0 in its pair, G1 giving 0x01.
    const struct {
        const char* text;
        unsigned int colour;
    } cases[] = {{"FFFFFFFF", 0xFFFFFFFFu}, {"FFFFFF00", 0x00FFFFFFu}, {"FFFFFFF", 0u},
                 {"11223344", 0x44332211u}, {"a0B1c2D3", 0xD3C2B1A0u}, {"11223344ZZ", 0x44332211u},
                 {"G1223344", 0x44332201u}, {"", 0u},                  {nullptr, 0u}};
    for (const auto& k : cases)
        EXPECT_EQ(UIControl::convertColorFromString(k.text), k.colour) << (k.text ? k.text : "(null)");
}

TEST(UIControlTest, FontNames) {
    // Four known names map to 0..3; any other name, an empty one or null gives 0, the same as the
    // first.
    const struct {
        const char* name;
        int id;
    } cases[] = {{"E_QUORINBOY_TT1_30", 0}, {"E_XJCURRY_20", 1}, {"E_QUORINBOY_TT1_18", 2},
                 {"E_QUORINBOY_TT1_40_NUMBER", 3}, {"E_XJCURRY", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& k : cases) EXPECT_EQ(UIControl::convertFontIDFromString(k.name), k.id);
}

TEST(UIControlDeathTest, OpacityOutsideTheRangeStops) {
    UIControl c(nullptr);
    // 5000 raw is above 4096, which is 1.0.
    EXPECT_DEATH(c.SetCurFrameOpacity(Fixed::fromRaw(5000)), "opacity>= 0 && opacity <= REAL_ONE");
}

}  // namespace
