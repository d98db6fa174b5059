// anim::AnimModel: a skinned model file (sub-model count, offset of the
// sub-model table) over its bytes, checked at load. Each sub-model record
// holds its bone references (each a record whose first word is a bone
// index below the 64-entry palette), a further block that nothing reads and
// its display list. Drawing fills the render system's matrix palette from a
// posed skeleton instance and draws the sub-models last to first.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Model/AnimatedModel/FileImage.h"

struct RenderContext;
class SResource;
class TextureManager;

namespace anim {

class SkeletonInstance;

// The palette holds 64 matrices: bone references stay below.
inline constexpr int kPaletteSize = 64;

// The display list's alpha byte for an fx32 alpha of 0..4096: converted to
// float, divided by 4096, times 255, truncated (0 below 0, 255 above 1.0).
unsigned char alphaByte(fx32 alpha);

// A sub-model's bone reference: the index of the bone whose palette entry
// its vertices use; -1 in one that refers to no bone.
struct BoneRenderInfo {
    int32_t mBoneIndex = -1;
};

struct AnimSubModel {
    std::vector<BoneRenderInfo> mBones;  // the bone references, as the file lists them
    std::unique_ptr<DisplayList> mDisplayList;
};

class AnimModel {
public:
    static constexpr int kHeaderSize = 8;
    static constexpr int kSubModelSize = 16;

    // The checked model, or null with *error naming the fault.
    static std::unique_ptr<AnimModel> create(FileImage image, const char** error);
    AnimModel(const AnimModel&) = delete;
    AnimModel& operator=(const AnimModel&) = delete;
    ~AnimModel();

    // Loads every display list with its textures from the material
    // resource (none without a material or manager).
    void prepare(const SResource* material, TextureManager* textures);
    // Releases every display list and empties the model.
    void freeSpace();

    int getNumSubModel() const { return int(mSubModels.size()); }
    const AnimSubModel& getSubModel(int i) const { return mSubModels[size_t(i)]; }
    // The highest referenced bone index, -1 without references.
    int getMaxBoneIndex() const;
    const std::string& getName() const { return mImage.name(); }

    // Draws the sub-models from the last to the first: the sub-model's
    // palette (fillPalette with the current model-view), then its display
    // list at the identity model-view.
    void render(const SkeletonInstance& instance, const RenderContext* context, int param, fx32 alpha, bool dark) const;
    // Palette entry b of each bone b the sub-model references := inverse
    // bind x pose x modelView (20.12), into the render system's palette.
    static void fillPalette(const SkeletonInstance& instance, const AnimSubModel& sub, const MtxFx44& modelView);

    // Operations kept empty: the darkened look is the display list's
    // (render's dark), a model is drawn only posed, and its textures go
    // with the texture manager.
    void make_dark() {}
    void make_dark_copy() {}
    void render() const {}
    void renderDisplayList(const AnimSubModel*, const DisplayList*) const {}
    void releaseAllTextures(const SResource*, TextureManager*) {}

private:
    explicit AnimModel(FileImage image) : mImage(std::move(image)) {}
    const char* check();
    const char* checkSubModel(int32_t offset);

    FileImage mImage;
    std::vector<AnimSubModel> mSubModels;
};

}  // namespace anim
