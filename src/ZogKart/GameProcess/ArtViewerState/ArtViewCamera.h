// The art viewer's camera set-up for drawing: the free camera's projection
// and view (its 4x3 view widened to 4x4) loaded into GL, 20.12 widened to
// the 16.16 of the graphics library.
#pragma once

class FreeCamera;

namespace ArtViewCamera {

void applyCamera(const FreeCamera& camera);

}  // namespace ArtViewCamera
