// AnimationSet: the animations of one sprite folder as read from its ".anim"
// file: every animation with its key frames, the ten image-layer names, the
// key-frame boxes and the sound commands named by the event text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "General/Math/Fixed.h"

struct waf_archive;

namespace sprite2d {
// A key-frame box: two corners. (The input system's Rect2D, with inclusive
// left/top/right/bottom bounds, is another type; this one lives apart from it.)
template <class T>
struct Rect2D {
    T x0, y0, x1, y1;
};
}  // namespace sprite2d

// Which of a key frame's four boxes a query reads.
enum eKeyFrameBoxIndex { KEYFRAME_BOX_0 = 0, KEYFRAME_BOX_1, KEYFRAME_BOX_2, KEYFRAME_BOX_3, KEYFRAME_BOX_COUNT };

struct AnimKeyFrame {
    int16_t boxIndex[KEYFRAME_BOX_COUNT] = {-1, -1, -1, -1};
    int16_t spriteIndex = -1;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t eventIndex = 0;
    Fixed startTime;
    uint8_t eventCode = 0;
    uint8_t eventParam = 0;
};

struct AnimationData {
    static constexpr int kNameSize = 16;

    // The key frame in force at time (see AnimationSet::GetKeyframe); its
    // position goes to index when index is not null. Null (index -1) for an
    // animation without key frames.
    AnimKeyFrame* FindKeyFrame(Fixed time, int* index);

    uint32_t keyFrameCount = 0;
    int32_t playMode = 0;
    Fixed length;
    Fixed secondTime = Fixed::fromRaw(4096);
    // The name ends at its field's end at the latest.
    char name[kNameSize + 1] = {};
    std::unique_ptr<AnimKeyFrame[]> keyFrames;
};

class AnimationSet {
public:
    static constexpr uint32_t kMagic = 0x414E494D;
    static constexpr uint32_t kMaxAnimations = 100;
    // Key-frame positions travel in 8 bits elsewhere, where 255 means none.
    static constexpr uint32_t kMaxKeyFrames = 255;
    static constexpr int kLayerCount = 10;
    static constexpr int kLayerNameSize = 16;
    static constexpr int kSetNameSize = 32;
    // Event indexes that the event text turns into sound commands.
    static constexpr int16_t kEventStop = 32766;
    static constexpr int16_t kEventPause = 32765;
    static constexpr int16_t kEventResume = 32764;

    AnimationSet() = default;
    AnimationSet(const AnimationSet&) = delete;
    AnimationSet& operator=(const AnimationSet&) = delete;

    // Reads the animation file from the archive entry or from the file.
    // False when it cannot be opened, has another magic, declares more than
    // 100 animations or 255 key frames, a negative box count, a count that
    // the remaining bytes cannot hold, or ends early; the animations are then freed.
    bool Import1(waf_archive* archive, const char* path);
    bool Import0(const char* path);
    // The same over a whole file already in memory.
    bool ImportFromMemory(const unsigned char* data, size_t length);

    // The box at index, or a shared all-zero box.
    const sprite2d::Rect2D<short>& GetBoxData(int index) const;
    int GetAnimIndexByName(const char* name) const;
    AnimationData* FindAnimationDataByName(const char* name);
    // The key frame of the animation in force at time; null without key
    // frames. The animation index is the caller's to check.
    AnimKeyFrame* GetKeyframe(unsigned animation, Fixed time);
    // Frees the animations and their key frames; the boxes stay.
    void Clear();

    // The largest position i in 0..n-2 whose start time is below time, or 0.
    static int SearchKeyFrame(const AnimKeyFrame* frames, int count, Fixed time);

    uint32_t animationCount = 0;
    char name[kSetNameSize + 1] = {};
    char layerNames[kLayerCount][kLayerNameSize + 1] = {};
    std::unique_ptr<AnimationData[]> animations;
    std::unique_ptr<sprite2d::Rect2D<short>[]> boxes;
    int32_t boxCount = 0;

private:
    bool parse(const unsigned char* data, size_t length);
    void applyEventText(const unsigned char* text, size_t length);
};
