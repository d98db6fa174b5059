// AnimatedModel2DLit: the lighter twin of AnimatedModel2D: the same drawing
// with a reduced state (no boxes, no align flags); every operation checks
// for a controller first.
#pragma once
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"

class AnimatedModel2DLit {
public:
    AnimatedModel2DLit() = default;
    ~AnimatedModel2DLit();
    AnimatedModel2DLit(const AnimatedModel2DLit& other);
    AnimatedModel2DLit& operator=(const AnimatedModel2DLit& other);

    bool load(waf_archive* archive, const char* name);
    bool load(const char* name);
    bool loadFromID(int id);
    void release();

    // Starts the animation without stopping the old track or touching the
    // controller's state.
    bool startAnimation(int id, int restart);
    bool update(Fixed dt);
    bool stop();
    bool isPlaying() const;
    int getCurrentAnimationID() const;
    bool reset();
    bool setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler);
    bool setAnimationSFXHandler(AnimationSFXHandler* handler);

    void setZOffsetRatio(const Math3D::vec2& r);
    void changeDirection(eDirection d);
    bool render(int anim, int key, eImageLayerDefine layer);
    bool getBox(AnimBox& box, int anim, int key, int mirrored, eKeyFrameBoxIndex i) const;
    bool getCurrentRenderRect(Math3D::aabb2& r) const;

    AnimationController* controller() const { return mController; }
    const AnimOutput& output() const { return mOutput; }

    Math3D::vec3 mPosition;

private:
    bool bind(AnimatedSpriteData* data);
    void copyFrom(const AnimatedModel2DLit& other);
    // The drawn position: z offset added when enabled.
    Math3D::vec2 placed() const { return sprite2d::placed(mPosition, mZOffsetRatio, mZOffsetEnabled); }

    AnimatedSpriteData* mSpriteData = nullptr;
    AnimationController* mController = nullptr;
    AnimOutput mOutput;
    int mMirrored = 0;
    eDirection mDirection = DIRECTION_RIGHT;
    eDirection mOwnDirection = DIRECTION_RIGHT;
    Math3D::vec2 mZOffsetRatio;
    int mZOffsetEnabled = 0;
};
