// LetterBubbleResource: what all letter bubbles of one kind share: sizes,
// the bobbing motion, the three letter atlases and the burst animation,
// read from "tracks" / "trackobjectconfig" / "letterbubble".
#pragma once
#include <string>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

struct NTTexture;

class LetterBubbleResource : public TOCommonRes {
public:
    ~LetterBubbleResource() override { release(); }

    // Reads the configuration; textures are loaded only with a texture
    // manager, and a missing configuration leaves everything 0.
    void init(TextureManager* textures) override;
    // Gives every loaded texture back to its manager.
    void release() override;

    // The cell of a two-letter group in the double-letter atlas, -1 for any
    // other text.
    static int getDoubleLetterIndexInTex(const std::string& text);

    fx32 mRadius = 0;
    fx32 mSize = 0;
    fx32 mRebornTime = 0;
    fx32 mMoveHeight = 0;
    fx32 mMoveSpeed = 0;
    NTTexture* mLetterTexture = nullptr;
    NTTexture* mUpperLetterTexture = nullptr;
    NTTexture* mDoubleLetterTexture = nullptr;
    std::vector<NTTexture*> mCollectFrames;
    fx32 mCollectFrameTime = 0;

private:
    TextureManager* mTextures = nullptr;
};
