// Feeds arbitrary bytes to the sprite animation reader and the tile-layout
// reader, then walks everything they accepted.
#include <cstddef>
#include <cstdint>

#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"

// Keeps the walks from being optimised away.
static volatile int sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnimationSet set;
    int sum = 0;
    if (set.ImportFromMemory(data, size)) {
        for (uint32_t a = 0; a < set.animationCount; ++a) {
            AnimationData& anim = set.animations[a];
            for (uint32_t k = 0; k < anim.keyFrameCount; ++k) {
                const AnimKeyFrame& frame = anim.keyFrames[k];
                sum += set.GetBoxData(frame.boxIndex[0]).x1 + frame.eventIndex;
                int index = 0;
                if (anim.FindKeyFrame(frame.startTime, &index) == nullptr) __builtin_trap();
            }
        }
    }
    SpriteLayout layout;
    if (layout.parse(data, size)) {
        sum += layout.pageCount();
        for (const auto& sprite : layout.sprites)
            for (int c = 0; c < sprite->cellCount; ++c) sum += sprite->cells[c].destColumn;
    }
    sink = sum;
    return 0;
}
