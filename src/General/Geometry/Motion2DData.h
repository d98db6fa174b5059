// One key-frame motion loaded from "Data/MotionTrack/<name>.xml": its move
// mode, the path built from its key frames, and (once asked for) a GL
// vertex buffer with the path as a line strip.
#pragma once
#include <cstdint>

#include <GLES/gl.h>

#include "General/Geometry/RealTimeCurveMovement.h"
#include "General/RenderSystem/AnimatedSprite/Manager.h"

// What a motion tells its players besides the path.
struct MotionInfo {
    int32_t moveMode = 0;
};

class Motion2DData : public TManagedItem<std::string> {
public:
    explicit Motion2DData(const char* name);
    ~Motion2DData() override;

    // Reads the motion file; false for a missing or malformed file, a file
    // without key frames, an unknown curve type or too few key frames, and
    // (named in a trace) anything but a regular file of at most kLargestFile
    // bytes.
    bool load(const char* name);
    // Builds the line-strip vertex buffer once (needs a current GL context).
    void createRenderData();

    // The folder path of a motion's file.
    static std::string filePath(const char* name);
    // The largest motion file read: 1 MiB, some ten thousand key frames.
    static constexpr uint64_t kLargestFile = uint64_t{1} << 20;

    MotionInfo info;
    RealTimeCurveMovement path;
    GLuint vertexBuffer = 0;
    int32_t vertexCount = 0;
};
