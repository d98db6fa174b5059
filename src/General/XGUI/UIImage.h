// XGUI::UIImage: the picture of a page (element Image): one picture drawn
// into the control's quad, optionally through a cover picture, with an
// optional text over it that screens set.
#pragma once
#include <string>

#include "General/XGUI/UIImageData.h"
#include "General/XGUI/UIStatic.h"

namespace XGUI {

class UIImage : public UIStatic {
public:
    explicit UIImage(UIDialog* page);
    ~UIImage() override;

    // The control's attributes (no label attributes), NormalBackground,
    // CoverImageName and the animation. A control of width or height 0
    // takes the picture's size.
    bool Load(const TiXmlElement* element) override;
    void Render() override;

    // Loads the picture name ("UITexture/" in front when it has no '/', cut
    // at the last '.'); true when a new picture was taken. The picture's
    // own stored path only changes the tint (false). On failure the old
    // picture is gone.
    bool SetImage(const char* name, const UIRect* rect, unsigned int tint);
    // The same with path used as it stands (cut at its last '.').
    bool SetImageByPath(const char* path, const UIRect* rect, unsigned int tint);
    // Shows texture (one more reference, its whole size) in place of the
    // picture; false, without a picture, for null.
    bool SetNormalImageTexture(GLTexture* texture) { return mPicture.SetTexture(texture); }
    // The cover picture; an empty name does nothing.
    void SetMaskImage(const std::string& name) { mCover.Set(name); }
    void SetImageColor(const std::string& colour) { mPicture.tint = convertColorFromString(colour.c_str()); }
    void AdjustTextRotateAnlge(Fixed) {}

    const UIImageData& GetImageData() const { return mPicture; }
    const UIImageData& GetMaskImageData() const { return mCover.picture; }
    const std::string& GetMaskImageName() const { return mCover.name; }

private:
    bool takePicture(const std::string& path, const UIRect* rect, unsigned int tint);

    UIImageData mPicture;
    UICover mCover;
};

}  // namespace XGUI
