// The ring round an answer bubble of the launch quiz: a 38 x 38 picture
// uncovered in one counter-clockwise sweep from straight above its centre
// over a given time, drawn as a fan of up to eight triangles. The quiz uses
// it as the answer timer of each bubble.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

class GLTexture;

class CircleAnimation {
public:
    static constexpr const char* TEXTURENAME = "UITextureOutOfPage/staging_light/staging_light_launch_color1";
    static constexpr int kMaxVertices = 24;

    enum State { STATE_IDLE = 0, STATE_SWEEPING = 1, STATE_JUST_FINISHED = 2 };

    CircleAnimation();
    ~CircleAnimation();
    CircleAnimation(const CircleAnimation&) = delete;
    CircleAnimation& operator=(const CircleAnimation&) = delete;

    // The ring's centre in screen pixels; the vertices follow at the next
    // geometry update.
    void SetOriginPos(const Math3D::vec2& origin) { mOrigin = origin; }
    void Show() { mVisible = 1; }
    void Hide() { mVisible = 0; }
    // A new sweep of the given duration (greater than 0) from angle 0.
    void Start(Fixed duration);
    void Update(Fixed dt);
    bool IsJustFinish() const { return mState == STATE_JUST_FINISHED; }
    void Render() const;
    // Angle and elapsed time back to 0, the state kept.
    void ReInit();
    // Angle and elapsed time to 0, the picture loaded again, idle.
    void Init();

    Fixed angle() const { return mAngle; }
    int state() const { return mState; }
    int vertexCount() const { return mVertexCount; }
    bool visible() const { return mVisible != 0; }
    Math3D::vec2 position(int i) const { return mPositions[i]; }
    Math3D::vec2 texCoord(int i) const { return mTexCoords[i]; }
    const GLTexture* texture() const { return mTexture; }

private:
    void UpdateGeometry();

    Math3D::vec2 mOrigin;
    Math3D::vec2 mTexCoords[kMaxVertices];
    Math3D::vec2 mPositions[kMaxVertices];
    int mVertexCount = 0;
    GLTexture* mTexture = nullptr;
    Fixed mAngle;
    Fixed mElapsed;
    Fixed mDuration;
    int mState = STATE_IDLE;
    int mVisible = 0;
};
