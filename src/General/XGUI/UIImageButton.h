// XGUI::UIImageButton: the picture button of a page (element ImageButton):
// a button with a picture per state (normal, focus, pressed), an optional
// cover picture, a highlight mode and its own text drawing in a text
// rectangle.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImageData.h"

namespace XGUI {

class UIImageButton : public UIButton {
public:
    enum PictureIndex { PICTURE_NORMAL = 0, PICTURE_FOCUS = 1, PICTURE_PRESSED = 2 };
    // Picture flag bits: normal, focus, pressed picture loaded.
    enum PictureBit : uint8_t { BIT_NORMAL = 1, BIT_FOCUS = 2, BIT_PRESSED = 4 };

    explicit UIImageButton(UIDialog* page);
    ~UIImageButton() override;

    // The button's attributes, then NormalBackground, CoverImageName,
    // FocusBackground and SelectedBackground (each only when not empty); the
    // text rectangle becomes (0, 0, Width, Height).
    bool Load(const TiXmlElement* element) override;
    void Update(Fixed dt) override;
    void Render() override;

    // Loads picture index from name ("UITexture/" in front when it has no
    // '/', cut at the first '.'); true on success. The button's size stays.
    bool SetImage(const char* name, int index, const UIRect* rect, unsigned int tint);
    bool SetNormalImage(const char* name, const UIRect* rect, unsigned int tint);
    bool SetFocusImage(const char* name, const UIRect* rect, unsigned int tint);
    bool SetPressedImage(const char* name, const UIRect* rect, unsigned int tint);
    // The same with name used as it stands (cut at its first '.').
    bool SetImageByPath(const char* path, int index, const UIRect* rect, unsigned int tint);
    // The cover picture ("UITexture/" in front when it has no '/', cut at
    // the last '.'); an empty name does nothing.
    void SetMaskImage(const std::string& name) { mCover.Set(name); }
    void SetNormalColor(unsigned int tint) { mPictures[PICTURE_NORMAL].tint = tint; }
    void SetFocusColor(unsigned int tint) { mPictures[PICTURE_FOCUS].tint = tint; }
    void SetPressedColor(unsigned int tint) { mPictures[PICTURE_PRESSED].tint = tint; }
    // Focus and pressed pictures are drawn brightened from now on.
    void HighLight() { mHighlight = 1; }
    void SetFontRenderRect(const UIRect& rect) { mTextRect = rect; }
    UIRect GetFontRenderRect() const { return mTextRect; }
    // The name of the normal picture's texture; empty without one.
    std::string GetNormalImageName() const;
    // The picture the state shows.
    const UIImageData* GetRenderImageData() const;
    void ReleaseImageData();
    // Picture index with its tint into quad, through the cover when set.
    void Render(int index, const UIRenderObject& quad);
    void RenderFont();

    uint8_t GetPictureFlags() const { return mPictureFlags; }
    const UIImageData& GetImageData(int index) const { return mPictures[index]; }
    const std::string& GetMaskImageName() const { return mCover.name; }
    const UIImageData& GetMaskImageData() const { return mCover.picture; }
    int GetHighLight() const { return mHighlight; }

private:
    bool loadPicture(const std::string& path, int index, const UIRect* rect, unsigned int tint);
    // Shifts every corner of quad by (dx, dy) pixels.
    static void shift(UIRenderObject& quad, int dx, int dy);

    UIImageData mPictures[3];
    uint8_t mPictureFlags = 0;
    UICover mCover;
    int32_t mHighlight = 0;
    UIRect mTextRect;
};

}  // namespace XGUI
