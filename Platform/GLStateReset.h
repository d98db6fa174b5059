// Putting a used OpenGL ES 1.1 context back to the state a new one starts
// in, so that the stand-in can hand a context it kept to the next
// VeskOpenGLConfig (see Control/Display.h, reuseContexts) instead of making
// one anew. For the stand-in only.
#pragma once
#include <GLES/gl.h>

namespace Platform {
namespace GLState {

// The names a context has given out so far are below these; the names from
// here up are the ones to delete at the next reset.
struct NameFloors {
    GLuint textures = 1;
    GLuint buffers = 1;
};

// With the context current on its width x height surface: deletes every
// texture and buffer made since floors (and moves floors past them), puts
// every state of OpenGL ES 1.1 and of the extensions the device uses
// (OES_point_sprite, OES_point_size_array, OES_matrix_palette) back to its
// initial value, clears the surface to what a new one holds (all zero:
// colour, depth and stencil) and forgets pending errors.
void resetToInitial(NameFloors& floors, GLint width, GLint height);

}  // namespace GLState
}  // namespace Platform
