// TextureAnimator: the scene's animated texture records, advanced once per
// frame in ascending pointer order. It does not own the records.
#pragma once
#include <cstddef>
#include <set>

#include "General/Math/FxTypes.h"

struct NTTexture;

class TextureAnimator {
public:
    // Null or a record already present changes nothing.
    void AddAnimeTexture(NTTexture* texture);
    // A destroyed record leaves the set.
    void RemoveAnimeTexture(NTTexture* texture);
    void Update(fx32 dt);
    void Clear() { mTextures.clear(); }
    bool contains(const NTTexture* texture) const;
    size_t count() const { return mTextures.size(); }

private:
    std::set<NTTexture*> mTextures;
};
