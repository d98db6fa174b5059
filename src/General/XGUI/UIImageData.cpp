// Loading and releasing a control's picture.
#include "General/XGUI/UIImageData.h"

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/NP2Texture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIPageFile.h"
#include "Platform/MissingName.h"

namespace XGUI {

bool UIImageData::Load(const char* path) {
    if (path == nullptr) return false;
    // A path already loaded is kept as it is, and its tint and source are not touched.
    if (mKind != UI_IMAGE_NONE && mPath == path) return true;
    // The old picture is released before the archive is checked, so no archive also leaves kind 0.
    Release();
    waf_archive* archive = GetUIArchive();
    if (archive == nullptr) return false;
    {
        // A picture is one texture or, failing that, tiles: the texture is a try.
        Platform::QuietLookups tries;
        mTexture = gxGetTextureManager()->LoadTextureNoExpand(archive, path, nullptr);
    }
    if (mTexture != nullptr) {
        mKind = UI_IMAGE_TEXTURE;
    } else {
        // When no single texture is found, the picture is tried as tiles, which this object owns.
        mTiled = new NP2Texture;
        if (!mTiled->load(archive, path)) {
            delete mTiled;
            mTiled = nullptr;
            // Missing when neither form is there (not when one is but cannot be read).
            char layout[NP2Texture::kNameSize];
            waf_file* tiles = NP2Texture::layoutName(path, layout) ? waf_open(archive, layout) : nullptr;
            if (tiles == nullptr && !GLTextureManager::HasPicture(archive, path))
                Platform::reportMissing("picture", path);
            waf_close(tiles);
            return false;
        }
        mKind = UI_IMAGE_TILED;
    }
    // The path is stored only after one of the two forms has loaded.
    mPath = path;
    return true;
}

void UIImageData::Release() {
    // Only a single texture goes back to the texture manager, balancing the load or SetTexture's
    // added reference; the tiles are deleted.
    if (mKind == UI_IMAGE_TEXTURE && mTexture != nullptr) gxGetTextureManager()->ReleaseTexture(mTexture);
    delete mTiled;
    mTiled = nullptr;
    mTexture = nullptr;
    mKind = UI_IMAGE_NONE;
    mPath.clear();
}

bool UIImageData::SetTexture(GLTexture* texture) {
    // The old picture is released even when texture is null.
    Release();
    if (texture == nullptr) return false;
    texture->AddReference();
    mTexture = texture;
    mKind = UI_IMAGE_TEXTURE;
    source = UIRect{0, 0, int32_t(texture->width()), int32_t(texture->height())};
    return true;
}

void UICover::Set(const std::string& coverName) {
    if (coverName.empty()) return;
    std::string path;
    if (!UIMakePicturePath(coverName.c_str(), false, kCoverPictureMax, path)) return;
    // name changes only when the cover's picture loads.
    if (picture.Load(path.c_str())) name = coverName;
}

void UICover::Draw(const UIImageData& image, const UIRenderObject& quad) const {
    // A non-empty name selects the masked drawing.
    if (!name.empty())
        UIDrawImageWithMask(&image, &picture, quad, image.tint);
    else
        UIDrawImage(&image, quad, image.tint);
}

}  // namespace XGUI
