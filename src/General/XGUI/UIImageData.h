// XGUI::UIImageData: one loaded picture of a control, with the part of it to
// show and its tint. A picture of the user-interface archive is a single
// texture or, when there is none of that name, a tiled picture.
// XGUI::UICover: the cover picture of a picture or picture button.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/UITypes.h"

class GLTexture;
class NP2Texture;

namespace XGUI {

enum UIImageKind : int32_t {
    UI_IMAGE_NONE = 0,
    UI_IMAGE_TEXTURE = 1,
    UI_IMAGE_TILED = 2,
};

class UIImageData {
public:
    UIImageData() = default;
    ~UIImageData() { Release(); }
    UIImageData(const UIImageData&) = delete;
    UIImageData& operator=(const UIImageData&) = delete;

    // The picture at path (no extension) of the user-interface archive: a
    // single texture, else a tiled picture; true at once when path is the one
    // loaded. False (kind 0) when there is no archive or no such picture.
    bool Load(const char* path);
    // Gives the picture back; kind 0, empty path.
    void Release();
    // Gives the picture back and holds texture instead (one more reference)
    // as a single texture with an empty path, its whole size as the source
    // rectangle; false (no picture) for null.
    bool SetTexture(GLTexture* texture);

    // The single texture (kind 1) or null.
    GLTexture* texture() const { return mTexture; }
    // The tiled picture (kind 2) or null.
    NP2Texture* tiled() const { return mTiled; }
    int kind() const { return mKind; }
    const std::string& path() const { return mPath; }

    UIRect source;
    uint32_t tint = 0xFFFFFFFF;

private:
    GLTexture* mTexture = nullptr;
    NP2Texture* mTiled = nullptr;
    int32_t mKind = UI_IMAGE_NONE;
    std::string mPath;
};

// The cover picture of a control, through which its picture is drawn.
struct UICover {
    // Loads coverName ("UITexture/" in front when it has no '/', cut at the
    // last '.'); a name that gives no path (see UIMakePicturePath) does
    // nothing, and name takes coverName only when its picture loads.
    void Set(const std::string& coverName);
    // Draws image with its tint into quad, through the cover once one was
    // set, else by UIDrawImage.
    void Draw(const UIImageData& image, const UIRenderObject& quad) const;

    std::string name;
    UIImageData picture;
};

}  // namespace XGUI
