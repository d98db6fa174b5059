// Loading the art viewer's free camera into GL.
#include "ZogKart/GameProcess/ArtViewerState/ArtViewCamera.h"

#include <GLES/gl.h>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"

namespace {

// Widens each 20.12 element to 16.16 by shifting left 4 bits (1.0 is 4096, which becomes 65536);
// the unsigned cast keeps the shift defined for negative values.
void loadFx44(const MtxFx44& m) {
    GLfixed v[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) v[r * 4 + c] = GLfixed(uint32_t(m.m[r][c]) << 4);
    glLoadMatrixx(v);
}

}  // namespace

void ArtViewCamera::applyCamera(const FreeCamera& camera) {
    glMatrixMode(GL_PROJECTION);
    loadFx44(camera.GetProjMatrix());
    MtxFx44 view;
    // Starts from the identity so the 4x4 parts that the 4x3 view copy leaves alone keep identity
    // values.
    MTX_Identity44_(&view);
    MTX_Copy43To44_(&camera.view, &view);
    glMatrixMode(GL_MODELVIEW);
    loadFx44(view);
}
