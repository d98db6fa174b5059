// XGUI::UIImageData: one loaded picture of a control, with the part of it to
// show and its tint. Pictures are single textures of the user-interface
// archive; tiled pictures come with the tiled-picture renderer.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/UITypes.h"

class GLTexture;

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

    // The picture at path (no extension) of the user-interface archive; true
    // at once when path is the one loaded. False (kind 0) when there is no
    // archive or no such picture.
    bool Load(const char* path);
    // Gives the picture back; kind 0, empty path.
    void Release();

    GLTexture* texture() const { return mTexture; }
    int kind() const { return mKind; }
    const std::string& path() const { return mPath; }

    UIRect source;
    uint32_t tint = 0xFFFFFFFF;

private:
    GLTexture* mTexture = nullptr;
    int32_t mKind = UI_IMAGE_NONE;
    std::string mPath;
};

}  // namespace XGUI
