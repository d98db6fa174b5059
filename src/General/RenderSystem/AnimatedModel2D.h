// A 2D sprite instance: plays one animation of a sprite folder's animation
// set at a screen position, tells a handler when the animation has played to
// its end, and draws the current key frame's sprite through the 2D batch.
#pragma once
#include "General/Math/Fixed.h"
#include "General/RenderSystem/AnimatedSpriteData.h"

struct waf_archive;
struct AnimationData;
typedef AnimationData AnimationTrack;

enum eAnimationPlaybackEvent : int {
    ANIMATION_PLAYBACK_EVENT_NONE = 0,
    ANIMATION_PLAYBACK_EVENT_KEYFRAME = 1,
    ANIMATION_PLAYBACK_EVENT_END = 2,
};

class AnimationPlaybackEventHandler {
public:
    virtual ~AnimationPlaybackEventHandler() = default;
    virtual int HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) = 0;
};

class AnimatedModel2D {
public:
    AnimatedModel2D();
    ~AnimatedModel2D();
    AnimatedModel2D(const AnimatedModel2D&) = delete;
    AnimatedModel2D& operator=(const AnimatedModel2D&) = delete;

    // Takes a reference to the sprite folder name from archive; false when
    // it cannot be loaded.
    bool load(waf_archive* archive, const char* name, unsigned, unsigned);
    void setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler) { mHandler = handler; }
    // Plays animation id from the start (restart and keepTime are kept for
    // the callers' sake; a start always begins at time 0 here).
    void startAnimation(int id, int restart, int keepTime);
    void stop() { mPlaying = false; }
    // Advances the playing animation; reaching its length raises the end
    // event once (the handler may restart it).
    void update(Fixed dt);
    // Draws the current key frame's sprite of layer with its top-left corner
    // at the position plus the key frame's offset, in the current projection.
    void render(eImageLayerDefine layer, int, int, int);

    bool isPlaying() const { return mPlaying; }
    int animation() const { return mAnimation; }
    Fixed time() const { return mTime; }

    // Position in fx32 pixels.
    fx32 x = 0;
    fx32 y = 0;

private:
    AnimatedSpriteData* data() const;
    AnimationData* track() const;

    int mDataId = 0;
    int mAnimation = 0;
    Fixed mTime;
    bool mPlaying = false;
    AnimationPlaybackEventHandler* mHandler = nullptr;
};
