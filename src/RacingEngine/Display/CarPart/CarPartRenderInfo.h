// CarPartRenderInfo: one part of a kart's look (a wheel, a propeller): its
// model file with its display lists, and the file ids of its textures,
// gathered only for the kart menu.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Boolean.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Display/Set.h"

class SResource;
class TextureManager;

class CarPartRenderInfo {
public:
    CarPartRenderInfo() = default;
    ~CarPartRenderInfo();
    CarPartRenderInfo(const CarPartRenderInfo&) = delete;
    CarPartRenderInfo& operator=(const CarPartRenderInfo&) = delete;

    // Reads the entry's "model" file and, when the entry has "textures",
    // loads every display list with the manager's textures (and gathers
    // their file ids when collect is set); false when the model is refused.
    bool init(const SResource* entry, TextureManager* manager, Boolean collect);

    ModelData mModel;
    Set<int> mTextureIds;

private:
    std::vector<uint8_t> mBlob;
};
