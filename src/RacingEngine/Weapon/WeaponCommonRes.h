// WeaponCommonRes: the base of the resources that all weapons of one type
// share; the weapon factory makes one per type and initialises it once with
// the race's texture manager.
#pragma once

class TextureManager;

class WeaponCommonRes {
public:
    WeaponCommonRes() = default;
    virtual ~WeaponCommonRes() = default;
    WeaponCommonRes(const WeaponCommonRes&) = delete;
    WeaponCommonRes& operator=(const WeaponCommonRes&) = delete;

    virtual void init(TextureManager* textureManager) { mTextureManager = textureManager; }
    virtual void release() {}

    TextureManager* mTextureManager = nullptr;
};
