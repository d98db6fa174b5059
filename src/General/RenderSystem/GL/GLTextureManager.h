// GLTextureManager: every texture of the game is loaded once by name, shared
// with a reference count and deleted when its last user releases it; the
// running total of uploaded texture memory is printed with every load and
// final release.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "General/Base/Singleton.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/Image/UDImage.h"

struct waf_archive;

class GLTextureManager : public Singleton<GLTextureManager, Tag_Singleton_Manual> {
public:
    // Any user (a texture upload among them) makes the manager when it is missing.
    static constexpr bool kRecreatedOnUse = true;
    // The longest name LoadTextureNoExpand composes, extension included (its
    // buffer held 256 bytes).
    static constexpr size_t kMaxComposedName = 255;

    GLTextureManager();
    // Deletes every texture that is still registered.
    virtual ~GLTextureManager();
    GLTextureManager(const GLTextureManager&) = delete;
    GLTextureManager& operator=(const GLTextureManager&) = delete;

    // Cuts the name at its last "." and tries "<name>.udi", ".tga" and ".bmp"
    // in that order; the first success. Null (and outId 0) when all fail or
    // the composed name would not fit its buffer.
    GLTexture* LoadTextureNoExpand(waf_archive* archive, const char* name, unsigned int* outId);
    GLTexture* LoadTextureNoExpand(const char* path, unsigned int* outId);
    // Whether the archive holds the name under one of those extensions
    // (readable or not).
    static bool HasPicture(waf_archive* archive, const char* name);
    // The texture registered under exactly this name with one more reference,
    // or a new one decoded from the archive entry or file. outId (when not
    // null) gets its GL name, 0 on failure.
    GLTexture* LoadTexture(waf_archive* archive, const char* name, unsigned int* outId);
    GLTexture* LoadTexture(const char* path, unsigned int* outId);
    // A whole UDI or TGA file of length bytes in memory, registered under name.
    GLTexture* LoadTextureFromMemory(const void* data, size_t length, const std::string& name);
    // Raw 24-bit R, G, B or 32-bit A, R, G, B pixels, expanded to R, G, B, A.
    GLTexture* LoadTexture(const void* pixels, unsigned int width, unsigned int height, unsigned int bitsPerPixel,
                           const char* name, unsigned int* outId);

    // Look-ups add no reference.
    GLTexture* FindTextureByName(const std::string& name) const;
    GLTexture* FindTextureByName(const char* name) const;
    GLTexture* FindTextureByID(unsigned int glName) const;

    // Drops one reference; the last one deletes the texture and its GL
    // texture. Null and unregistered textures or names are ignored.
    void ReleaseTexture(GLTexture* texture);
    void ReleaseTextureByID(unsigned int glName);
    void ReleaseTextureByName(const std::string& name);
    void ReleaseTextureByName(const char* name);

    // Deletes every texture and empties both maps; the total stays.
    void Clear();

    // Prints the load line (loading not 0) or the release line with the total.
    void StatiTextureVramSize(const std::string& name, int bytes, int loading) const;

    // Wrap mode and filter of textures loaded from now on.
    void setDefaults(int wrapMode, int filterMode) {
        mWrapMode = wrapMode;
        mFilter = filterMode;
    }
    int wrapMode() const { return mWrapMode; }
    int filter() const { return mFilter; }
    int total() const { return mTotal; }
    size_t count() const { return mTextures.size(); }

private:
    template <class Loader>
    GLTexture* loadNamed(const std::string& name, unsigned int* outId, Loader load);
    template <class Loader>
    GLTexture* loadNoExpand(const char* name, unsigned int* outId, Loader load,
                            bool (*exists)(const std::string&, void*), void* source);
    // The name cut at the last "." of its own file name; false when a
    // composed name would not fit kMaxComposedName.
    static bool baseName(const char* name, std::string& base);
    void release(std::map<unsigned int, std::unique_ptr<GLTexture>>::iterator it);

    std::map<std::string, unsigned int> mNames;
    std::map<unsigned int, std::unique_ptr<GLTexture>> mTextures;
    int mWrapMode;
    int mFilter;
    int mTotal = 0;
};

// The names of the pixel formats by the index UDI files store, as the UDI
// format table gives them.
extern const char* const gePixelFormat[UDImage::kPixelFormatCount];

// The texture manager, created on first use.
GLTextureManager* gxGetTextureManager();
