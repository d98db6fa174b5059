// The Grid: its children, their update, input and drawing in the Grid's
// space, and its background fill.
#include "General/XGUI/UIContainer.h"

#include <GLES/gl.h>

#include <cstring>

#include "General/Math/FxArith.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIPageFile.h"

namespace XGUI {

UIContainer::UIContainer(UIDialog* page) : UIControl(page) { mType = UI_TYPE_CONTAINER; }

UIContainer::~UIContainer() = default;

// A nested Grid element gets null here and is skipped by Load.
std::unique_ptr<UIControl> UIContainer::MakeChild(const char* kind, UIDialog* page) {
    if (std::strcmp(kind, "ImageButton") == 0) return std::make_unique<UIImageButton>(page);
    if (std::strcmp(kind, "Image") == 0) return std::make_unique<UIImage>(page);
    if (std::strcmp(kind, "Label") == 0) return std::make_unique<UIStatic>(page);
    if (std::strcmp(kind, "TextButton") == 0) return std::make_unique<UIButton>(page);
    return nullptr;
}

bool UIContainer::Load(const TiXmlElement* element) {
    UIControl::Load(element);
    const char* colour = UIReadText(element, "BackgroundColor");
    // The fallback's alpha byte is 00, so with no attribute the background is transparent white
    // and the fill is skipped.
    mBackgroundColor = convertColorFromString(UIHasText(colour) ? colour : "FFFFFF00");
    LoadAnimation(element);
    // Children are made, loaded and added in document order. Their Load results are ignored.
    for (const TiXmlElement* e = element->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        std::unique_ptr<UIControl> child = MakeChild(e->Value(), mPage);
        if (!child) continue;
        child->Load(e);
        AddChild(std::move(child));
    }
    return true;
}

void UIContainer::SetPageIndex(int index) {
    mPageIndex = index;
    // Children already added take the new index here; later ones take it in AddChild, so either
    // order works.
    for (auto& child : mChildren) child->SetGridIndex(index);
}

void UIContainer::AddChild(std::unique_ptr<UIControl> child) {
    if (!child) return;
    child->SetGridIndex(mPageIndex);
    mChildren.push_back(std::move(child));
}

UIControl* UIContainer::GetControl(int index) const {
    // Out of range in either direction gives null rather than failing.
    if (index < 0 || index >= GetControlNum()) return nullptr;
    return mChildren[static_cast<size_t>(index)].get();
}

UIControl* UIContainer::GetControl(int index, unsigned int type) const {
    UIControl* child = GetControl(index);
    return child != nullptr && static_cast<unsigned int>(child->GetType()) == type ? child : nullptr;
}

void UIContainer::Update(Fixed dt) {
    // The Grid's own animation runs first, then each child in order.
    UIControl::Update(dt);
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Update(dt);
}

bool UIContainer::MsgProc(const UIMessage& msg) {
    // Every child sees the message, and the Grid reports it handled even if no child did.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->MsgProc(msg);
    return true;
}

bool UIContainer::HandleKeyboard(const UIKeyMsg& msg) {
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->HandleKeyboard(msg);
    return true;
}

bool UIContainer::HandleMouse(const UIMouseMsg& msg) {
    if (IsAllOutOfWindow()) return false;
    // There is no early stop: a child that takes the touch does not keep it from later children.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->HandleMouse(msg);
    return true;
}

void UIContainer::Render() {
    // EndRender runs only when BeginRender pushed a matrix, so the push and the pop stay paired.
    // Later children draw over earlier ones.
    if (BeginRender() != 1) return;
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Render();
    EndRender();
}

int UIContainer::BeginRender() {
    if (IsAllOutOfWindow() || mState == UI_STATE_HIDDEN || mRenderObject.opacity == 0) return 0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Identity, then the Grid's position plus its frame offset in whole pixels shifted to 16.16.
    // For example, x 10 with offset 5 translates by 15 << 16.
    glLoadIdentity();
    const UIAnimationFrame& f = mCurFrame;
    glTranslatex(static_cast<GLfixed>(static_cast<uint32_t>(mX + f.positionSize.x) << 16),
                 static_cast<GLfixed>(static_cast<uint32_t>(mY + f.positionSize.y) << 16), 0);
    int32_t W = 0, H = 0;
    frameExtent(W, H);
    // The pivot in 20.12 is the extent times the origin fractions. For example, a width of 40 with
    // originX 0.5 gives 20 << 12.
    const int32_t px = fxa::mulRound(W, f.originX.raw()), py = fxa::mulRound(H, f.originY.raw());
    UITransformAbout(px, py, f);
    // The background alpha byte is scaled by the frame opacity (20.12). For example, alpha 128 at
    // opacity 2048 (0.5) gives 64.
    const int64_t alpha = (static_cast<int64_t>(mBackgroundColor >> 24) * f.opacity.raw()) >> 12;
    const uint8_t a = static_cast<uint8_t>(alpha & 0xFF);
    if (a != 0) fillBackground(a);
    return 1;
}

void UIContainer::fillBackground(uint8_t alpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Texturing is off so the flat colour fills. It is turned back on afterwards whatever it was
    // before.
    glDisable(GL_TEXTURE_2D);
    glColor4ub(static_cast<GLubyte>(mBackgroundColor), static_cast<GLubyte>(mBackgroundColor >> 8),
               static_cast<GLubyte>(mBackgroundColor >> 16), alpha);
    const GLshort w = static_cast<GLshort>(mWidth), h = static_cast<GLshort>(mHeight);
    // Two triangles cover 0..width by 0..height in the Grid's translated space.
    const GLshort corners[12] = {0, 0, w, 0, w, h, w, h, 0, h, 0, 0};
    // The texture-coordinate array state is saved and restored so later textured draws keep it.
    GLboolean texCoords = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    if (texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, corners);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    if (texCoords) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void UIContainer::EndRender() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The colour is reset to opaque white so the next draws are not tinted.
    glColor4ub(255, 255, 255, 255);
}

}  // namespace XGUI
