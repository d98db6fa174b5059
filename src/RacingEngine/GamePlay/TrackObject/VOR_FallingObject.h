// VOR_FallingObject: one rock or coconut of a falling-object area (class
// 36). A collide object of the area's sub-space, kept in its moving list
// though it has no track position: it flies in a straight line from the
// drop point to its target while spinning, and in the frame it arrives it
// flips every kart it touches.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Track/CollideObject.h"

struct FallingObjectInfo;
struct NTTexture;
class VOR_FallingObjectArea;

class VOR_FallingObject : public CollideObject {
public:
    enum RenderMode : int32_t { RENDER_SPRITE = 0, RENDER_MODEL = 1 };

    VOR_FallingObject();

    // A kart whose sphere touches the object's, only in the arrival frame.
    CollideResult collide(CollideObject* other) override;
    // Flips the kart over (roll 7); its speed and direction stay.
    void onCollide(CollideInfo& info) override;
    // Flight of an active object; arrival within 0.5 of the target, or on
    // it when the step would carry the object past it.
    void updatePosition(fx32 dt) override;
    ECollideObjectType getClass() const override { return ECO_FallingObject; }
    // Its area's section; -1 without an area.
    int getTrackSectionIndex() const override;

    // A fresh, inactive object at from heading for target (what the
    // emitter's generate and recycling write): draw mode and sprite from
    // the kind, a spin speed drawn between the two (none when equal).
    void prepare(const Vector3Fx& from, const Vector3Fx& target, fx32 speed, fx32 minSpin, fx32 maxSpin);
    // Dead, active and arrived all clear.
    bool isInactive() const { return mIsDead == 0 && mIsActive == 0; }
    // The spin as a 16-bit angle index (degrees x 65536 / 360, rounded).
    int32_t spinAngleIndex() const;
    void renderShadow() {}
    void createEffect() {}

    Vector3Fx mPosition;
    Vector3Fx mTarget;
    Vector3Fx mDirection;
    fx32 mSpeed = 0;
    fx32 mSpinSpeed = 0;
    fx32 mSpinAngle = 0;
    FallingObjectInfo* mInfo = nullptr;
    uint8_t mIsDead = 0;
    uint8_t mIsActive = 0;
    uint8_t mIsNear = 0;
    uint8_t mIsArrived = 0;
    NTTexture* mTexture = nullptr;
    fx32 mLength = 0;
    fx32 mWidth = 0;
    int32_t mRenderMode = RENDER_SPRITE;
    const VOR_FallingObjectArea* mArea = nullptr;
};
