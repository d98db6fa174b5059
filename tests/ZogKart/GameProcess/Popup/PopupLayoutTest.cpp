// The popup's layout: the text measure with and without final line breaks,
// the anchor by alignment, the button quads, and the panel's size, tile
// count, tile corners and texture cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ZogKart/GameProcess/Popup/PopupFixture.h"

using popup_test::PopupBench;

namespace {

// Fixture for the layout checks; each test starts with the archive built in SetUp.
class PopupLayoutTest : public PopupBench {
protected:
    // Runs the bench's own set-up before makeArchive, so the archive is built on a prepared bench.
    void SetUp() override {
        PopupBench::SetUp();
        makeArchive();
    }
    // Creates a popup on the bench state. An information popup gets display time 0, which
    // PopupTimeTest shows becomes the 3 s default, and RA_RENDER; the type is ignored in that
    // case. Other popups get the given type and RA_UPDATE_RENDER. The int parameters are cast to
    // the enums so the test tables can hold plain ints.
    PopupMsg* show(const std::string& text, int type, bool info, int align = PopupMsg::MHA_LEFT) {
        auto* p = new PopupMsg(&state);
        if (info)
            p->ShowInfo(text, 0, RA_RENDER, static_cast<PopupMsg::MsgHorizonAlignType>(align));
        else
            p->Show(text, static_cast<PopupMsg::PopupType>(type), RA_UPDATE_RENDER,
                    static_cast<PopupMsg::MsgHorizonAlignType>(align));
        frame();  // the push takes effect; the popup is stacked and deleted at tear-down
        return p;
    }
};

// Builds n copies of c. The tables rely on every glyph measuring 5 px, so 20 'A' is a 100 px line
// and 24 spaces a 120 px line.
std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The panel is sized in whole 47 x 45 tiles, at least two by two, and centred on the 320 x 240
// screen. For example, a 100 x 50 box gives 141 x 90, which is 3 x 2 tiles. Each line is 20 px
// high, and popups with buttons add 30 px for the strip. A 3 x 2 panel has 6 tiles, 3 x 3 has 9,
// and 4 x 4 has only 13 because one stretched tile fills the centre.
TEST_F(PopupLayoutTest, TextMeasureAndPanelSizes) {
    const struct {
        const char* name;
        std::string text;
        bool info;
        std::string stored;
        int boxW, boxH, pw, ph;
        size_t tiles;
    } cases[] = {
        {"one 100 px line", repeat('A', 20), false, repeat('A', 20) + "\n", 100, 50, 141, 90, 6},
        {"final break counts once", repeat('A', 20) + "\n", false, repeat('A', 20) + "\n", 100, 50, 141, 90, 6},
        {"two breaks: empty last line", repeat('A', 20) + "\n\n", false, repeat('A', 20) + "\n\n", 100, 70, 141,
         135, 9},
        {"narrow text", "A", false, "A\n", 5, 50, 94, 90, 4},
        {"empty text is one empty line", "", false, "\n", 0, 50, 94, 90, 4},
        {"information: no button strip", "A", true, "A\n", 5, 20, 94, 90, 4},
        {"four lines of 120 px", repeat(' ', 24) + "\n\n\nA", false, repeat(' ', 24) + "\n\n\nA\n", 120, 110, 188,
         180, 13},
    };
    // Each case pops its popup and runs a frame, so the pop takes effect before the next case
    // pushes a new popup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupMsg* p = show(c.text, PopupMsg::PT_OK, c.info);
        // Exactly one final break is added, and only when the text lacks one: "" becomes "\n". A
        // text ending "\n\n" keeps both breaks and so gains an empty last line, which gives the 70
        // px box.
        EXPECT_EQ(p->text(), c.stored);
        // The box is stored as quad corners in x, y pairs: [0],[1] is the top-left corner, [3] the
        // bottom y and [4] the right x.
        const float* box = p->textBox();
        EXPECT_EQ(box[4] - box[0], c.boxW);
        EXPECT_EQ(box[3] - box[1], c.boxH);
        // This is an ASSERT because the reads below index into the fourth tile, and every panel
        // has at least four tiles.
        ASSERT_EQ(p->tileCount(), c.tiles);
        const std::vector<float>& xy = p->tilePositions();
        // The first tile is the top-left corner, the fourth the bottom-right one.
        EXPECT_EQ(xy[0], (320 - c.pw) * 0.5f);
        // Centring example: a panel 90 high gives y = (240 - 90) / 2 = 75.
        EXPECT_EQ(xy[1], (240 - c.ph) * 0.5f);
        // Each tile holds 12 floats, two triangles of three x, y vertices. Floats 4 and 5 of tile
        // 3 are its bottom-right vertex, so they are the panel's right and bottom edges.
        EXPECT_EQ(xy[3 * 12 + 4] - xy[0], c.pw);
        EXPECT_EQ(xy[3 * 12 + 5] - xy[1], c.ph);
        state.PopScene(nullptr);
        frame();
    }
}

// The text x is the anchor for the chosen alignment: 150 for left, 170 (150 + 20) for right and
// 160 for centre. Without the button strip, y becomes (240 - 40) / 2 = 100.
TEST_F(PopupLayoutTest, TextAnchorByAlignment) {
    // Widest line 20 px, two lines of 20 px: x0 = 150, y0 = (240 - 40 - 30) / 2.
    const struct {
        int align;
        bool info;
        int x, y;
    } cases[] = {{PopupMsg::MHA_LEFT, false, 150, 85},
                 {PopupMsg::MHA_RIGHT, false, 170, 85},
                 {PopupMsg::MHA_CENTER, false, 160, 85},
                 {PopupMsg::MHA_LEFT, true, 150, 100}};
    for (const auto& c : cases) {
        // Packs the alignment and the information flag into one number for the failure trace.
        SCOPED_TRACE(c.align * 10 + c.info);
        PopupMsg* p = show("AAAA\nA", PopupMsg::PT_OK, c.info, c.align);
        EXPECT_EQ(p->textX(), c.x);
        EXPECT_EQ(p->textY(), c.y);
        state.PopScene(nullptr);
        frame();
    }
}

// The OK button is 20 px wide and centred on x 160. Yes and No are centred 35 px to either side,
// at 125 and 195. Texture coordinates follow the quad's corner order. Yes uses the same picture
// cell as OK, and No uses the cell beside it.
TEST_F(PopupLayoutTest, ButtonQuadsAndPictures) {
    // One 20 px line: y0 = 95, buttons from y 125 to 145.
    const std::vector<float> ok = {150, 125, 150, 145, 170, 145, 170, 125};
    const std::vector<float> normalOk = {0, 0.5f, 0, 1, 0.5f, 1, 0.5f, 0.5f};
    const std::vector<float> normalNo = {0.5f, 0.5f, 0.5f, 1, 1, 1, 1, 0.5f};
    PopupMsg* p = show("AAAA", PopupMsg::PT_OK, false);
    EXPECT_EQ(std::vector<float>(p->buttonQuads(), p->buttonQuads() + 8), ok);
    EXPECT_EQ(std::vector<float>(p->buttonTexCoords(), p->buttonTexCoords() + 8), normalOk);
    state.PopScene(nullptr);
    frame();
    p = show("AAAA", PopupMsg::PT_YES_NO, false);
    EXPECT_EQ(std::vector<float>(p->buttonQuads(), p->buttonQuads() + 8),
              (std::vector<float>{115, 125, 115, 145, 135, 145, 135, 125}));
    EXPECT_EQ(std::vector<float>(p->buttonQuads() + 8, p->buttonQuads() + 16),
              (std::vector<float>{185, 125, 185, 145, 205, 145, 205, 125}));
    EXPECT_EQ(std::vector<float>(p->buttonTexCoords(), p->buttonTexCoords() + 8), normalOk);
    EXPECT_EQ(std::vector<float>(p->buttonTexCoords() + 8, p->buttonTexCoords() + 16), normalNo);
}

// Every tile of a panel with inner rows, columns and the centre, in vector
// order, against the nine-slice rule written out here.
TEST_F(PopupLayoutTest, TilesFollowTheNineSliceTable) {
    // Four lines with the widest at 120 px give a 188 x 180 panel at ((320 - 188) / 2, (240 - 180)
    // / 2) = (66, 30).
    PopupMsg* p = show(repeat(' ', 24) + "\n\n\nA", PopupMsg::PT_OK, false);
    // xr and yb are the right column's x and the bottom row's y: 207 and 165.
    const float px = 66, py = 30, xr = 66 + 188 - 47, yb = 30 + 180 - 45;
    // A tile is its screen rectangle plus its cell's texel bounds, which are divided by 256 into
    // texture coordinates.
    struct Tile {
        float x, y, w, h;
        int u0, u1, v0, v1;
    };
    // Order in the vector: top-left, top-right, bottom-left and bottom-right corners, then a
    // single centre tile stretched to 94 x 90 over the inner two by two. After that come the top
    // and bottom edge pairs for each inner column, then the left and right pairs for each inner
    // row.
    std::vector<Tile> want = {{px, py, 47, 45, 5, 52, 36, 126},
                              {xr, py, 47, 45, 55, 102, 36, 126},
                              {px, yb, 47, 45, 5, 52, 130, 220},
                              {xr, yb, 47, 45, 55, 102, 130, 220},
                              {px + 47, py + 45, 94, 90, 202, 249, 130, 220}};
    for (int i = 1; i <= 2; ++i) {
        want.push_back({px + 47.0f * i, py, 47, 45, 104, 151, 36, 126});
        want.push_back({px + 47.0f * i, yb, 47, 45, 104, 151, 130, 220});
    }
    for (int j = 1; j <= 2; ++j) {
        want.push_back({px, py + 45.0f * j, 47, 45, 153, 200, 130, 220});
        want.push_back({xr, py + 45.0f * j, 47, 45, 153, 200, 36, 126});
    }
    // Asserted first so that indexing t * 12 below stays inside both vectors.
    ASSERT_EQ(p->tileCount(), want.size());
    for (size_t t = 0; t < want.size(); ++t) {
        SCOPED_TRACE(t);
        const Tile& w = want[t];
        const float l = w.x, r = w.x + w.w, top = w.y, b = w.y + w.h;
        const float u0 = w.u0 / 256.0f, u1 = w.u1 / 256.0f, v0 = w.v0 / 256.0f, v1 = w.v1 / 256.0f;
        // The two triangles share the top-left and bottom-right vertices: (l, top), (l, b), (r,
        // b), then (l, top), (r, b), (r, top).
        EXPECT_EQ(std::vector<float>(p->tilePositions().begin() + t * 12, p->tilePositions().begin() + t * 12 + 12),
                  (std::vector<float>{l, top, l, b, r, b, l, top, r, b, r, top}));
        EXPECT_EQ(std::vector<float>(p->tileTexCoords().begin() + t * 12, p->tileTexCoords().begin() + t * 12 + 12),
                  (std::vector<float>{u0, v0, u0, v1, u1, v1, u0, v0, u1, v1, u1, v0}));
    }
}

// Without fonts, archive or audio the layout still runs; an alignment
// outside left, right and centre stops the program.
TEST(PopupAlignmentDeathTest, UnknownAlignmentStops) {
    GameState owner;
    // The expected text is what a failing assert(false) prints, so this test depends on assertions
    // being compiled in.
    EXPECT_DEATH(
        {
            auto* p = new PopupMsg(&owner);
            p->Show("x", PopupMsg::PT_OK, RA_UPDATE_RENDER, static_cast<PopupMsg::MsgHorizonAlignType>(3));
        },
        "Assertion `false' failed");
}

}  // namespace
