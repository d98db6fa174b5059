// A used OpenGL ES 1.1 context put back to its initial state (see
// GLStateReset.h). The values are the initial ones of the GL ES 1.1 state
// tables; the one that depends on the implementation (the largest point
// size) is asked of the context.
#include "Platform/GLStateReset.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Deletes the names [floor, next) where next is the name the context would
// give out now (Mesa counts names up without reusing them), and moves floor
// to next + 1.
template <typename Gen, typename Delete>
void deleteNamesFrom(GLuint& floor, Gen gen, Delete del) {
    // Asking for one new name shows where the context's counter stands. That probe name is itself
    // inside the range deleted below, so it is not left behind.
    GLuint next = 0;
    gen(1, &next);
    if (next < floor) floor = 1;  // a driver that reuses names: delete from the start
    // The range runs from floor to next, both included. For example, with floor 1 and next 5 the
    // vector holds 1,2,3,4,5 and floor becomes 6. Names in the range that are no longer in use are
    // ignored by GL's delete calls.
    std::vector<GLuint> names(next - floor + 1);
    std::iota(names.begin(), names.end(), floor);
    del(GLsizei(names.size()), names.data());
    floor = next + 1;
}

// Each capability below starts off in a new context. Dither and multisample are the only ones
// switched back on.
void resetEnables() {
    static const GLenum kOff[] = {GL_ALPHA_TEST,
                                  GL_BLEND,
                                  GL_COLOR_LOGIC_OP,
                                  GL_COLOR_MATERIAL,
                                  GL_CULL_FACE,
                                  GL_DEPTH_TEST,
                                  GL_FOG,
                                  GL_LIGHTING,
                                  GL_LINE_SMOOTH,
                                  GL_NORMALIZE,
                                  GL_POINT_SMOOTH,
                                  GL_POINT_SPRITE_OES,
                                  GL_POLYGON_OFFSET_FILL,
                                  GL_RESCALE_NORMAL,
                                  GL_SAMPLE_ALPHA_TO_COVERAGE,
                                  GL_SAMPLE_ALPHA_TO_ONE,
                                  GL_SAMPLE_COVERAGE,
                                  GL_SCISSOR_TEST,
                                  GL_STENCIL_TEST};
    for (GLenum cap : kOff) glDisable(cap);
    glEnable(GL_DITHER);
    glEnable(GL_MULTISAMPLE);
    // The number of lights and clip planes depends on the implementation, so it is asked rather
    // than fixed. GL_LIGHT0 + i and GL_CLIP_PLANE0 + i are consecutive enums.
    GLint lights = 0, planes = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    for (GLint i = 0; i < lights; ++i) glDisable(GL_LIGHT0 + i);
    for (GLint i = 0; i < planes; ++i) glDisable(GL_CLIP_PLANE0 + i);
}

// Every stack back to its bottom entry, which becomes the identity; the
// model-view matrix is the current one after.
void resetMatrices(GLint units) {
    // The depth is asked first, then entries are popped down to the bottom one, which is then
    // loaded with the identity. For example, a depth of 3 gives two pops.
    const auto resetStack = [](GLenum mode, GLenum depthQuery) {
        glMatrixMode(mode);
        GLint depth = 1;
        glGetIntegerv(depthQuery, &depth);
        for (; depth > 1; --depth) glPopMatrix();
        glLoadIdentity();
    };
    // Each texture unit has its own texture matrix stack, so each unit is made active in turn.
    for (GLint u = 0; u < units; ++u) {
        glActiveTexture(GL_TEXTURE0 + u);
        resetStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
    }
    // Unit 0 is the initial active texture unit.
    glActiveTexture(GL_TEXTURE0);
    resetStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
    // Model-view goes last so that it is left the current matrix mode. resetLighting also relies
    // on it being the identity when it runs.
    resetStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);
}

// Positions, directions and planes are taken through the model-view matrix,
// which is the identity here.
void resetLighting() {
    // These are the initial material, light-model and light values: ambient 0.2, diffuse 0.8, and
    // a directional position along +z.
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f}, diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f},
                  black[] = {0.0f, 0.0f, 0.0f, 1.0f}, white[] = {1.0f, 1.0f, 1.0f, 1.0f},
                  position[] = {0.0f, 0.0f, 1.0f, 0.0f}, direction[] = {0.0f, 0.0f, -1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    for (GLint i = 0; i < lights; ++i) {
        const GLenum light = GL_LIGHT0 + i;
        glLightfv(light, GL_AMBIENT, black);
        // Only light 0 starts with a white diffuse and specular colour; every other light starts
        // black.
        glLightfv(light, GL_DIFFUSE, i == 0 ? white : black);
        glLightfv(light, GL_SPECULAR, i == 0 ? white : black);
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        glLightf(light, GL_SPOT_EXPONENT, 0.0f);
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    }
    GLint planes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    const GLfloat zero[] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (GLint i = 0; i < planes; ++i) glClipPlanef(GL_CLIP_PLANE0 + i, zero);
    glShadeModel(GL_SMOOTH);
    const GLfloat fogColor[] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The fog mode is an enum passed through the float setter.
    glFogf(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glFogfv(GL_FOG_COLOR, fogColor);
}

// Each unit's environment and current texture coordinates, and the default
// texture's parameters and images (which a texture upload with nothing bound
// changes).
void resetTextureUnits(GLint units) {
    const GLfloat noColor[] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (GLint u = 0; u < units; ++u) {
        glActiveTexture(GL_TEXTURE0 + u);
        // Binding 0 on each unit selects the default texture, whose state is reset below.
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, noColor);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
        // Point-sprite coordinate replacement is held per unit, so it is cleared inside the loop.
        glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_FALSE);
        glMultiTexCoord4f(GL_TEXTURE0 + u, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    // With unit 0 active and texture 0 bound there, the parameters below apply to the default
    // texture.
    glActiveTexture(GL_TEXTURE0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A 0 x 0 image is given to every mipmap level the largest texture size allows. For example,
    // 2048 gives levels 0 to 11, since 2048 >> 12 is 0.
    for (GLint level = 0; (largest >> level) > 0; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// Every client array off and pointing at nothing, with no buffer bound.
void resetArrays(GLint units) {
    // An array pointer records the array buffer bound when it is set. Unbinding first therefore
    // makes the null pointers below refer to no buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    // A size of 4, type float, stride 0 and a null pointer are the initial values of each array.
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glColorPointer(4, GL_FLOAT, 0, nullptr);
    glPointSizePointerOES(GL_FLOAT, 0, nullptr);
    for (GLint u = 0; u < units; ++u) {
        // The client active texture unit is separate from glActiveTexture, so each unit's
        // coordinate array is reached through it.
        glClientActiveTexture(GL_TEXTURE0 + u);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(4, GL_FLOAT, 0, nullptr);
    }
    glClientActiveTexture(GL_TEXTURE0);
    // The current colour and normal start as white and (0, 0, 1).
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
}

void resetRasterisation() {
    glPointSize(1.0f);
    GLfloat aliased[2] = {}, smooth[2] = {};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, aliased);
    glGetFloatv(GL_SMOOTH_POINT_SIZE_RANGE, smooth);
    const GLfloat attenuation[] = {1.0f, 0.0f, 0.0f};
    glPointParameterf(GL_POINT_SIZE_MIN, 0.0f);
    // The initial largest point size depends on the implementation. It is taken as the larger of
    // the aliased and smooth upper bounds the context reports.
    glPointParameterf(GL_POINT_SIZE_MAX, std::max(aliased[1], smooth[1]));
    glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 1.0f);
    // The attenuation (1, 0, 0) leaves point sizes the same at every distance.
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
    glLineWidth(1.0f);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonOffset(0.0f, 0.0f);
    glSampleCoverage(1.0f, GL_FALSE);
    static const GLenum kHints[] = {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT,
                                    GL_FOG_HINT, GL_GENERATE_MIPMAP_HINT};
    for (GLenum hint : kHints) glHint(hint, GL_DONT_CARE);
    // readFrameRgb sets the pack alignment to 1; here both alignments go back to 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void resetFragmentTests(GLint width, GLint height) {
    // In a new context the viewport and scissor box start as the surface's full size.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glDepthRangef(0.0f, 1.0f);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    // The reference is 0 and the mask is 0xff, so the test passes everywhere and keeps every
    // stencil bit.
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LESS);
    glBlendFunc(GL_ONE, GL_ZERO);
    glLogicOp(GL_COPY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
}

// A new surface holds zeros in every buffer; the clear values are put back
// after (colour 0, depth 1, stencil 0).
void clearSurface() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // A depth of 0 is cleared so that the depth buffer holds zeros, as a new surface does. The
    // initial clear depth of 1 is put back afterwards.
    glClearDepthf(0.0f);
    glClearStencil(0);
    // A clear is limited by the scissor test and the colour, depth and stencil masks. This is why
    // it must come after resetEnables and resetFragmentTests have turned scissoring off and opened
    // every mask.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepthf(1.0f);
}

}  // namespace

namespace Platform {
namespace GLState {

void resetToInitial(NameFloors& floors, GLint width, GLint height) {
    // The 1 stays as the count if the query leaves it unchanged.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Names are deleted before the bindings are reset. Deleting a texture or buffer that is still
    // bound returns that binding to 0.
    deleteNamesFrom(floors.textures, glGenTextures, glDeleteTextures);
    deleteNamesFrom(floors.buffers, glGenBuffers, glDeleteBuffers);
    resetEnables();
    // Matrices are reset before lighting, because resetLighting's positions, directions and planes
    // are transformed by the model-view matrix current at the time of each call.
    resetMatrices(units);
    resetLighting();
    resetTextureUnits(units);
    resetArrays(units);
    resetRasterisation();
    resetFragmentTests(width, height);
    clearSurface();
    // GL keeps at most one flag per error kind, so a few calls drain them all. The bound of 16
    // keeps the loop finite whatever the driver returns.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace GLState
}  // namespace Platform
