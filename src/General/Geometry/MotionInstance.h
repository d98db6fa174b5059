// One player of a shared key-frame motion: its own time and play state,
// animation-change and event reports to a listener, the current position,
// and the motion's path drawn as a line strip.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <GLES/gl.h>

#include "General/Geometry/IMotionEvent.h"
#include "General/Geometry/Motion2DData.h"

class MotionInstance {
public:
    explicit MotionInstance(IMotionEvent* listener);
    ~MotionInstance();
    MotionInstance(const MotionInstance&) = delete;
    MotionInstance& operator=(const MotionInstance&) = delete;

    // Attaches the named motion (loading it on first use); withRender
    // non-zero also builds its line strip. Attaching again releases the
    // motion held before; a failed attach leaves the instance detached.
    bool init(const char* name, int withRender);
    // Attaches the motion of that index-file number; the last reported
    // event and animation id then start at -1.
    bool init(int number, int withRender);

    // Advances the time while playing and reports what changed.
    void update(Fixed dt);
    // The position now; true while the path has not finished. false with
    // out untouched when no motion is attached.
    bool getPosValue(Math3D::vec2& out) const;
    // The time is clamped to 0..total time of the path (0 without a motion).
    void setStatus(Fixed time, int playState, int value);
    void getStatus(Fixed& time, int& playState, int& value) const;
    bool getTrackDataSize(int& count) const;
    bool getTrackData(std::vector<Math3D::vec2>& points) const;
    // The motion's record, or one of the instance's own (move mode 0) while none is attached.
    MotionInfo* getMotionInfo();
    // Draws the path line strip with the caller's colour and matrices.
    void render() const;

    int motionId() const { return mMotionId; }

private:
    void detach();
    bool attach(const char* name, int withRender);

    int32_t mMotionId = 0;
    Fixed mTime;
    RealTimeCurveMovement* mPath = nullptr;
    MotionInfo* mInfo = nullptr;
    GLuint mVertexBuffer = 0;
    int32_t mVertexCount = 0;
    int32_t mLastEvent = 0;
    int32_t mLastAnimId = 0;
    int32_t mPlayState = 0;
    int32_t mStatusValue = 0;
    IMotionEvent* mListener;
    std::unique_ptr<MotionInfo> mOwnInfo;
};
