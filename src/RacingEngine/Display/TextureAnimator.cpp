// TextureAnimator: the ordered set of animated records.
#include "RacingEngine/Display/TextureAnimator.h"

#include "RacingEngine/Display/NTTexture.h"

void TextureAnimator::AddAnimeTexture(NTTexture* texture) {
    // std::set ignores a second insert of the same pointer, so each record is updated at most once
    // per Update.
    if (texture != nullptr) mTextures.insert(texture);
}

void TextureAnimator::RemoveAnimeTexture(NTTexture* texture) { mTextures.erase(texture); }

void TextureAnimator::Update(fx32 dt) {
    for (NTTexture* t : mTextures) t->update(dt);
}

bool TextureAnimator::contains(const NTTexture* texture) const {
    // The const_cast only lets the const pointer match the set's key type; nothing is changed.
    return mTextures.count(const_cast<NTTexture*>(texture)) != 0;
}
