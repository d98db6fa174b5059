// OilSlickResource: what every oil slick of a race shares: the flat model
// from "weapons" > "oilslick" (its display lists' textures from that
// record's "textures") and the spin a caught kart gets, with the part of
// its speed it keeps. The spin duration and the speed factor stay floats
// and are turned into 20.12 values at each hit.
#pragma once
#include <cstdint>
#include <vector>

#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class OilSlickResource : public WeaponCommonRes {
public:
    static constexpr int kDefaultSpinCount = 8;
    static constexpr float kDefaultDuration = 3.0f;
    static constexpr float kDefaultRemainSpeed = 0.3f;

    // The settings of "PowerupSettings.OilSlick", the model and its
    // textures; without a texture manager, a tree or a
    // readable model the slick is drawn with no lists (traced).
    void init(TextureManager* textures) override;
    void release() override;

    ModelData mModel;
    std::vector<uint8_t> mModelBlob;
    int mSpinCount = kDefaultSpinCount;
    float mDuration = kDefaultDuration;
    float mRemainSpeed = kDefaultRemainSpeed;
};
