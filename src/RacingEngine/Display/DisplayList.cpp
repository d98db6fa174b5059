// DisplayList: loading a blob's graphic data with its textures, drawing it
// subset by subset with one bind per change of texture, tinting, and the
// texture reference table.
#include "RacingEngine/Display/DisplayList.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>

#include "General/RenderSystem/DisplayList/DisplayListForGL.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"

using DisplayListForGL::GraphicData;

int gSkinningMethod = 0;

// Cycles 0, 1, 0, so any value above 1 wraps to 0, and prints the method now in use.
void SwitchSkinningMethod() {
    ++gSkinningMethod;
    if (gSkinningMethod > 1) gSkinningMethod = 0;
    std::printf(gSkinningMethod == 1 ? "Enable hardware skinning.\n" : "Enable software skinning.\n");
}

namespace {

// The material's current GL texture name, 0 when the subset cannot be drawn
// (a material index past the materials included).
unsigned int subsetTexture(const GraphicData& d, const DisplayListForGL::AttributeRange& r) {
    // A null materials array gives 0 as well, so draw skips the subset.
    if (d.materials == nullptr || r.materialIndex >= d.materialCount) return 0;
    const MaterialTexture* t = d.materials[r.materialIndex].texture;
    return t != nullptr ? t->glName() : 0;
}

// A float as 20.12 (half away from zero), then as 16.16.
GLfixed toFixed16(float f) { return static_cast<GLfixed>(static_cast<uint32_t>(gFloatToFx32(f)) << 4); }

}  // namespace

// A blob shorter than the header, a wrong tag or a list already loaded returns at once, so a
// second call does nothing.
void DisplayList::loadAllTextures(const SResource* textures, TextureManager* manager, int nameIndex) {
    if (mLength < kHeaderSize || !hasTag() || mGraphicData != nullptr) return;
    GraphicData* data = nullptr;
    if (!DisplayListForGL::LoadGraphicDataFromMemory(mBlob + kHeaderSize, mLength - kHeaderSize, &data)) return;
    // The list counts as loaded even without textures or a manager; its materials then lack
    // textures, and draw skips their subsets.
    mGraphicData = data;
    data->drawCall.rtInit(*data);
    if (textures == nullptr || manager == nullptr) return;
    SArray<SResource*> entries = textures->getResourceArray(MemberName("texture"));
    // Each material's textureIndex picks an entry of the "texture" array. An index out of range, a
    // null entry or a failed creation leaves that material's texture as it was.
    for (uint32_t m = 0; m < data->materialCount; ++m) {
        const uint32_t index = data->materials[m].textureIndex;
        if (index >= uint32_t(entries.getLength())) continue;
        const SResource* entry = entries[int(index)];
        if (entry == nullptr) continue;
        if (NTTexture* t = manager->createTexture(entry, nameIndex)) data->materials[m].texture = t;
    }
}

// Skinning runs only for vertex formats with bone indices, using the process-wide switch. Subsets
// with textures 5, 5 and 7 bind 5 once, then 7.
void DisplayList::draw(Variant variant, unsigned char alpha) {
    if (!hasTag() || mGraphicData == nullptr) return;
    GraphicData& d = *mGraphicData;
    glPushMatrix();
    d.debug_draw_begin();
    if (d.drawCall.vertexFormat & DisplayListForGL::VF_BONE_INDEX) {
        if (gSkinningMethod == 1) d.hardware_skinning();
        else d.software_skinning();
    }
    bool bound = false;
    unsigned int last = 0;
    for (uint32_t s = 0; s < d.attributeNum; ++s) {
        const unsigned int name = subsetTexture(d, d.ranges[s]);
        if (name == 0) continue;
        if (!bound || name != last) {
            glEnable(GL_TEXTURE_2D);
            GLPort::tglBindTexture(GL_TEXTURE_2D, name);
            bound = true;
            last = name;
        }
        // Alpha or darkness is set again before each drawn subset.
        if (variant == Variant::Alpha) d.drawCall.set_alpha(alpha);
        if (variant == Variant::Dark) d.drawCall.set_dark(true);
        d.drawSubset(d.ranges[s], DisplayListForGL::VF_ALL);
    }
    // Closes the drawing and pops the matrix pushed above, so the caller's model-view is
    // unchanged.
    GraphicData::draw_end();
    glPopMatrix();
}

void DisplayList::execute() { draw(Variant::Plain, 255); }
void DisplayList::execute(unsigned char alpha) { draw(Variant::Alpha, alpha); }
// The bool overload draws dark whatever value is passed.
void DisplayList::execute(bool) { draw(Variant::Dark, 255); }

void DisplayList::release() {
    if (mGraphicData == nullptr) return;
    DisplayListForGL::DeleteGraphicData(mGraphicData);
    mGraphicData = nullptr;
}

void DisplayList::make_extraColorBuffer() {
    if (mGraphicData != nullptr) mGraphicData->drawCall.make_extraColorBuffer();
}

// Unpacks one byte per channel: 0x80FF0000 gives red 0, green 0, blue 255 and alpha 128.
void DisplayList::set_color(unsigned int color) {
    if (mGraphicData == nullptr) return;
    DisplayListForGL::Color32 c;
    c.r = uint8_t(color & 255);
    c.g = uint8_t((color >> 8) & 255);
    c.b = uint8_t((color >> 16) & 255);
    c.a = uint8_t((color >> 24) & 255);
    mGraphicData->drawCall.set_color(c);
}

// Records of 12 bytes follow the header, each holding its texture index at byte 8. With 3
// references the table ends at 68, and reference 2's index lies at 64. The end is computed in 64
// bits so that a large count cannot wrap past the length check.
int64_t DisplayList::referenceTextureIndex(int32_t k) const {
    const int32_t count = getTextureRefCount();
    if (k < 0 || k >= count) return -1;
    const uint64_t end = uint64_t(kHeaderSize) + uint64_t(count) * kRefRecordSize;
    if (end > mLength) return -1;
    return read<int32_t>(kHeaderSize + uint32_t(k) * kRefRecordSize + 8);
}

template <class Visit>
void DisplayList::forEachReferencedTexture(const SResource* textures, Visit&& visit) const {
    SArray<SResource*> entries = textures->getResourceArray(MemberName("texture"));
    for (int32_t k = 0; k < getTextureRefCount(); ++k) {
        const int64_t index = referenceTextureIndex(k);
        // An unreadable table ends the walk, while missing or out-of-range entries are passed
        // over.
        if (index < 0) break;
        if (index >= entries.getLength() || entries[int(index)] == nullptr) continue;
        visit(entries[int(index)]->getFileIdArray(MemberName("name")));
    }
}

Set<int> DisplayList::collectTexturesIds(const SResource* textures, int nameIndex) const {
    Set<int> ids;
    if (textures == nullptr || !hasTag()) return ids;
    forEachReferencedTexture(textures, [&](const SArray<FileId>& names) {
        // Each visited reference adds its file id at nameIndex, or -1 when the name array has no
        // such position.
        ids.addValue(nameIndex >= 0 && nameIndex < names.getLength() ? int(names[nameIndex]) : -1);
    });
    return ids;
}

void DisplayList::releaseAllTextures(const SResource* textures, TextureManager* manager, int nameIndex) const {
    if (textures == nullptr || manager == nullptr || !hasTag()) return;
    forEachReferencedTexture(textures, [&](const SArray<FileId>& names) {
        // References whose name array lacks nameIndex release nothing.
        if (nameIndex >= 0 && nameIndex < names.getLength()) manager->releaseTexture(names[nameIndex]);
    });
}

// Returns 1 with the matrix pushed and 0 without pushing, so end, which always pops, pairs only
// with a begin that returned 1.
int DisplayList::begin() {
    if (!hasTag() || mGraphicData == nullptr) return 0;
    const GraphicData& d = *mGraphicData;
    glPushMatrix();
    // toFixed16 turns 1.5 into 6144 in 20.12, shifted to 98304, which is 1.5 in 16.16.
    glTranslatex(toFixed16(d.translation[0]), toFixed16(d.translation[1]), toFixed16(d.translation[2]));
    const GLfixed s = toFixed16(d.scale);
    glScalex(s, s, s);
    return 1;
}

void DisplayList::end() { glPopMatrix(); }
