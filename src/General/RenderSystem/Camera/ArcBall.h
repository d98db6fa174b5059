// ArcBall: turns touch drags over a screen window into a model rotation (a
// virtual sphere and shortest-arc quaternions) and zoom keys and modifier
// drags into a translation, all in 20.12.
#pragma once
#include <cstdint>

#include "General/InputSystem/InputMessage.h"
#include "General/Math/Fixed.h"
#include "General/Math/Math3DMatrix.h"
#include "General/Math/Math3DVector.h"

class ArcBall {
public:
    ArcBall();

    void Reset();
    // The sphere point under the screen point (Fixed pixels).
    void ScreenToVector(Math3D::vec3& out, Fixed x, Fixed y) const;
    void Begin(int x, int y);
    // Turns from the press point to (x, y); two opposite rim points (no
    // shortest arc) leave the rotation as it was.
    void Moving(int x, int y);
    void End() { dragging = 0; }
    Math3D::mat4& GetRotMatrix();
    void Walk(Fixed distance);

    bool MsgProcForArtTool(const InputMessage& msg);
    bool MsgProc(const InputMessage& msg);

    Math3D::mat4 rotation;
    Math3D::mat4 translation;
    Math3D::mat4 translationStep;
    int32_t offsetX = 0, offsetY = 0;
    int32_t lastX = 0, lastY = 0;
    int32_t width = 1, height = 1;
    Fixed radius;
    Fixed translationRadius;
    Math3D::quat step;
    Math3D::quat pressRotation;
    Math3D::quat current;
    Math3D::vec3 pressPoint;
    Math3D::vec3 currentPoint;
    int32_t dragging = 0;

private:
    bool inside(int x, int y) const;
    bool handle(const InputMessage& msg, uint32_t zoomIn, uint32_t zoomOut);
    bool translateDrag(int x, int y);
};
