// Loading, sharing and releasing textures by name.
#include "General/RenderSystem/GL/GLTextureManager.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstring>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Image/TGAImage.h"
#include "General/RenderSystem/Image/UDImage.h"
#include "Platform/FileSystem.h"
#include "Platform/MissingName.h"

// Six name pointers are copied from the UDI table. With a larger kPixelFormatCount, the remaining
// entries stay null.
const char* const gePixelFormat[UDImage::kPixelFormatCount] = {
    UDImage::PreDefinePixelFormatTable[0].name, UDImage::PreDefinePixelFormatTable[1].name,
    UDImage::PreDefinePixelFormatTable[2].name, UDImage::PreDefinePixelFormatTable[3].name,
    UDImage::PreDefinePixelFormatTable[4].name, UDImage::PreDefinePixelFormatTable[5].name,
};

GLTextureManager* gxGetTextureManager() { return GLTextureManager::instance(); }

// Textures use GL_REPEAT and GL_NEAREST until setDefaults changes them.
GLTextureManager::GLTextureManager() : mWrapMode(GL_REPEAT), mFilter(GL_NEAREST) {}

// Clear destroys the textures without printing a release line.
GLTextureManager::~GLTextureManager() { Clear(); }

void GLTextureManager::StatiTextureVramSize(const std::string& name, int bytes, int loading) const {
    // Callers update mTotal before calling, so the printed total already includes or excludes this
    // texture.
    std::printf(loading != 0 ? "[GLTextureManager] Load Texture %s, %d, total is %d\n"
                             : "[GLTextureManager] Release Texture %s, %d, total is %d\n",
                name.c_str(), bytes, mTotal);
    std::fflush(stdout);
}

template <class Loader>
GLTexture* GLTextureManager::loadNamed(const std::string& name, unsigned int* outId, Loader load) {
    // A name that is already registered is shared and never reloaded, whatever source the new call
    // names.
    if (GLTexture* known = FindTextureByName(name)) {
        known->AddReference();
        if (outId != nullptr) *outId = known->mGLName;
        return known;
    }
    // The new texture is held in a unique_ptr, so a failed load destroys it, and with it any GL
    // texture it made.
    std::unique_ptr<GLTexture> texture(new GLTexture);
    // Success needs both a result of 0 and a nonzero GL name, because the GL name is the key in
    // mTextures.
    if (load(*texture) != 0 || texture->mGLName == 0) {
        if (outId != nullptr) *outId = 0;
        return nullptr;
    }
    GLTexture* added = texture.get();
    unsigned int glName = added->mGLName;
    mTextures.emplace(glName, std::move(texture));
    auto named = mNames.emplace(name, glName);
    // mName is pointed at the map's own key, so it outlives the caller's string.
    if (named.second) added->mName = named.first->first.c_str();
    // A new GLTexture starts at 0 references, so the caller holds the first one.
    ++added->mReferences;
    mTotal += added->mMemorySize;
    StatiTextureVramSize(name, added->mMemorySize, 1);
    if (outId != nullptr) *outId = glName;
    return added;
}

GLTexture* GLTextureManager::LoadTexture(waf_archive* archive, const char* name, unsigned int* outId) {
    if (name == nullptr) {
        if (outId != nullptr) *outId = 0;
        return nullptr;
    }
    // The two GL_NEAREST values are ignored by GLTexture::Load.
    return loadNamed(name, outId, [&](GLTexture& t) { return t.Load(archive, name, GL_NEAREST, GL_NEAREST); });
}

GLTexture* GLTextureManager::LoadTexture(const char* path, unsigned int* outId) {
    if (path == nullptr) {
        if (outId != nullptr) *outId = 0;
        return nullptr;
    }
    return loadNamed(path, outId, [&](GLTexture& t) { return t.Load(path, GL_NEAREST, GL_NEAREST); });
}

GLTexture* GLTextureManager::LoadTextureFromMemory(const void* data, size_t length, const std::string& name) {
    return loadNamed(name, nullptr, [&](GLTexture& t) {
        BMPData picture;
        // The UDI decoder is tried first. The load fails only when the TGA decoder also rejects
        // the bytes.
        if (LoadUDIFromMemory(data, length, &picture) != 0 && LoadTGAFromMemory(data, length, &picture) != 0)
            return -1;
        return t.Load(picture, name.c_str());
    });
}

GLTexture* GLTextureManager::LoadTexture(const void* pixels, unsigned int width, unsigned int height,
                                         unsigned int bitsPerPixel, const char* name, unsigned int* outId) {
    if (name == nullptr || pixels == nullptr) {
        if (outId != nullptr) *outId = 0;
        return nullptr;
    }
    return loadNamed(name, outId, [&](GLTexture& t) { return t.Load(pixels, width, height, bitsPerPixel, name); });
}

namespace {

bool inArchive(const std::string& name, void* archive) {
    // An entry counts as present if it can be opened. It is closed again right away.
    waf_file* file = waf_open(static_cast<waf_archive*>(archive), name.c_str());
    waf_close(file);
    return file != nullptr;
}

bool onDisk(const std::string& path, void*) { return Platform::FileSystem::exists(path.c_str()); }

// The extensions LoadTextureNoExpand tries, in order.
const char* const extensions[] = {".udi", ".tga", ".bmp"};

}  // namespace

// Tries the name with each extension; a name found under none of them (not
// one that is there but cannot be read) is missing.
template <class Loader>
GLTexture* GLTextureManager::loadNoExpand(const char* name, unsigned int* outId, Loader load,
                                          bool (*exists)(const std::string&, void*), void* source) {
    // outId is cleared first, so an early refusal leaves 0. A successful LoadTexture writes the
    // real name.
    if (outId != nullptr) *outId = 0;
    std::string base;
    if (!baseName(name, base)) return nullptr;
    {
        // The three tries run inside this Platform::QuietLookups scope, which ends before the
        // report below.
        Platform::QuietLookups tries;
        for (const char* ext : extensions) {
            // Each try registers under the composed name. A request for "ui/pic.tga" returns
            // "ui/pic.udi" if that loads first.
            if (GLTexture* texture = load(base + ext)) return texture;
        }
    }
    bool found = false;
    // Existence is checked only after every try has failed. A name is reported as missing only
    // when no extension exists, not when a file is present but unreadable.
    for (const char* ext : extensions) found = found || exists(base + ext, source);
    if (!found) Platform::reportMissing("picture", name);
    return nullptr;
}

bool GLTextureManager::baseName(const char* name, std::string& base) {
    if (name == nullptr) return false;
    base = name;
    // The extension is the last "." of the file's own name: a "." in a
    // folder name ("ui.v2/pic") is no extension.
    const size_t dot = base.rfind('.');
    const size_t slash = base.rfind('/');
    // Examples: "ui.v2/pic.tga" becomes "ui.v2/pic", and "ui.v2/pic" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    // A name that does not fit is refused rather than cut into another name.
    return base.size() + 4 <= kMaxComposedName;
}

bool GLTextureManager::HasPicture(waf_archive* archive, const char* name) {
    std::string base;
    if (archive == nullptr || !baseName(name, base)) return false;
    for (const char* ext : extensions)
        if (inArchive(base + ext, archive)) return true;
    return false;
}

GLTexture* GLTextureManager::LoadTextureNoExpand(waf_archive* archive, const char* name, unsigned int* outId) {
    return loadNoExpand(
        name, outId, [&](const std::string& full) { return LoadTexture(archive, full.c_str(), outId); }, inArchive,
        archive);
}

GLTexture* GLTextureManager::LoadTextureNoExpand(const char* path, unsigned int* outId) {
    return loadNoExpand(
        path, outId, [&](const std::string& full) { return LoadTexture(full.c_str(), outId); }, onDisk, nullptr);
}

GLTexture* GLTextureManager::FindTextureByName(const std::string& name) const {
    auto named = mNames.find(name);
    if (named == mNames.end()) return nullptr;
    // The name resolves to a GL name first, then the GL name to the texture.
    return FindTextureByID(named->second);
}

GLTexture* GLTextureManager::FindTextureByName(const char* name) const {
    return name != nullptr ? FindTextureByName(std::string(name)) : nullptr;
}

GLTexture* GLTextureManager::FindTextureByID(unsigned int glName) const {
    auto it = mTextures.find(glName);
    return it != mTextures.end() ? it->second.get() : nullptr;
}

void GLTextureManager::release(std::map<unsigned int, std::unique_ptr<GLTexture>>::iterator it) {
    GLTexture* texture = it->second.get();
    if (texture->mGLName != 0) {
        // While other users remain, only the count drops. The last reference deletes the GL
        // texture and zeroes the GL name.
        if (--texture->mReferences > 0) return;
        glDeleteTextures(1, &texture->mGLName);
        texture->mGLName = 0;
    }
    // A texture without a GL texture but still counted stays registered.
    if (texture->mReferences != 0) return;
    mTotal -= texture->mMemorySize;
    // The name is copied because mName points at the mNames key. The texture and that key are both
    // erased below.
    std::string name = texture->mName != nullptr ? texture->mName : "";
    StatiTextureVramSize(name, texture->mMemorySize, 0);
    mTextures.erase(it);
    mNames.erase(name);
}

void GLTextureManager::ReleaseTexture(GLTexture* texture) {
    if (texture == nullptr) return;
    auto it = mTextures.find(texture->mGLName);
    // The pointer comparison ignores a texture the manager does not own, even if it shares a
    // registered GL name.
    if (it != mTextures.end() && it->second.get() == texture) release(it);
}

void GLTextureManager::ReleaseTextureByID(unsigned int glName) {
    auto it = mTextures.find(glName);
    if (it != mTextures.end()) release(it);
}

void GLTextureManager::ReleaseTextureByName(const std::string& name) {
    auto named = mNames.find(name);
    if (named == mNames.end()) return;
    ReleaseTextureByID(named->second);
}

void GLTextureManager::ReleaseTextureByName(const char* name) {
    if (name != nullptr) ReleaseTextureByName(std::string(name));
}

void GLTextureManager::Clear() {
    // Textures are destroyed first, and each one deletes its GL texture. mTotal is left unchanged.
    mTextures.clear();
    mNames.clear();
}
