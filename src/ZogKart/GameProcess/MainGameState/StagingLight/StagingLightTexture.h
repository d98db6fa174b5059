// The pictures of the launch quiz's widgets: loaded by name from the
// user-interface archive with one counted reference, released again; a name
// that does not load is traced once per program run and the widget keeps
// no picture (it then draws nothing).
#pragma once
#include <GLES/gl.h>

class GLTexture;

namespace StagingLight {

GLTexture* LoadWidgetTexture(const char* name);
// Drops the reference; null and a texture manager already gone are ignored.
void ReleaseWidgetTexture(GLTexture* texture);
// The texture's GL name, 0 for none.
unsigned int WidgetTextureName(const GLTexture* texture);

// One triangle A, B, C of a fan, drawn through the 2D batch renderer as the
// quad A, A, B, C in a batch of its own: positions and texture points in
// fx32, shifted to 16.16 here.
struct FanPoint {
    int x, y, u, v;
};
void DrawFanTriangle(unsigned int glName, const FanPoint& a, const FanPoint& b, const FanPoint& c, int clamp);

}  // namespace StagingLight
