// The three process-wide banks of skinned figures' files, keyed by the
// FileId truncated to 16 bits, so that a file several figures use is read
// once: skeletons, actions and models. The race creates them before any
// figure loads and destroys them at teardown. Loading a file that the bank
// lacks reads it whole, checks it and keeps it; a file that cannot be read
// or is refused by its checks gives null and a warning naming the file.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/FileId.h"
#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/KeyItemContainer.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"

namespace anim {

// The capacity the race gives each bank.
inline constexpr int kBankCapacity = 100;

class SkeletonBank : public KeyItemContainer<SkeletonTemplate, int16_t> {
public:
    static SkeletonBank* sSkeBankInstance;
    // Creates the bank (capacity 0) when missing; returns it.
    static SkeletonBank* sCreateInstance();
    static void sDestroyInstance();

    SkeletonTemplate* load(FileId id);
};

class ActionBank : public KeyItemContainer<ActionTemplate, int16_t> {
public:
    static ActionBank* sActBankInstance;
    static ActionBank* sCreateInstance();
    static void sDestroyInstance();

    ActionTemplate* load(FileId id);
};

class AnimModelBank : public KeyItemContainer<AnimModel, int16_t> {
public:
    static AnimModelBank* sAniMdlBankInstance;
    static AnimModelBank* sCreateInstance();
    // Releases every model's display lists, then frees the bank.
    static void sDestroyInstance();

    // A new model is prepared with the material resource's textures.
    AnimModel* load(FileId id, const SResource* material, TextureManager* textures);

    const SResource* getMaterial() const { return mMaterial; }
    TextureManager* getTextureManager() const { return mTextures; }

private:
    const SResource* mMaterial = nullptr;
    TextureManager* mTextures = nullptr;
};

// Creates the three banks with kBankCapacity slots each; destroys them.
void createBanks();
void destroyBanks();

}  // namespace anim
