// Frustum: the six clipping planes of a camera's view volume in 20.12, taken
// from a combined view-projection matrix (row vectors), and the point,
// sphere, box and cube tests against them.
#pragma once
#include "General/Math/Fixed.h"
#include "General/Math/Math3DMatrix.h"
#include "General/Math/Math3DVector.h"

class Frustum {
public:
    Frustum() = default;

    // Planes near, far, left, right, top, bottom from the combined matrix,
    // each normalised.
    void Construct(const Math3D::mat4& m);
    // view x projection, with the projection's far distance replaced by far
    // when far is not 0 (rightHanded: the projection's handedness). A
    // projection whose far distance cannot be replaced (element 10 zero, or
    // far equal to the near distance) is used as it is.
    void Construct(const Math3D::mat4& view, const Math3D::mat4& projection, Fixed far, int rightHanded);

    bool CheckPoint(Fixed x, Fixed y, Fixed z) const;
    bool CheckSphere(Fixed x, Fixed y, Fixed z, Fixed radius) const;
    bool CheckRectangle(Fixed x, Fixed y, Fixed z, Fixed hx, Fixed hy, Fixed hz) const;
    bool CheckCube(Fixed x, Fixed y, Fixed z, Fixed h) const;

    const Math3D::vec4& plane(int i) const { return mPlanes[i]; }

private:
    Math3D::vec4 mPlanes[6];
};

// Scales the plane so that its normal has length 1.0; a zero normal leaves
// the plane unchanged. Returns out.
Math3D::vec4* PlaneNormalize(Math3D::vec4* out, const Math3D::vec4* in);
