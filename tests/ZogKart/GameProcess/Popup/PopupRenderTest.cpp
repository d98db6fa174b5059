// The popup on screen, read back from the headless GL context: the panel's
// tiles without seams under nearest filtering, the fade's alpha, the button
// pictures normal and pressed, the text lines by alignment, missing
// pictures, and the texture filters and the port's bound texture afterwards.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "tests/ZogKart/GameProcess/Popup/PopupFixture.h"

using popup_test::Cell;
using popup_test::cellColour;
using popup_test::PopupBench;
using popup_test::kOpenFrames;
using qzk_test::Rgba;

namespace {

// Four lines, the widest 24 spaces (120 px): panel 188 x 180 at (66, 30),
// OK button from (150, 155) to (170, 175); nothing of the text is visible.
const std::string kBlankText = std::string(24, ' ') + "\n \n \n ";
const int kPX = 66, kPY = 30, kPW = 188, kPH = 180;

struct Rect {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class PopupRenderTest : public PopupBench {
protected:
    PopupMsg* openBlank(PopupMsg::PopupType type = PopupMsg::PT_OK) {
        auto* p = new PopupMsg(&state);
        p->Show(kBlankText, type, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
        frames(kOpenFrames);
        return p;
    }
    std::vector<Rgba> drawn() {
        qzk_test::clearScreen({0, 0, 0, 255});
        state.Render();
        return qzk_test::readRegion(0, 0, 320, 240);
    }
    static Rgba at(const std::vector<Rgba>& px, int x, int y) { return px[size_t(y) * 320 + x]; }
    static void setFilters(GLTexture* t, GLint filter) {
        GLPort::tglBindTexture(GL_TEXTURE_2D, t->glName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    // The cell every panel pixel shows, from the nine-slice rule.
    static Cell cellAt(int x, int y) {
        const int col = (x - kPX) / 47, row = (y - kPY) / 45;
        const int cols = kPW / 47, rows = kPH / 45;
        const bool left = col == 0, right = col == cols - 1, top = row == 0, bottom = row == rows - 1;
        if (top) return left ? popup_test::TOP_LEFT : right ? popup_test::TOP_RIGHT : popup_test::TOP_EDGE;
        if (bottom) return left ? popup_test::BOTTOM_LEFT : right ? popup_test::BOTTOM_RIGHT : popup_test::BOTTOM_EDGE;
        return left ? popup_test::LEFT_EDGE : right ? popup_test::RIGHT_EDGE : popup_test::CENTRE;
    }
};

TEST_F(PopupRenderTest, PanelTilesWithoutSeams) {
    makeArchive();
    PopupMsg* p = openBlank();
    ASSERT_NE(p->panelTexture(), nullptr);
    // Linear filtering would blend the magenta around each cell into the edges.
    setFilters(p->panelTexture(), GL_LINEAR);
    const std::vector<Rgba> px = drawn();
    const Rect panel{kPX, kPY, kPW, kPH}, button{150, 155, 20, 20};
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (button.has(x, y)) continue;
            const Rgba want = panel.has(x, y) ? cellColour(cellAt(x, y)) : Rgba{0, 0, 0, 255};
            if (at(px, x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") " << at(px, x, y) << " want " << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(at(px, 160, 165), popup_test::kOkNormal);
    // The texture's own filters are back, and the port knows what GL has bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), GLPort::GGLState.texture);
    EXPECT_EQ(static_cast<unsigned>(bound), p->buttonTexture()->glName());
    GLint minFilter = 0, magFilter = 0;
    GLPort::tglBindTexture(GL_TEXTURE_2D, p->panelTexture()->glName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Alpha = phase time x 255 / 1229 while opening, 255 minus that while closing.
TEST_F(PopupRenderTest, FadeAlpha) {
    makeArchive();
    auto* p = new PopupMsg(&state);
    p->Show(kBlankText, PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    const Rgba full = cellColour(popup_test::TOP_LEFT);
    auto expectAlpha = [&](int a) {
        const Rgba got = at(drawn(), kPX + 10, kPY + 10);
        EXPECT_NEAR(got.r, full.r * a / 255.0, 1.0) << "alpha " << a;
        EXPECT_NEAR(got.g, full.g * a / 255.0, 1.0) << "alpha " << a;
    };
    frames(9);  // 612
    EXPECT_EQ(p->phaseTime(), 612);
    expectAlpha(612 * 255 / 1229);
    frames(10);
    expectAlpha(255);
    p->SetResult(PopupMsg::BTN_OK);
    frames(5);  // 340 into the closing fade
    expectAlpha(255 - 340 * 255 / 1229);
}

TEST_F(PopupRenderTest, PressedPictureAfterSetResult) {
    makeArchive();
    const struct {
        PopupMsg::PopupType type;
        PopupMsg::Button button;
        Rgba first, second;
    } cases[] = {
        {PopupMsg::PT_OK, PopupMsg::BTN_OK, popup_test::kOkPressed, {}},
        {PopupMsg::PT_YES_NO, PopupMsg::BTN_YES, popup_test::kOkPressed, popup_test::kNoNormal},
        {PopupMsg::PT_YES_NO, PopupMsg::BTN_NO, popup_test::kOkNormal, popup_test::kNoPressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PopupMsg* p = openBlank(c.type);
        const int firstX = c.type == PopupMsg::PT_OK ? 160 : 125;
        EXPECT_EQ(at(drawn(), firstX, 165), popup_test::kOkNormal);
        p->SetResult(c.button);
        const std::vector<Rgba> px = drawn();  // closing phase time 0: fully opaque
        EXPECT_EQ(at(px, firstX, 165), c.first);
        if (c.type == PopupMsg::PT_YES_NO) {
            EXPECT_EQ(at(px, 195, 165), c.second);
        }
        frames(kOpenFrames + 2);
        ASSERT_EQ(top(), nullptr);
    }
}

// "AAAA\nA": the second line's 'A' (4 texels wide, its first row white) sits
// at the text x for left, the text x minus 5 for right and minus 2 for centre.
TEST_F(PopupRenderTest, TextLinesByAlignment) {
    makeArchive();
    const struct {
        PopupMsg::MsgHorizonAlignType align;
        int x;
    } cases[] = {{PopupMsg::MHA_LEFT, 150}, {PopupMsg::MHA_RIGHT, 165}, {PopupMsg::MHA_CENTER, 158}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto* p = new PopupMsg(&state);
        p->Show("AAAA\nA", PopupMsg::PT_OK, RA_UPDATE_RENDER, c.align);
        frames(kOpenFrames);
        const std::vector<Rgba> px = drawn();
        const Rgba white{255, 255, 255, 255};
        EXPECT_EQ(at(px, c.x, 105), white);
        EXPECT_EQ(at(px, c.x + 3, 105), white);
        EXPECT_NE(at(px, c.x - 1, 105), white);
        EXPECT_NE(at(px, c.x + 4, 105), white);
        // First line: four glyphs from the left edge of the 20 px box.
        EXPECT_EQ(at(px, 150, 85), white);
        state.PopScene(nullptr);
        frame();
    }
}

TEST_F(PopupRenderTest, InformationMessageDrawsNoButton) {
    makeArchive();
    auto* p = new PopupMsg(&state);
    p->ShowInfo(kBlankText, 0, RA_RENDER, PopupMsg::MHA_LEFT);
    frames(kOpenFrames);
    // Without the button strip the text box is 80 high: panel 188 x 135.
    const std::vector<Rgba> px = drawn();
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3)
            ASSERT_NE(at(px, x, y), popup_test::kOkNormal) << x << "," << y;
    EXPECT_EQ(p->tileCount(), 4u + 4u + 2u + 1u);
}

// A missing picture leaves its part undrawn; a missing panel must not leave
// the buttons drawn with the font's page on the next frame.
TEST_F(PopupRenderTest, MissingPictures) {
    const struct {
        bool panel, button;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + std::to_string(c.button));
        if (archive != nullptr) waf_archive_close(archive);
        makeArchive(c.panel, c.button);
        auto* p = new PopupMsg(&state);
        p->Show("AAAA\nA", PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
        frames(kOpenFrames);
        EXPECT_EQ(p->panelTexture() != nullptr, c.panel);
        EXPECT_EQ(p->buttonTexture() != nullptr, c.button);
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<Rgba> px = drawn();
            // OK button from (150, 135) to (170, 155); panel 94 x 135 at (113, 52.5).
            const Rgba button = at(px, 160, 145);
            const Rgba corner = at(px, 120, 60);
            if (c.button)
                EXPECT_EQ(button, popup_test::kOkNormal) << pass;
            else
                EXPECT_NE(button, popup_test::kOkNormal) << pass;
            const Rgba black{0, 0, 0, 255};
            EXPECT_EQ(corner, c.panel ? cellColour(popup_test::TOP_LEFT) : black) << pass;
            EXPECT_EQ(at(px, 150, 105), (Rgba{255, 255, 255, 255})) << "the text is drawn";
        }
        p->SetResult(PopupMsg::BTN_OK);
        frames(kOpenFrames + 2);
        ASSERT_EQ(top(), nullptr);
    }
}

}  // namespace
