// The control base: page-file attributes, boxes, the animated quad, the
// rotation about a point, the window tests and the touch hit test.
#include "General/XGUI/UIControl.h"

#include <cstring>

#include "General/Base/ScreenSize.h"
#include "General/Math/FxArith.h"
#include "General/Math/FxTrig.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIPageFile.h"

namespace XGUI {

namespace {

int32_t M(int32_t a, int32_t b) { return fxa::mulRound(a, b); }

// Degrees to the angle the quad turns by: through pi/180 and back in 20.12,
// which makes 90 degrees 89.385.
void quadSinCos(Fixed angle, int32_t& c, int32_t& s) {
    // The converted angle's cosine and sine come back as raw values for the corner arithmetic.
    const Fixed a = Fixed::fromRaw(M(M(angle.raw(), 71), 234684));
    c = cos_degree(a).raw();
    s = sin_degree(a).raw();
}

struct Vec {
    int32_t x, y;
};

int32_t dot(Vec a, Vec b) { return fxa::add32(M(a.x, b.x), M(a.y, b.y)); }

// Barycentric test of p in triangle (a, b, c), edges included; a triangle
// of no area (zero denominator) contains nothing.
bool inTriangle(Vec a, Vec b, Vec c, Vec p) {
    // The edges and the point are taken relative to corner a.
    const Vec eb{fxa::sub32(b.x, a.x), fxa::sub32(b.y, a.y)};
    const Vec ec{fxa::sub32(c.x, a.x), fxa::sub32(c.y, a.y)};
    const Vec ep{fxa::sub32(p.x, a.x), fxa::sub32(p.y, a.y)};
    const int32_t d00 = dot(eb, eb), d01 = dot(eb, ec), d11 = dot(ec, ec);
    const int32_t d02 = dot(eb, ep), d12 = dot(ec, ep);
    const int32_t d00s = M(d00, 1), d01s = M(d01, 1), d11s = M(d11, 1);
    const int64_t q = static_cast<int64_t>(M(d11, d00s)) - M(d01s, d01);
    // A zero denominator means a degenerate triangle.
    if (q == 0) return false;
    // u and v are scaled so that 4096 is 1.0. The bounds 0..4096 with u+v ≤ 4096 accept the edges.
    // A point equal to a gives u = v = 0, which is inside.
    const int64_t u = ((static_cast<int64_t>(M(d02, d11s)) - M(d12, d01s)) * 4096) / q;
    if (u < 0 || u > 4096) return false;
    const int64_t v = ((static_cast<int64_t>(M(d12, d00s)) - M(d02, d01s)) * 4096) / q;
    return v >= 0 && v <= 4096 && u + v <= 4096;
}

// Rows are read in order 0..3 into mNavigation, which GetNavigationID indexes by direction.
const char* const kNavAttributes[4][2] = {{"NavUpParentID", "NavUpSubID"},
                                          {"NavDownParentID", "NavDownSubID"},
                                          {"NavLeftParentID", "NavLeftSubID"},
                                          {"NavRightParentID", "NavRightSubID"}};

}  // namespace

UIControl::UIControl(UIDialog* page) : mPage(page) {}

UIControl::~UIControl() = default;

bool UIControl::Load(const TiXmlElement* element) {
    // Ids and navigation default to -1 and geometry to 0. The rects are recomputed at the end, so
    // a loaded control has boxes before its first Update.
    mName = UIReadRequiredText(element, "Name");
    mId.subId = UIReadInt(element, "Id", -1);
    mId.parentId = UIReadInt(element, "ParentId", -1);
    mX = UIReadInt(element, "x", 0);
    mY = UIReadInt(element, "y", 0);
    mWidth = UIReadInt(element, "Width", 0);
    mHeight = UIReadInt(element, "Height", 0);
    for (int d = 0; d < 4; ++d) {
        mNavigation[d].parentId = UIReadInt(element, kNavAttributes[d][0], -1);
        mNavigation[d].subId = UIReadInt(element, kNavAttributes[d][1], -1);
    }
    UpdateRects();
    return true;
}

void UIControl::UpdateRects() {
    // Right and bottom are x+width and y+height. The real box and the quad start equal to this
    // box.
    mBoundingBox = UIRect{mX, mY, fxa::add32(mX, mWidth), fxa::add32(mY, mHeight)};
    mRealBox = mBoundingBox;
    mRenderObject = UIBoxQuad(mBoundingBox, REAL_ONE);
}

void UIControl::Update(Fixed dt) {
    // Cleared by RotateAlong; from then on Update moves nothing.
    if (mApply == 0) return;
    // Without an animation, the frame set through the SetCurFrame calls is still applied each
    // Update.
    if (mAnimation) {
        mAnimation->update(dt);
        const UIAnimationFrame& f = mAnimation->getCurFrame();
        mCurFrame.setOpacity(f.opacity);
        mCurFrame.positionSize = f.positionSize;
        mCurFrame.scaleX = f.scaleX;
        mCurFrame.scaleY = f.scaleY;
        mCurFrame.angle = f.angle;
        mCurFrame.originX = f.originX;
        mCurFrame.originY = f.originY;
    }
    ApplyAnimation();
}

void UIControl::frameExtent(int32_t& width, int32_t& height) const {
    const int64_t w = static_cast<int64_t>(mBoundingBox.right) - mBoundingBox.left;
    const int64_t h = static_cast<int64_t>(mBoundingBox.bottom) - mBoundingBox.top;
    // Magnitudes, so a box given backwards still has a positive extent. For example, a box from 10
    // to 50 gives 40 << 12.
    width = fxa::shl32(fxa::low32(w < 0 ? -w : w), 12);
    height = fxa::shl32(fxa::low32(h < 0 ? -h : h), 12);
}

void UIControl::framePivot(int32_t& px, int32_t& py) const {
    int32_t W = 0, H = 0;
    frameExtent(W, H);
    // The pivot is the top-left plus the extent times the origin. For example, left 10, width 40
    // and origin 0.5 give 30 in 20.12.
    px = fxa::add32(fxa::shl32(mBoundingBox.left, 12), M(W, mCurFrame.originX.raw()));
    py = fxa::add32(fxa::shl32(mBoundingBox.top, 12), M(H, mCurFrame.originY.raw()));
}

void UIControl::ApplyAnimation() {
    int32_t W = 0, H = 0, px = 0, py = 0;
    frameExtent(W, H);
    framePivot(px, py);
    const UIAnimationFrame& f = mCurFrame;
    int32_t c = 0, s = 0;
    quadSinCos(f.angle, c, s);
    const int32_t wo = M(W, f.originX.raw()), ho = M(H, f.originY.raw());
    px = fxa::add32(px, fxa::shl32(f.positionSize.x, 12));
    py = fxa::add32(py, fxa::shl32(f.positionSize.y, 12));
    // Edges relative to the pivot, then scaled. For example, a width of 40 at origin 0.5 spans
    // -20..20 times scaleX.
    const int32_t xl = M(f.scaleX.raw(), fxa::neg32(wo)), xr = M(fxa::sub32(W, wo), f.scaleX.raw());
    const int32_t yt = M(f.scaleY.raw(), fxa::neg32(ho)), yb = M(fxa::sub32(H, ho), f.scaleY.raw());
    // Turns an edge offset by the angle and moves it to the pivot.
    auto corner = [&](int32_t ex, int32_t ey, int32_t& x, int32_t& y) {
        x = fxa::add32(px, fxa::sub32(M(ex, c), M(ey, s)));
        y = fxa::add32(py, fxa::add32(M(ex, s), M(ey, c)));
    };
    UIRenderObject& q = mRenderObject;
    // Corners in order: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right before turning.
    // ContainsPoint's triangles depend on this order.
    corner(xl, yt, q.x0, q.y0);
    corner(xr, yt, q.x1, q.y1);
    corner(xl, yb, q.x2, q.y2);
    corner(xr, yb, q.x3, q.y3);
    q.opacity = f.opacity.raw();
    // Back to whole pixels: left and top from corner 0, right from corner 1 and bottom from corner
    // 2.
    mRealBox = UIRect{q.x0 >> 12, q.y0 >> 12, q.x1 >> 12, q.y2 >> 12};
}

void UIControl::RotateAlong(Math3D::vec2 center, Fixed angle) {
    // The flag is cleared first so Update cannot overwrite the turn. Repeated calls turn the
    // current quad again, adding up.
    mApply = 0;
    int32_t c = 0, s = 0;
    quadSinCos(angle, c, s);
    const int32_t cx = center.x.raw(), cy = center.y.raw();
    auto turn = [&](int32_t& x, int32_t& y) {
        const int32_t dx = fxa::sub32(x, cx), dy = fxa::sub32(y, cy);
        x = fxa::add32(cx, fxa::sub32(M(dx, c), M(dy, s)));
        y = fxa::add32(cy, fxa::add32(M(dx, s), M(dy, c)));
    };
    turn(mRenderObject.x0, mRenderObject.y0);
    turn(mRenderObject.x1, mRenderObject.y1);
    turn(mRenderObject.x2, mRenderObject.y2);
    turn(mRenderObject.x3, mRenderObject.y3);
}

void UIControl::OnFocusIn() {
    if (mState != UI_STATE_DISABLED && mState != UI_STATE_HIDDEN) mState = UI_STATE_FOCUS;
}

GUIControlID UIControl::GetNavigationID(UI_NAVIGATION_DIR dir) const {
    // A direction outside the range gives a default id.
    if (dir < UI_NAV_UP || dir > UI_NAV_RIGHT) return GUIControlID{};
    return mNavigation[dir];
}

void UIControl::SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}

void UIControl::SetCurFrameOrigin(Fixed x, Fixed y) {
    mCurFrame.originX = x;
    mCurFrame.originY = y;
}

const UIControl* UIControl::parentGrid() const {
    // An index that names no Grid is treated as top-level.
    if (mGridIndex < 0 || mPage == nullptr) return nullptr;
    const UIControl* grid = mPage->GetTopControl(mGridIndex);
    return grid != nullptr && grid->GetType() == UI_TYPE_CONTAINER ? grid : nullptr;
}

int UIControl::GetPosX() const {
    const UIControl* grid = parentGrid();
    // A child adds its Grid's base position, not the Grid's animated offset.
    return grid == nullptr ? mX : mX + grid->mX;
}

int UIControl::GetPosY() const {
    const UIControl* grid = parentGrid();
    return grid == nullptr ? mY : mY + grid->mY;
}

UIRect UIControl::GetRealBox() const {
    const UIControl* grid = parentGrid();
    return grid == nullptr ? mRealBox : UIRectMoved(mRealBox, grid->mX, grid->mY);
}

bool UIControl::IsAllInWindow() const {
    const UIRect b = GetRealBox();
    // The bounds are inclusive, so a box touching an edge is still inside.
    auto in = [](int v, int hi) { return v >= 0 && v <= hi; };
    return in(b.left, kScreenWidth) && in(b.right, kScreenWidth) && in(b.top, kScreenHeight) &&
           in(b.bottom, kScreenHeight);
}

bool UIControl::IsAllOutOfWindow() const {
    const UIRect b = GetRealBox();
    // Wholly out means past one edge. Touching the edge with no overlap counts as out.
    return b.left >= kScreenWidth || b.right <= 0 || b.bottom <= 0 || b.top >= kScreenHeight;
}

bool UIControl::ContainsPoint(const UIPoint& point) const {
    // The touch is scaled from screen pixels into a 320 by 240 space. If kScreenWidth were 640, x
    // 320 would map to 160.
    const int32_t px = static_cast<int32_t>(static_cast<int64_t>(point.x) * 320 / kScreenWidth);
    const int32_t py = static_cast<int32_t>(static_cast<int64_t>(point.y) * 240 / kScreenHeight);
    int32_t ox = 0, oy = 0;
    if (const UIControl* grid = parentGrid()) {
        // The Grid's animated real box, plus an outer Grid's base position, moves the local quad
        // to where the touch is compared.
        ox = grid->mRealBox.left;
        oy = grid->mRealBox.top;
        if (const UIControl* outer = grid->parentGrid()) {
            ox += outer->mX;
            oy += outer->mY;
        }
    }
    const int32_t sx = fxa::shl32(ox, 12), sy = fxa::shl32(oy, 12);
    const UIRenderObject& q = mRenderObject;
    const Vec c0{fxa::add32(q.x0, sx), fxa::add32(q.y0, sy)}, c1{fxa::add32(q.x1, sx), fxa::add32(q.y1, sy)};
    const Vec c2{fxa::add32(q.x2, sx), fxa::add32(q.y2, sy)}, c3{fxa::add32(q.x3, sx), fxa::add32(q.y3, sy)};
    const Vec p{fxa::shl32(px, 12), fxa::shl32(py, 12)};
    // The quad is split along the diagonal from corner 0 to corner 3.
    return inTriangle(c0, c3, c1, p) || inTriangle(c0, c2, c3, p);
}

void UIControl::ActivateAnimation(const char* name, int loop) {
    if (!mAnimation) return;
    // Every set is deactivated before the named one starts. Without an animation nothing happens.
    mAnimation->setActive(0);
    mAnimation->setActive(name, 1);
    mAnimation->setLoop(name, loop);
}

bool UIControl::IsAnimationJustEnd(const char* name) const { return mAnimation && mAnimation->isJustEnd(name); }

bool UIControl::IsAnimationEnd(const char* name) const { return mAnimation && mAnimation->isEnd(name); }

unsigned int UIControl::convertColorFromString(const char* text) {
    // Only the first eight characters count. For example, "FF000080" gives 0x800000FF.
    if (text == nullptr || std::strlen(text) < 8) return 0;
    auto digit = [](char ch) -> unsigned {
        if (ch >= '0' && ch <= '9') return static_cast<unsigned>(ch - '0');
        if (ch >= 'a' && ch <= 'f') return static_cast<unsigned>(ch - 'a' + 10);
        if (ch >= 'A' && ch <= 'F') return static_cast<unsigned>(ch - 'A' + 10);
        return 0;
    };
    unsigned int colour = 0;
    // Pair i of hex digits becomes byte i.
    for (int i = 0; i < 4; ++i) colour |= ((digit(text[2 * i]) << 4) | digit(text[2 * i + 1])) << (8 * i);
    return colour;
}

int UIControl::convertFontIDFromString(const char* name) {
    static const char* const kNames[4] = {"E_QUORINBOY_TT1_30", "E_XJCURRY_20", "E_QUORINBOY_TT1_18",
                                          "E_QUORINBOY_TT1_40_NUMBER"};
    if (name == nullptr) return 0;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(name, kNames[i]) == 0) return i;
    return 0;
}

}  // namespace XGUI
