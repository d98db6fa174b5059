// AnimatedModel2D: one placed instance of an animated 2D sprite: binds the
// shared sprite data of one sprite name, plays its animations through an
// owned controller, draws the current frame of an image layer as 16 x 16
// cells and answers rectangle and box queries about the current frame.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DBox.h"
#include "General/Math/Math3DVector.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDraw.h"
#include "General/RenderSystem/AnimatedSprite/AnimationController.h"

struct waf_archive;
class Archive;

// Box corners and the offset that brings the top-left corner to the origin.
struct AnimBox {
    Fixed x0, y0, x1, y1;
    Fixed alignX, alignY;
};

// Facing direction; a sprite's own direction is right, and only equality
// with it matters for drawing.
enum eDirection { DIRECTION_LEFT = 1, DIRECTION_UP = 2, DIRECTION_RIGHT = 4, DIRECTION_DOWN = 8 };

class AnimatedModel2D {
public:
    // Align flags read by getCurrentLocalCollisionBox.
    enum {
        ALIGN_LEFT = 1,
        ALIGN_TOP = 2,
        ALIGN_RIGHT = 4,
        ALIGN_BOTTOM = 8,
        ALIGN_CENTER_X = 16,
        ALIGN_CENTER_Y = 32
    };

    AnimatedModel2D() = default;
    ~AnimatedModel2D();
    // Copies are reported as errors; a recovered copy shares the sprite data
    // with a reference of its own and gets a fresh controller.
    AnimatedModel2D(const AnimatedModel2D& other);
    AnimatedModel2D& operator=(const AnimatedModel2D& other);

    bool load(waf_archive* archive, const char* name, unsigned int, unsigned int);
    bool load(const char* name, unsigned int, unsigned int);
    // Binds the data registered under id, taking a reference like load.
    bool loadFromID(int id, unsigned int, unsigned int);
    void release();

    bool startAnimation(int id, int restart, int keepTime);
    bool startAnimationByName(const char* name);
    bool changeAction(int id, int restart) { return startAnimation(id, restart, 0); }
    void update(Fixed dt);
    bool stop();
    bool isPlaying() const;
    int getCurrentAnimationID() const;
    Fixed getActionTime(int id) const;
    bool isAnimationExists(int id) const;
    bool reset(int resetTime);
    void setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler);
    void setAnimationSFXHandler(AnimationSFXHandler* handler);
    bool isInActionTransition() const { return false; }
    void drawOBB(const Math3D::vec3&) const {}
    // A placed sprite keeps nothing in an archive: it neither stores nor
    // reads anything, and the archive and the sprite stay as they were.
    void Serialize(Archive&) {}

    void setZOffsetRatio(const Math3D::vec2& r);
    void changeDirection(eDirection d);
    bool render(eImageLayerDefine layer, int anim, int key, int);
    bool layerExistNow(eImageLayerDefine layer) const;

    bool getCurrentRenderRect(Math3D::aabb2& r) const;
    bool getCurrentRenderRect(AnimBox& r) const;
    bool getCurrentLocalBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i);
    bool getCurrentCollisionBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i) const;
    bool getCurrentBoxNoAlign(AnimBox& box, eKeyFrameBoxIndex i, int refresh);
    bool getBox(AnimBox& box, int anim, int key, int mirrored, eKeyFrameBoxIndex i) const;
    bool getCurrentLocalCollisionBox(AnimBox& box);
    bool getCurrentCollisionBox(AnimBox& box);

    AnimationController* controller() const { return mController; }
    AnimatedSpriteData* spriteData() const { return mSpriteData; }
    const AnimOutput& output() const { return mOutput; }
    eDirection direction() const { return mDirection; }
    bool mirrored() const { return mMirrored != 0; }

    Math3D::vec3 mPosition;

private:
    bool bind(int id);
    void copyFrom(const AnimatedModel2D& other);
    // The drawn position: z offset added when enabled.
    Math3D::vec2 placed() const { return sprite2d::placed(mPosition, mZOffsetRatio, mZOffsetEnabled); }

    AnimatedSpriteData* mSpriteData = nullptr;
    AnimationController* mController = nullptr;
    AnimOutput mOutput;
    AnimBox mPrevCollisionBox;
    int mMirrored = 0;
    eDirection mDirection = DIRECTION_RIGHT;
    eDirection mOwnDirection = DIRECTION_RIGHT;
    int mAlignFlags = 0;
    int mUnused = 0;
    AnimBox mBoxDelta;
    AnimBox mStartBox;
    Math3D::vec2 mZOffsetRatio;
    int mZOffsetEnabled = 0;
};

namespace sprite2d {

// A key frame's box r, moved by its offsets, mirrored when asked, in 20.12
// with its align offsets.
AnimBox localBox(const Rect2D<short>& r, int offX, int offY, bool mirrored);
// The sprite data manager's reference on name: the id, 0 when it fails.
int addReference(waf_archive* archive, const char* name, bool fromArchive);
// Drops the manager's reference on data and clears the pointer.
void dropReference(AnimatedSpriteData*& data);
// The data registered under id with a reference of its own, or null.
AnimatedSpriteData* referenceById(int id);

}  // namespace sprite2d
