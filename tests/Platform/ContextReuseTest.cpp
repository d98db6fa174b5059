// A GL context kept for reuse comes back as a new one: every state a query
// can read is what a context made anew answers (asked of a real one, not
// written down here), after a use that changed all of them; the textures
// and buffers made before are gone and their names are not given again;
// the pixels are all zero.
#include <gtest/gtest.h>

#include <GLES/gl.h>
// Defining this before the extension header makes it declare the OES entry points (palette, point
// size and weight pointers, matrix index pointer) as prototypes, so the calls below link directly.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Control/Display.h"
#include "Platform/Control/GLObserve.h"
#include "Platform/MatrixPalette.h"
#include "Platform/OpenGLConfig.h"

namespace {

using Snapshot = std::map<std::string, std::vector<double>>;

// Turns reuse on for one case and puts it back as the program had it.
class ContextReuseTest : public ::testing::Test {
protected:
    // Each case starts with reuse on, so a config that ends is kept for the next one to take.
    void SetUp() override { Platform::Display::reuseContexts(true); }
    // Leaves reuse on after the case, whatever the case switched it to, so the next case finds the
    // same setting.
    void TearDown() override { Platform::Display::reuseContexts(true); }
};

// Reads one integer state; starts at 0 so a query that writes nothing yields 0 rather than
// garbage.
GLint intOf(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

// Snapshot keys use the enum in hex padded to four digits, e.g. 0x801 becomes "0x0801" and 0x8642
// stays "0x8642"; 16 bytes hold "0x", up to eight digits and the terminator.
std::string hexName(GLenum e) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", e);
    return text;
}

// Every value glGetFloatv gives for name; slots it does not write keep a
// value no state has, so a longer answer shows too.
std::vector<double> floats(GLenum name) {
    // Sixteen slots cover the largest answer, a 4x4 matrix; a scalar query fills one slot and
    // leaves fifteen sentinels.
    GLfloat v[16];
    for (GLfloat& f : v) f = -12345.0f;
    glGetFloatv(name, v);
    // All sixteen slots are kept, so two readings compare equal only if both the values and how
    // many slots were written match.
    return std::vector<double>(v, v + 16);
}

// Wraps a single number as a one-element vector so every snapshot entry has the same type.
std::vector<double> one(double v) { return {v}; }

// The switches a new context has off and on (besides the lights, clip
// planes and texture units), and its client arrays (all off).
const GLenum kOffCaps[] = {GL_ALPHA_TEST,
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
                           GL_STENCIL_TEST,
                           GL_MATRIX_PALETTE_OES};
// GL_DITHER and GL_MULTISAMPLE are the switches a new context has on; the use below turns them
// off.
const GLenum kOnCaps[] = {GL_DITHER, GL_MULTISAMPLE};
// The client arrays read through glIsEnabled and switched on by the use; texture coordinate arrays
// are handled per unit.
const GLenum kArrays[] = {GL_VERTEX_ARRAY,         GL_NORMAL_ARRAY,           GL_COLOR_ARRAY,
                          GL_POINT_SIZE_ARRAY_OES, GL_MATRIX_INDEX_ARRAY_OES, GL_WEIGHT_ARRAY_OES};

// Keys are the query name in words plus the enum in hex, so snapshots from different contexts line
// up key by key.
void takeGlobalState(Snapshot& s) {
    const auto takeEnabled = [&s](GLenum cap) { s["enabled " + hexName(cap)] = one(glIsEnabled(cap)); };
    for (GLenum cap : kOffCaps) takeEnabled(cap);
    for (GLenum cap : kOnCaps) takeEnabled(cap);
    for (GLenum array : kArrays) takeEnabled(array);
    // The limit is asked of the current context each time, so the loop follows whatever count it
    // reports.
    for (GLint i = 0; i < intOf(GL_MAX_LIGHTS); ++i)
        s["enabled light " + std::to_string(i)] = one(glIsEnabled(GL_LIGHT0 + i));
    for (GLint i = 0; i < intOf(GL_MAX_CLIP_PLANES); ++i) {
        s["enabled clip plane " + std::to_string(i)] = one(glIsEnabled(GL_CLIP_PLANE0 + i));
        // Prefilled with -1 so a plane the query leaves unwritten still differs from a stored
        // plane of zeros.
        GLfloat plane[4] = {-1, -1, -1, -1};
        glGetClipPlanef(GL_CLIP_PLANE0 + i, plane);
        s["clip plane " + std::to_string(i)] = std::vector<double>(plane, plane + 4);
    }
    static const GLenum kValues[] = {GL_CURRENT_COLOR,
                                     GL_CURRENT_NORMAL,
                                     GL_POINT_SIZE,
                                     GL_LINE_WIDTH,
                                     GL_POINT_SIZE_MIN,
                                     GL_POINT_SIZE_MAX,
                                     GL_POINT_FADE_THRESHOLD_SIZE,
                                     GL_POINT_DISTANCE_ATTENUATION,
                                     GL_CULL_FACE_MODE,
                                     GL_FRONT_FACE,
                                     GL_SHADE_MODEL,
                                     GL_DEPTH_RANGE,
                                     GL_DEPTH_WRITEMASK,
                                     GL_DEPTH_CLEAR_VALUE,
                                     GL_DEPTH_FUNC,
                                     GL_STENCIL_CLEAR_VALUE,
                                     GL_STENCIL_FUNC,
                                     GL_STENCIL_VALUE_MASK,
                                     GL_STENCIL_FAIL,
                                     GL_STENCIL_PASS_DEPTH_FAIL,
                                     GL_STENCIL_PASS_DEPTH_PASS,
                                     GL_STENCIL_REF,
                                     GL_STENCIL_WRITEMASK,
                                     GL_MATRIX_MODE,
                                     GL_VIEWPORT,
                                     GL_MODELVIEW_STACK_DEPTH,
                                     GL_PROJECTION_STACK_DEPTH,
                                     GL_MODELVIEW_MATRIX,
                                     GL_PROJECTION_MATRIX,
                                     GL_ALPHA_TEST_FUNC,
                                     GL_ALPHA_TEST_REF,
                                     GL_BLEND_DST,
                                     GL_BLEND_SRC,
                                     GL_LOGIC_OP_MODE,
                                     GL_SCISSOR_BOX,
                                     GL_COLOR_CLEAR_VALUE,
                                     GL_COLOR_WRITEMASK,
                                     GL_UNPACK_ALIGNMENT,
                                     GL_PACK_ALIGNMENT,
                                     GL_FOG_DENSITY,
                                     GL_FOG_START,
                                     GL_FOG_END,
                                     GL_FOG_MODE,
                                     GL_FOG_COLOR,
                                     GL_LIGHT_MODEL_AMBIENT,
                                     GL_LIGHT_MODEL_TWO_SIDE,
                                     GL_POLYGON_OFFSET_UNITS,
                                     GL_POLYGON_OFFSET_FACTOR,
                                     GL_ACTIVE_TEXTURE,
                                     GL_CLIENT_ACTIVE_TEXTURE,
                                     GL_ARRAY_BUFFER_BINDING,
                                     GL_ELEMENT_ARRAY_BUFFER_BINDING,
                                     GL_VERTEX_ARRAY_SIZE,
                                     GL_VERTEX_ARRAY_TYPE,
                                     GL_VERTEX_ARRAY_STRIDE,
                                     GL_VERTEX_ARRAY_BUFFER_BINDING,
                                     GL_NORMAL_ARRAY_TYPE,
                                     GL_NORMAL_ARRAY_STRIDE,
                                     GL_NORMAL_ARRAY_BUFFER_BINDING,
                                     GL_COLOR_ARRAY_SIZE,
                                     GL_COLOR_ARRAY_TYPE,
                                     GL_COLOR_ARRAY_STRIDE,
                                     GL_COLOR_ARRAY_BUFFER_BINDING,
                                     GL_POINT_SIZE_ARRAY_TYPE_OES,
                                     GL_POINT_SIZE_ARRAY_STRIDE_OES,
                                     GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES,
                                     GL_SAMPLE_COVERAGE_VALUE,
                                     GL_SAMPLE_COVERAGE_INVERT,
                                     GL_PERSPECTIVE_CORRECTION_HINT,
                                     GL_POINT_SMOOTH_HINT,
                                     GL_LINE_SMOOTH_HINT,
                                     GL_FOG_HINT,
                                     GL_GENERATE_MIPMAP_HINT};
    // Every listed name is read through floats, so integer and boolean states are compared as
    // their float answers.
    for (GLenum name : kValues) s["value " + hexName(name)] = floats(name);
    static const GLenum kPointers[] = {GL_VERTEX_ARRAY_POINTER, GL_NORMAL_ARRAY_POINTER, GL_COLOR_ARRAY_POINTER,
                                       GL_POINT_SIZE_ARRAY_POINTER_OES};
    for (GLenum name : kPointers) {
        // Starts at 1, not null, so a query that writes nothing stands apart from an array whose
        // pointer is null.
        void* p = reinterpret_cast<void*>(1);
        glGetPointerv(name, &p);
        // The pointer's address is kept as a number; the use sets buffer offsets such as 8 or 16,
        // which read back as those values.
        s["pointer " + hexName(name)] = one(double(reinterpret_cast<uintptr_t>(p)));
    }
}

// Materials for both faces and every parameter of every light the context reports, each prefilled
// with -1 so short answers show.
void takeLighting(Snapshot& s) {
    static const GLenum kMaterial[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS};
    for (GLenum face : {GL_FRONT, GL_BACK})
        for (GLenum p : kMaterial) {
            GLfloat v[4] = {-1, -1, -1, -1};
            // Shininess writes one value; the three remaining slots keep -1 in both snapshots.
            glGetMaterialfv(face, p, v);
            s["material " + hexName(face) + " " + hexName(p)] = std::vector<double>(v, v + 4);
        }
    static const GLenum kLight[] = {GL_AMBIENT,
                                    GL_DIFFUSE,
                                    GL_SPECULAR,
                                    GL_POSITION,
                                    GL_SPOT_DIRECTION,
                                    GL_SPOT_EXPONENT,
                                    GL_SPOT_CUTOFF,
                                    GL_CONSTANT_ATTENUATION,
                                    GL_LINEAR_ATTENUATION,
                                    GL_QUADRATIC_ATTENUATION};
    for (GLint i = 0; i < intOf(GL_MAX_LIGHTS); ++i)
        for (GLenum p : kLight) {
            GLfloat v[4] = {-1, -1, -1, -1};
            glGetLightfv(GL_LIGHT0 + i, p, v);
            s["light " + std::to_string(i) + " " + hexName(p)] = std::vector<double>(v, v + 4);
        }
}

// Each texture unit's state (the active one chosen through the unit, the
// client arrays through the client unit) and the default texture's
// parameters; both units are put back to what they were.
void takeTextureUnits(Snapshot& s) {
    // Saved so that the per-unit loop and the default-texture read can switch units and bindings
    // and still leave the context as found; they are put back at the end.
    const GLint active = intOf(GL_ACTIVE_TEXTURE), client = intOf(GL_CLIENT_ACTIVE_TEXTURE);
    const GLint matrixMode = intOf(GL_MATRIX_MODE);
    static const GLenum kEnv[] = {GL_TEXTURE_ENV_MODE, GL_TEXTURE_ENV_COLOR, GL_COMBINE_RGB,    GL_COMBINE_ALPHA,
                                  GL_SRC0_RGB,         GL_SRC1_RGB,          GL_SRC2_RGB,       GL_SRC0_ALPHA,
                                  GL_SRC1_ALPHA,       GL_SRC2_ALPHA,        GL_OPERAND0_RGB,   GL_OPERAND1_RGB,
                                  GL_OPERAND2_RGB,     GL_OPERAND0_ALPHA,    GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA,
                                  GL_RGB_SCALE,        GL_ALPHA_SCALE};
    static const GLenum kUnitValues[] = {GL_CURRENT_TEXTURE_COORDS, GL_TEXTURE_STACK_DEPTH, GL_TEXTURE_MATRIX,
                                         GL_TEXTURE_BINDING_2D};
    static const GLenum kClientValues[] = {GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                                           GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING};
    // Both the server and client active units are pointed at unit u before reading, because the
    // unit values go through the active unit and the coordinate array values through the client
    // active unit.
    for (GLint u = 0; u < intOf(GL_MAX_TEXTURE_UNITS); ++u) {
        const std::string unit = "unit " + std::to_string(u) + " ";
        glActiveTexture(GL_TEXTURE0 + u);
        glClientActiveTexture(GL_TEXTURE0 + u);
        s[unit + "enabled 2D"] = one(glIsEnabled(GL_TEXTURE_2D));
        s[unit + "enabled coordinate array"] = one(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        for (GLenum name : kUnitValues) s[unit + hexName(name)] = floats(name);
        for (GLenum name : kClientValues) s[unit + hexName(name)] = floats(name);
        void* p = reinterpret_cast<void*>(1);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &p);
        s[unit + "coordinate pointer"] = one(double(reinterpret_cast<uintptr_t>(p)));
        for (GLenum name : kEnv) {
            GLfloat v[4] = {-1, -1, -1, -1};
            glGetTexEnvfv(GL_TEXTURE_ENV, name, v);
            s[unit + "env " + hexName(name)] = std::vector<double>(v, v + 4);
        }
        GLint replace = -1;
        // Point sprite coordinate replacement is per unit and is read through the point sprite
        // target, not GL_TEXTURE_ENV.
        glGetTexEnviv(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, &replace);
        s[unit + "coordinate replace"] = one(replace);
    }
    // Unit 0's binding is swapped for name 0 so the parameters read are those of the default
    // texture, then the saved binding is restored.
    glActiveTexture(GL_TEXTURE0);
    const GLint bound = intOf(GL_TEXTURE_BINDING_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    static const GLenum kParameters[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                         GL_TEXTURE_WRAP_T, GL_GENERATE_MIPMAP};
    for (GLenum p : kParameters) {
        GLint v = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, p, &v);
        s["default texture " + hexName(p)] = one(v);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glActiveTexture(GLenum(active));
    glClientActiveTexture(GLenum(client));
    // Restoring the matrix mode keeps the later draw and any following reads working on the same
    // matrix as before the snapshot.
    glMatrixMode(GLenum(matrixMode));
}

void takePalette(Snapshot& s) {
    // The palette is read from the platform's own store via qzk_palette rather than through a GL
    // query, sixteen floats per entry.
    for (int k = 0; k < qzk_palette::kPaletteSize; ++k) {
        const float* m = qzk_palette::paletteMatrix(k);
        s["palette matrix " + std::to_string(k)] = std::vector<double>(m, m + 16);
    }
}

// Whether a square at depth 0.996 passes the depth test against the depth
// buffer as it stands (taken last: it draws).
void takeDepthBuffer(Snapshot& s) {
    // Changes depth test, texturing, the vertex array and its pointer, and the current colour;
    // that is why it runs last in the snapshot.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    // Four corners at z 0.996 cover the whole clip square when the matrices are identity; with the
    // default depth range that is window depth 0.998, which passes the default test against a
    // buffer cleared to 1.
    const GLfloat square[] = {-1, -1, 0.996f, 1, -1, 0.996f, -1, 1, 0.996f, 1, 1, 0.996f};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, square);
    glColor4f(1, 0, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    GLubyte px[4] = {};
    // Reads the centre pixel of the 320 by 240 surface; its red byte is non-zero only if the
    // square was drawn there.
    glReadPixels(160, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    s["depth test against the buffer passes"] = one(px[0]);
}

// The pixels of the whole surface that are not zero.
int nonZeroPixels() {
    // Four bytes per pixel for the whole 320 by 240 surface, read as RGBA.
    std::vector<GLubyte> pixels(320 * 240 * 4);
    glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0 || pixels[i + 3] != 0) ++count;
    return count;
}

Snapshot snapshot() {
    Snapshot s;
    // Read first, because glGetError clears the pending error and any later query could set a new
    // one.
    s["error"] = one(glGetError());
    takeGlobalState(s);
    takeLighting(s);
    takeTextureUnits(s);
    takePalette(s);
    // Last, since it draws and changes state the other steps read.
    takeDepthBuffer(s);
    return s;
}

// Moves every state the snapshot reads away from its initial value, makes
// objects, draws, and leaves the stacks pushed and an error pending.
void useEverything() {
    // Every switch is flipped to the opposite of its initial value, so each enable entry in the
    // snapshot must change.
    for (GLenum cap : kOffCaps) glEnable(cap);
    for (GLenum cap : kOnCaps) glDisable(cap);
    for (GLenum array : kArrays) glEnableClientState(array);
    // Values no initial state has, reused for lights, planes, materials, fog colour and the
    // texture environment colour.
    const GLfloat odd[] = {0.25f, 0.5f, 0.75f, 0.5f};
    for (GLint i = 0; i < intOf(GL_MAX_LIGHTS); ++i) {
        const GLenum light = GL_LIGHT0 + i;
        glEnable(light);
        for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION}) glLightfv(light, p, odd);
        glLightfv(light, GL_SPOT_DIRECTION, odd);
        glLightf(light, GL_SPOT_EXPONENT, 3.0f);
        glLightf(light, GL_SPOT_CUTOFF, 45.0f);
        glLightf(light, GL_CONSTANT_ATTENUATION, 2.0f);
        glLightf(light, GL_LINEAR_ATTENUATION, 0.5f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.25f);
    }
    for (GLint i = 0; i < intOf(GL_MAX_CLIP_PLANES); ++i) {
        glEnable(GL_CLIP_PLANE0 + i);
        glClipPlanef(GL_CLIP_PLANE0 + i, odd);
    }
    for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) glMaterialfv(GL_FRONT_AND_BACK, p, odd);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, odd);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glShadeModel(GL_FLAT);
    glFogf(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 0.5f);
    glFogf(GL_FOG_START, 0.25f);
    glFogf(GL_FOG_END, 0.75f);
    glFogfv(GL_FOG_COLOR, odd);
    glPointSize(3.0f);
    glLineWidth(2.0f);
    glPointParameterf(GL_POINT_SIZE_MIN, 2.0f);
    glPointParameterf(GL_POINT_SIZE_MAX, 9.0f);
    glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 4.0f);
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, odd);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glPolygonOffset(1.0f, 2.0f);
    glSampleCoverage(0.5f, GL_TRUE);
    for (GLenum hint : {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT, GL_FOG_HINT,
                        GL_GENERATE_MIPMAP_HINT})
        glHint(hint, GL_NICEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glDepthRangef(0.25f, 0.75f);
    glAlphaFunc(GL_GREATER, 0.5f);
    glStencilFunc(GL_EQUAL, 3, 0x0f);
    glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
    glStencilMask(0x3);
    glDepthFunc(GL_GEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLogicOp(GL_XOR);
    glClearColor(0.5f, 0.25f, 0.125f, 1.0f);
    glClearDepthf(0.5f);
    glClearStencil(2);

    // Objects, one of each, left bound; an upload into the default texture.
    GLubyte texel[4 * 4 * 4] = {};
    // Uploading into name 0 and setting its parameters moves the default texture's state, which
    // the snapshot reads by binding 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    // Two buffers, one per target, stay bound so both binding queries read non-zero names.
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    // Each pointer is an offset into the bound array buffer with its own stride and type, so the
    // size, type, stride, binding and pointer queries all move.
    glVertexPointer(3, GL_SHORT, 8, reinterpret_cast<void*>(8));
    glNormalPointer(GL_BYTE, 4, reinterpret_cast<void*>(4));
    glColorPointer(4, GL_UNSIGNED_BYTE, 12, reinterpret_cast<void*>(12));
    glPointSizePointerOES(GL_FIXED, 16, reinterpret_cast<void*>(16));
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(4.0f, 5.0f, 6.0f);
    // The modelview holds the translation here, so loading it into every palette entry moves every
    // palette matrix away from its initial value.
    for (GLuint k = 0; k < GLuint(qzk_palette::kPaletteSize); ++k) {
        glCurrentPaletteMatrixOES(k);
        glLoadPaletteFromModelViewMatrixOES();
    }
    // The modelview is reset to identity after filling the palette; its snapshot value comes from
    // the translation applied after the push below.
    glLoadIdentity();
    glMatrixIndexPointerOES(2, GL_UNSIGNED_BYTE, 4, reinterpret_cast<void*>(4));
    glWeightPointerOES(2, GL_FLOAT, 8, reinterpret_cast<void*>(8));

    // Runs from the highest unit down; each unit gets its own texture, coordinate array,
    // environment and a pushed, scaled texture matrix, making every unit's stack depth 2.
    for (GLint u = intOf(GL_MAX_TEXTURE_UNITS) - 1; u >= 0; --u) {
        glActiveTexture(GL_TEXTURE0 + u);
        glClientActiveTexture(GL_TEXTURE0 + u);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 20, reinterpret_cast<void*>(20));
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, odd);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        for (GLenum src : {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA})
            glTexEnvi(GL_TEXTURE_ENV, src, GL_PRIMARY_COLOR);
        for (GLenum op : {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB})
            glTexEnvi(GL_TEXTURE_ENV, op, GL_ONE_MINUS_SRC_COLOR);
        for (GLenum op : {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA})
            glTexEnvi(GL_TEXTURE_ENV, op, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.0f);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 4.0f);
        glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
        // Sets the current coordinates of unit u through its own enum, independent of the active
        // unit.
        glMultiTexCoord4f(GL_TEXTURE0 + u, 0.5f, 0.25f, 0.125f, 2.0f);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glScalef(2.0f, 3.0f, 4.0f);
    }
    // Both active units end on unit 1 rather than unit 0, the initial one, so the two active-unit
    // queries move.
    glActiveTexture(GL_TEXTURE1);
    glClientActiveTexture(GL_TEXTURE1);
    // The projection stack is pushed once and the modelview twice, so both depths differ from 1;
    // the mode is left on projection, which is not the initial mode.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glOrthof(0, 320, 240, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glColor4f(0.5f, 0.25f, 0.125f, 0.5f);
    glNormal3f(1.0f, 0.0f, 0.0f);

    // Pixels and depth written everywhere, then the viewport, scissor box and
    // masks moved; an error left pending.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The viewport, scissor box and masks change only after the clear, so they cannot limit what
    // it wrote.
    glViewport(10, 20, 30, 40);
    glScissor(5, 6, 7, 8);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glDepthMask(GL_FALSE);
    // Enabling enum 0 raises an invalid-enum error that stays pending for the used snapshot's
    // error entry.
    glEnable(0);
}

// The keys whose values differ, with both values' first numbers.
std::vector<std::string> differences(const Snapshot& a, const Snapshot& b) {
    std::vector<std::string> out;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end()) {
            out.push_back(key + ": missing");
            continue;
        }
        // Equal vectors are skipped; otherwise the first differing slot is found, e.g. a {1, 0}
        // against b {1, 2} gives "key [1]: 1.000000 then 2.000000".
        if (it->second == value) continue;
        size_t i = 0;
        while (i < value.size() && value[i] == it->second[i]) ++i;
        out.push_back(key + " [" + std::to_string(i) + "]: " + std::to_string(value[i]) + " then " +
                      std::to_string(it->second[i]));
    }
    return out;
}

// Joins the entries one per line for a failure message.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(ContextReuseTest, AKeptContextAnswersEveryQueryAsANewOneAfterAUseThatChangedThemAll) {
    // fresh is a new context's answers, used is the same context's answers after useEverything.
    Snapshot fresh, used;
    EGLContext first = EGL_NO_CONTEXT;
    {
        // Turning reuse off and on again drops any kept context, so the config below has to make
        // its own.
        Platform::Display::reuseContexts(false);  // none kept: this one is made anew
        Platform::Display::reuseContexts(true);
        VeskOpenGLConfig config(4, 12);
        ASSERT_TRUE(config.IsValid());
        // Kept so the later config can be checked to hand out this same context.
        first = config.GetContext();
        fresh = snapshot();
        // The snapshot's own draw is undone by the use below.
        useEverything();
        // The config ends at the closing brace with reuse on, so its context is kept rather than
        // destroyed.
        used = snapshot();
    }
    // Every value the snapshot reads was moved by the use: the comparison
    // below would see any of them left behind.
    // (Not those this surface cannot show: with no stencil buffer the
    // stencil reference reads 0; colour arrays have 4 components in GL ES.)
    const std::string kFixed[] = {"value " + hexName(GL_STENCIL_REF), "value " + hexName(GL_COLOR_ARRAY_SIZE)};
    std::vector<std::string> unchanged;
    // used[key] inserts an empty vector for a key missing from used; that never equals a fresh
    // value, so such a key is not counted as unchanged.
    for (const auto& [key, value] : fresh)
        if (used[key] == value && std::find(std::begin(kFixed), std::end(kFixed), key) == std::end(kFixed))
            unchanged.push_back(key);
    EXPECT_TRUE(unchanged.empty()) << "not moved by the use:\n" << joined(unchanged);

    // Same arguments as the first config, so it should take the kept context, which must also be
    // made current.
    VeskOpenGLConfig again(4, 12);
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(again.GetContext(), first) << "the kept context was not the one handed out";
    EXPECT_EQ(eglGetCurrentContext(), first);
    // A new surface's pixels are whatever its memory held (GL leaves them
    // undefined); a kept one's are all zero, as fresh memory is.
    EXPECT_EQ(nonZeroPixels(), 0);
    // Compared with the new context's snapshot from the start of the case; the snapshot's own draw
    // happened in both, so it cancels out.
    const std::vector<std::string> diff = differences(fresh, snapshot());
    EXPECT_TRUE(diff.empty()) << "differs from a new context:\n" << joined(diff);
}

TEST_F(ContextReuseTest, TheObjectsOfTheUseBeforeAreGoneAndTheirNamesAreNotGivenAgain) {
    // Names generated in the first context, checked afterwards in the context that took its place.
    GLuint texture = 0, buffer = 0;
    {
        VeskOpenGLConfig config(4, 12);
        ASSERT_TRUE(config.IsValid());
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLubyte red[4] = {255, 0, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLubyte bytes[3] = {1, 2, 3};
        glBufferData(GL_ARRAY_BUFFER, 3, bytes, GL_STATIC_DRAW);
        // The observer keeps a copy of each buffer's bytes; three here shows the upload was
        // recorded before the context is given up.
        ASSERT_EQ(Platform::GLObserve::bufferBytes(buffer).size(), 3u);
    }
    VeskOpenGLConfig again(4, 12);
    ASSERT_TRUE(again.IsValid());
    // A texture and a buffer made in the earlier use must not be known to the reused context.
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    EXPECT_EQ(glIsBuffer(buffer), GL_FALSE);
    // The observer's copy must go with the buffer, so the old name reads as empty.
    EXPECT_TRUE(Platform::GLObserve::bufferBytes(buffer).empty()) << "the deleted buffer's shadow is still kept";
    GLuint nextTexture = 0, nextBuffer = 0;
    glGenTextures(1, &nextTexture);
    glGenBuffers(1, &nextBuffer);
    // New names start above the old ones, so a name from an earlier use can never refer to a new
    // object.
    EXPECT_GT(nextTexture, texture);
    EXPECT_GT(nextBuffer, buffer);
    // Deleted so that no objects of this case reach the next one.
    glDeleteTextures(1, &nextTexture);
    glDeleteBuffers(1, &nextBuffer);
}

// Two at once: the second is made anew, and both are kept after.
TEST_F(ContextReuseTest, TwoConfigsAliveAtOnceHaveTwoContexts) {
    // Both are alive together, so the second cannot take the context the first is using.
    auto a = std::make_unique<VeskOpenGLConfig>(4, 12);
    auto b = std::make_unique<VeskOpenGLConfig>(4, 12);
    ASSERT_TRUE(a->IsValid());
    ASSERT_TRUE(b->IsValid());
    EXPECT_NE(a->GetContext(), b->GetContext());
    const EGLContext first = a->GetContext(), second = b->GetContext();
    // Ending both configs keeps both contexts, and afterwards none is current.
    a.reset();
    b.reset();
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    // Two new configs take back the two kept contexts, in either order.
    VeskOpenGLConfig c(4, 12), d(4, 12);
    EXPECT_TRUE((c.GetContext() == first && d.GetContext() == second) ||
                (c.GetContext() == second && d.GetContext() == first));
}

}  // namespace
