// The picture control: its page attributes, picture and cover loading and
// its drawing.
#include "General/XGUI/UIImage.h"

#include "General/XGUI/UIPageFile.h"
#include "General/XGUI/UIPictureRect.h"

namespace XGUI {

UIImage::UIImage(UIDialog* page) : UIStatic(page) {
    mType = UI_TYPE_IMAGE;
    // The current text and trace colours start as the normal ones, since no state change has
    // chosen them yet.
    mTextColor.current = mTextColor.normal;
    mTraceColor.current = mTraceColor.normal;
}

UIImage::~UIImage() = default;

bool UIImage::Load(const TiXmlElement* element) {
    // UIControl::Load is called directly, so UIStatic's own Load is skipped.
    UIControl::Load(element);
    const std::string picture = UIReadRequiredText(element, "NormalBackground");
    // An absent NormalBackground reads as empty and leaves the control without a picture; a named
    // one is taken in opaque white.
    if (!picture.empty()) SetImage(picture.c_str(), nullptr, 0xFFFFFFFF);
    const char* cover = UIReadText(element, "CoverImageName");
    if (cover != nullptr) SetMaskImage(cover);
    LoadAnimation(element);
    return true;
}

bool UIImage::SetImage(const char* name, const UIRect* rect, unsigned int tint) {
    if (name == nullptr) return false;
    // The stored path is the resolved one: after SetImage("bg") it is "UITexture/bg", so a second
    // SetImage("bg") does not match here and goes through takePicture, which resets tint and
    // source.
    if (mPicture.kind() != UI_IMAGE_NONE && mPicture.path() == name) {
        mPicture.tint = tint;
        return false;
    }
    std::string path;
    // A name that gives no path drops the picture already shown.
    if (!UIMakePicturePath(name, false, kImagePictureMax, path)) {
        mPicture.Release();
        return false;
    }
    return takePicture(path, rect, tint);
}

bool UIImage::SetImageByPath(const char* path, const UIRect* rect, unsigned int tint) {
    if (path == nullptr) return false;
    std::string cut(path);
    const size_t dot = cut.rfind('.');
    // The cut is at the last '.', so "art/a.b.png" becomes "art/a.b".
    if (dot != std::string::npos) cut.erase(dot);
    if (cut.empty() || cut.size() > kImagePictureMax) {
        mPicture.Release();
        return false;
    }
    return takePicture(cut, rect, tint);
}

bool UIImage::takePicture(const std::string& path, const UIRect* rect, unsigned int tint) {
    if (!mPicture.Load(path.c_str())) return false;
    mPicture.tint = tint;
    mPicture.source = rect != nullptr ? *rect : UIPictureRect(mPicture);
    // The size is adopted only when a side is 0: a 64 x 32 source on a 0 x 0 control gives
    // SetSize(64, 32), while a 100 x 50 control keeps its size.
    if (mWidth == 0 || mHeight == 0)
        SetSize(mPicture.source.right - mPicture.source.left, mPicture.source.bottom - mPicture.source.top);
    return true;
}

void UIImage::Render() {
    // A hidden or fully transparent control draws neither picture nor text.
    if (mState == UI_STATE_HIDDEN || mRenderObject.opacity == 0) return;
    mCover.Draw(mPicture, mRenderObject);
    // The text is drawn after the picture so it lies on top.
    if (!mText.empty()) UIStatic::Render();
}

}  // namespace XGUI
