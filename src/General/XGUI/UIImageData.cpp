// Loading and releasing a control's picture.
#include "General/XGUI/UIImageData.h"

#include "General/RenderSystem/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"

namespace XGUI {

bool UIImageData::Load(const char* path) {
    if (path == nullptr) return false;
    if (mKind != UI_IMAGE_NONE && mPath == path) return true;
    Release();
    waf_archive* archive = GetUIArchive();
    if (archive == nullptr) return false;
    mTexture = gxGetTextureManager()->LoadTextureNoExpand(archive, path, nullptr);
    if (mTexture == nullptr) return false;
    mKind = UI_IMAGE_TEXTURE;
    mPath = path;
    return true;
}

void UIImageData::Release() {
    if (mKind == UI_IMAGE_TEXTURE && mTexture != nullptr) gxGetTextureManager()->ReleaseTexture(mTexture);
    mTexture = nullptr;
    mKind = UI_IMAGE_NONE;
    mPath.clear();
}

}  // namespace XGUI
