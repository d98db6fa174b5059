// DisplayList: a view of a "DSPL" model blob inside a loaded file: a 32-byte
// racing-engine header (tag, own index, texture-combination kind, scale,
// bounding-sphere radius, texture reference count) followed by one model of
// the render system's graphic-data format. The blob's bytes are never
// written: the loaded graphic data is kept in this handle.
#pragma once
#include <cstdint>
#include <cstring>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/Set.h"

namespace DisplayListForGL {
struct GraphicData;
}

class SResource;
class TextureManager;
struct NTTexture;

class DisplayList {
public:
    static constexpr uint32_t kHeaderSize = 32;
    static constexpr uint32_t kIndexOffset = 4;
    static constexpr uint32_t kCombinationOffset = 6;
    static constexpr uint32_t kScaleOffset = 12;
    static constexpr uint32_t kRadiusOffset = 16;
    static constexpr uint32_t kRefCountOffset = 20;
    static constexpr uint32_t kCommandAreaOffset = 24;
    static constexpr uint32_t kRefRecordSize = 12;

    // blob holds length bytes, at least kHeaderSize.
    explicit DisplayList(const uint8_t* blob, uint32_t length = kHeaderSize) : mBlob(blob), mLength(length) {}
    // Callers release a loaded list before the view goes.
    ~DisplayList() = default;
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    // The tag is "DSPL".
    bool hasTag() const { return std::memcmp(mBlob, "DSPL", 4) == 0; }
    int16_t getIndex() const { return read<int16_t>(kIndexOffset); }
    int16_t getCombinationKind() const { return read<int16_t>(kCombinationOffset); }
    fx32 getScale() const { return read<fx32>(kScaleOffset); }
    fx32 getRadius() const { return read<fx32>(kRadiusOffset); }
    int32_t getTextureRefCount() const { return read<int32_t>(kRefCountOffset); }
    // Word offset of the command area behind the texture reference table.
    int32_t getCommandAreaOffset() const { return read<int32_t>(kCommandAreaOffset); }
    const uint8_t* getBlob() const { return mBlob; }
    uint32_t getLength() const { return mLength; }
    bool isLoaded() const { return mGraphicData != nullptr; }

    // Parses the graphic data, prepares its GL buffers and gives each
    // material its texture of the manager; a wrong tag or a body that does
    // not parse leaves the list unloaded.
    void loadAllTextures(const SResource* textures, TextureManager* manager, int nameIndex);
    // Draws at the current model-view matrix; nothing when not loaded.
    void execute();
    void execute(unsigned char alpha);
    void execute(bool dark);
    // Frees the graphic data and clears the slot (a second call does nothing).
    void release();
    void make_extraColorBuffer();
    // Red in the low byte, then green, blue, alpha.
    void set_color(unsigned int color);
    // File ids of the textures of the reference table.
    Set<int> collectTexturesIds(const SResource* textures, int nameIndex) const;
    void releaseAllTextures(const SResource* textures, TextureManager* manager, int nameIndex) const;
    // Creates the texture of each reference of the table (name index 0) and
    // prepares it for indexed-colour video memory: unless the combination
    // kind is 1, 6, 17 or 18 or no base texture is given, the base is blended
    // in with the palette (0 when the texture has not that many) and the
    // texture's file id is reset; then its palette (or, for palette 0, the
    // whole texture) is uploaded and its commands built; a texture with a
    // palette animation registers it ("updatemode", "range") with the
    // manager under the reference's position. A reference whose entry names
    // no texture stops the program. The last three values are not read.
    void loadAndBlendTexture(const SResource* textures, NTTexture* base, TextureManager* manager, int palette, int, int,
                             int);
    // Pushes the matrix and applies the model's position and scale; 0 when
    // not a loaded list.
    int begin();
    void end();
    void replacePalette(int, uint32_t) const {}
    void scrollingTexture(int, uint32_t) const {}
    void repleasePolygonAttr() const {}

    // The loaded graphic data, null until it is loaded.
    DisplayListForGL::GraphicData* mGraphicData = nullptr;

private:
    template <typename T>
    T read(uint32_t at) const {
        T v;
        std::memcpy(&v, mBlob + at, sizeof v);
        return v;
    }
    enum class Variant { Plain, Alpha, Dark };
    void draw(Variant variant, unsigned char alpha);
    // The texture index of reference k, or -1 when the table does not fit.
    int64_t referenceTextureIndex(int32_t k) const;
    // Calls visit with the name array of each referenced texture record that
    // exists, in reference order; stops at the first unreadable reference.
    template <class Visit>
    void forEachReferencedTexture(const SResource* textures, Visit&& visit) const;

    const uint8_t* mBlob;
    uint32_t mLength;
};

// The process-wide skinning switch: 0 software (the start), 1 hardware.
extern int gSkinningMethod;
void SwitchSkinningMethod();
