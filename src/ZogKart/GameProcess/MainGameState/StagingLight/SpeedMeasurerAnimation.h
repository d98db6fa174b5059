// The cover over the launch quiz's start-boost gauge: a picture twice as
// wide as high, shown as a fan round its bottom centre from the current
// angle (0 at the left, 90 straight up) to 180 degrees, so that turning it
// in steps uncovers the gauge below from left to right.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class GLTexture;

class SpeedMeasurerAnimation {
public:
    static constexpr const char* TEXTURENAME = "UITextureOutOfPage/staging_light/staging_light_launch_06";
    static constexpr const char* TEXTURENAME4 = "UITextureOutOfPage/staging_light/staging_light_launch_08b";
    static constexpr int kMaxVertices = 12;

    enum State { STATE_IDLE = 0, STATE_TURNING = 1, STATE_JUST_FINISHED = 2 };

    // The four-question gauge has a picture of its own.
    explicit SpeedMeasurerAnimation(int questionCount);
    ~SpeedMeasurerAnimation();
    SpeedMeasurerAnimation(const SpeedMeasurerAnimation&) = delete;
    SpeedMeasurerAnimation& operator=(const SpeedMeasurerAnimation&) = delete;

    // A turn by the given angle from the angle all finished turns reached.
    void Start(Fixed duration, Fixed turn);
    void Update(Fixed dt);
    bool IsRotateJustFinish() const { return mState == STATE_JUST_FINISHED; }
    void Render() const;

    Fixed angle() const { return mAngle; }
    int state() const { return mState; }
    int vertexCount() const { return mVertexCount; }
    Math3D::vec2 position(int i) const { return mPositions[i]; }
    Math3D::vec2 texCoord(int i) const { return mTexCoords[i]; }
    const GLTexture* texture() const { return mTexture; }

private:
    void UpdateGeometry();

    GLTexture* mTexture = nullptr;
    Fixed mAngle;
    int mState = STATE_IDLE;
    Math3D::vec2 mOrigin;
    Math3D::vec2 mTexCoords[kMaxVertices];
    Math3D::vec2 mPositions[kMaxVertices];
    int mVertexCount = kMaxVertices;
    Fixed mElapsed;
    Fixed mDuration;
    Fixed mTurn;
    Fixed mBaseAngle;
    Fixed mWidth;
    Fixed mHeight;
};
