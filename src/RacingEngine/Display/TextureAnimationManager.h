// TextureAnimationManager: animates indexed-colour textures inside display
// lists: palette animation (stepping through a texture's palettes) driven
// by time or by events, and palette-row scrolling. Each connection ties one
// texture reference of one list to a texture record. Indexed-colour images
// do not exist in this game, so the list operations a step ends in do
// nothing; the stepping itself is kept exact.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/Math/FxTypes.h"

class DisplayList;
struct NTTexture;

namespace TextureAnimation {
enum UpdateMode : int32_t { UPDATE_TIME = 0, UPDATE_EVENT = 1, UPDATE_NUM = 2 };
enum Event : int32_t { EVENT_DEFAULT = 0 };
}  // namespace TextureAnimation

struct AnimationConnection {
    const DisplayList* mDisplayList = nullptr;
    const NTTexture* mTexture = nullptr;
    int32_t mIndex = 0;
    int32_t mCounter = 0;
    fx32 mTimer = 0;
    int32_t mStep = 1;
    int32_t mFrame = 0;
    int32_t mStartPalette = 0;
    int32_t mEndPalette = 0;

    void setPaletteRange(int startPalette, int endPalette);
    void reset();
    void update(fx32 dt);
    void updatePaletteAnimation(fx32 dt);
    void updateScrollingAnimation(fx32 dt);
    void handleEvent(TextureAnimation::Event event, unsigned int param);
    void handleCountDown();
    // The palette address of a frame, 0 when it is not a palette index.
    uint32_t paletteAddress(int frame) const;
};

class TextureAnimationManager {
public:
    void registerAnimation(const DisplayList* list, const NTTexture* texture, int index,
                           TextureAnimation::UpdateMode mode, int startPalette, int endPalette);
    void update(fx32 dt);
    void handleEvent(TextureAnimation::Event event, unsigned int param);
    void reset();
    void resetAnimation(const DisplayList* list, TextureAnimation::UpdateMode mode);
    void clearAll();
    int getCount() const { return mCount; }
    const AnimationConnection& connection(TextureAnimation::UpdateMode mode, int k) const { return *mLists[mode][size_t(k)]; }

private:
    int32_t mCount = 0;
    std::vector<std::unique_ptr<AnimationConnection>> mLists[TextureAnimation::UPDATE_NUM];
};
