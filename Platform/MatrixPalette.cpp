// OES_matrix_palette on the CPU (see MatrixPalette.h): the four entry points,
// the link-time wraps of the GL calls the extension touches, the shadow
// copies of buffer data and the skinned draw.
#include "Platform/MatrixPalette.h"
#include "Platform/Control/GLObserve.h"

#include <GLES/gl.h>
// Makes glext.h declare prototypes for the OES entry points, so the definitions below must match
// the declared signatures.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES/glext.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

extern "C" {
// With the linker's --wrap, each __real_ name resolves to the library's own GL function. Calling
// it passes a call through unchanged, while calls of the plain name elsewhere in the program land
// in the matching __wrap_ function below.
void __real_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void __real_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
void __real_glDeleteBuffers(GLsizei n, const GLuint* buffers);
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);
GLboolean __real_glIsEnabled(GLenum cap);
void __real_glEnableClientState(GLenum array);
void __real_glDisableClientState(GLenum array);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
}

namespace {

// One client array as the extension's pointer calls set it: the buffer bound
// to GL_ARRAY_BUFFER at the call (0: pointer is a client address).
struct ArraySource {
    GLint size = 0;
    GLenum type = 0;
    GLsizei stride = 0;
    const void* pointer = nullptr;
    // When buffer is nonzero, pointer holds a byte offset into that buffer's shadow copy, not an
    // address; viewOf and collectIndices read it that way.
    GLuint buffer = 0;
};

// All of the extension's state sits in one process-wide object. It is shared by the OES entry
// points, the wraps and the test controls.
struct PaletteState {
    // Sixteen column-major floats per palette slot, filled by glLoadPaletteFromModelViewMatrixOES
    // into the slot that current names.
    float matrices[qzk_palette::kPaletteSize][16];
    GLuint current = 0;
    bool enabled = false;
    bool weightArray = false;
    bool indexArray = false;
    ArraySource weights;
    ArraySource matrixIndices;
    // Bytes of each buffer by GL name, kept by the upload wraps so that skinning and index reading
    // can see buffer contents.
    std::unordered_map<GLuint, std::vector<uint8_t>> shadows;
    bool recording = false;
    std::vector<std::string> calls;
    // Counts every draw that goes through the two draw wraps, whether skinned or passed through.
    uint64_t draws = 0;
    bool logging = false;
    std::vector<Platform::GLObserve::DrawCall> drawLog;

    PaletteState() {
        // e % 5 == 0 selects elements 0, 5, 10 and 15, the diagonal of a 4x4 matrix, so each slot
        // starts as the identity.
        for (auto& m : matrices)
            for (int e = 0; e < 16; ++e) m[e] = (e % 5 == 0) ? 1.0f : 0.0f;
    }
};

// A function-local static, built on the first call, so every wrap reaches the same state whenever
// it first runs.
PaletteState& stateInMatrixPalette() {
    static PaletteState s;
    return s;
}

void recordInMatrixPalette(const std::string& call) {
    if (stateInMatrixPalette().recording) stateInMatrixPalette().calls.push_back(call);
}

// The palette switch and the two OES client arrays are answered here, and every other cap or array
// goes to real GL.
bool ownsCap(GLenum cap) { return cap == GL_MATRIX_PALETTE_OES; }
bool ownsArray(GLenum array) { return array == GL_MATRIX_INDEX_ARRAY_OES || array == GL_WEIGHT_ARRAY_OES; }

// Asks real GL which buffer name is bound for the given binding query; 0 means none.
GLint boundBuffer(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return name;
}

// 0 marks a component type the skinning cannot read, and viewOf refuses such an array.
size_t typeSize(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_FIXED:
    case GL_FLOAT: return 4;
    default: return 0;
    }
}

double readComponent(const uint8_t* p, GLenum type) {
    switch (type) {
    case GL_BYTE: return double(int8_t(*p));
    case GL_UNSIGNED_BYTE: return double(*p);
    case GL_SHORT: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case GL_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    // GL_FIXED is 16.16 fixed point: 98304 / 65536 gives 1.5.
    case GL_FIXED: { int32_t v; std::memcpy(&v, p, 4); return double(v) / 65536.0; }
    case GL_FLOAT: { float v; std::memcpy(&v, p, 4); return v; }
    default: return 0.0;
    }
}

// The bytes of an array from its first vertex up to vertex `last`, or null
// when they lie outside the shadow copy of its buffer.
struct ArrayView {
    const uint8_t* base = nullptr;
    size_t stride = 0;
    size_t element = 0;
    GLenum type = 0;
    GLint size = 0;
};

// Stride 0 means tightly packed: GL_FLOAT with size 3 gives 12 bytes per vertex. For a client
// array only a null pointer is refused. A buffer array must hold every byte up to the last
// vertex's final component: offset 8, last 9, stride 12 and size 3 need 8 + 108 + 12 = 128 bytes
// of shadow.
bool viewOf(const ArraySource& a, uint32_t last, ArrayView& view) {
    view.element = typeSize(a.type);
    if (view.element == 0 || a.size < 1 || a.size > 4) return false;
    view.type = a.type;
    view.size = a.size;
    view.stride = a.stride != 0 ? size_t(a.stride) : view.element * size_t(a.size);
    if (a.buffer == 0) {
        view.base = static_cast<const uint8_t*>(a.pointer);
        return view.base != nullptr;
    }
    auto it = stateInMatrixPalette().shadows.find(a.buffer);
    if (it == stateInMatrixPalette().shadows.end()) return false;
    const size_t offset = reinterpret_cast<uintptr_t>(a.pointer);
    const size_t needed = offset + size_t(last) * view.stride + view.element * size_t(a.size);
    if (needed > it->second.size()) return false;
    view.base = it->second.data() + offset;
    return true;
}

// Reads back the array state the application set with glVertexPointer or glNormalPointer,
// including the buffer bound for it. A sizeQuery of 0 is passed for normals, which have no size
// query.
ArraySource currentArray(GLenum bufferBinding, GLenum sizeQuery, GLenum typeQuery, GLenum strideQuery,
                         GLenum pointerQuery) {
    ArraySource a;
    a.buffer = GLuint(boundBuffer(bufferBinding));
    GLint v = 0;
    if (sizeQuery != 0) {
        glGetIntegerv(sizeQuery, &v);
        a.size = v;
    } else {
        // Normals always have three components.
        a.size = 3;
    }
    glGetIntegerv(typeQuery, &v);
    a.type = GLenum(v);
    glGetIntegerv(strideQuery, &v);
    a.stride = v;
    void* p = nullptr;
    glGetPointerv(pointerQuery, &p);
    a.pointer = p;
    return a;
}

// The vertex numbers a draw uses, with the highest.
bool collectIndices(GLsizei count, GLenum type, const void* indices, std::vector<uint32_t>& out) {
    // Only unsigned byte and unsigned short indices are read; any other type makes the draw wrap
    // return without drawing.
    const size_t element = type == GL_UNSIGNED_BYTE ? 1 : type == GL_UNSIGNED_SHORT ? 2 : 0;
    if (element == 0 || count < 0) return false;
    const uint8_t* base = static_cast<const uint8_t*>(indices);
    // With an element buffer bound, indices is a byte offset into its shadow: offset 4 with 6
    // short indices needs 16 bytes.
    const GLint elementBuffer = boundBuffer(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    if (elementBuffer != 0) {
        auto it = stateInMatrixPalette().shadows.find(GLuint(elementBuffer));
        const size_t offset = reinterpret_cast<uintptr_t>(indices);
        if (it == stateInMatrixPalette().shadows.end() || offset + size_t(count) * element > it->second.size())
            return false;
        base = it->second.data() + offset;
    } else if (base == nullptr && count != 0) {
        return false;
    }
    out.resize(size_t(count));
    for (GLsizei i = 0; i < count; ++i) {
        if (element == 1) {
            out[i] = base[i];
        } else {
            uint16_t v;
            std::memcpy(&v, base + 2 * size_t(i), 2);
            out[i] = v;
        }
    }
    return true;
}

// Skinned positions (x, y, z, w) and normals of the used vertices, in eye space.
struct Skinned {
    std::vector<float> positions;
    std::vector<float> normals;
};

bool skin(const std::vector<uint32_t>& used, uint32_t last, bool withNormals, Skinned& out) {
    PaletteState& s = stateInMatrixPalette();
    const ArraySource vertexSource = currentArray(GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_SIZE,
                                                  GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_POINTER);
    ArrayView vertices, weights, indices, normals;
    // Matrix indices must be unsigned bytes, because the loop below reads them as single bytes at
    // pi[u].
    if (!viewOf(vertexSource, last, vertices) || !viewOf(s.weights, last, weights) ||
        !viewOf(s.matrixIndices, last, indices) || indices.type != GL_UNSIGNED_BYTE)
        return false;
    if (withNormals) {
        const ArraySource normalSource = currentArray(GL_NORMAL_ARRAY_BUFFER_BINDING, 0, GL_NORMAL_ARRAY_TYPE,
                                                      GL_NORMAL_ARRAY_STRIDE, GL_NORMAL_ARRAY_POINTER);
        if (!viewOf(normalSource, last, normals)) return false;
    }
    // Sized by the highest vertex number so a vertex number indexes the output directly; vertices
    // the draw does not use stay zero. For used {2, 7} this gives 8 vertices and 32 floats.
    out.positions.assign(size_t(last + 1) * 4, 0.0f);
    if (withNormals) out.normals.assign(size_t(last + 1) * 3, 0.0f);
    // Only as many units as both arrays supply take part: 3 weights with 4 indices per vertex
    // gives 3.
    const int units = weights.size < indices.size ? weights.size : indices.size;
    for (uint32_t v : used) {
        // w starts at 1 and z at 0, so a two-component vertex (x, y) is skinned as (x, y, 0, 1).
        double p[4] = {0.0, 0.0, 0.0, 1.0};
        const uint8_t* pv = vertices.base + size_t(v) * vertices.stride;
        for (int c = 0; c < vertices.size; ++c) p[c] = readComponent(pv + c * vertices.element, vertices.type);
        double n[3] = {0.0, 0.0, 0.0};
        if (withNormals) {
            const uint8_t* pn = normals.base + size_t(v) * normals.stride;
            for (int c = 0; c < 3; ++c) n[c] = readComponent(pn + c * normals.element, normals.type);
        }
        // Sums start at zero, so a vertex whose weights are all zero, or whose bones all lie past
        // the palette, lands at (0, 0, 0, 0).
        double q[4] = {0.0, 0.0, 0.0, 0.0}, m[3] = {0.0, 0.0, 0.0};
        const uint8_t* pw = weights.base + size_t(v) * weights.stride;
        const uint8_t* pi = indices.base + size_t(v) * indices.stride;
        for (int u = 0; u < units; ++u) {
            const double w = readComponent(pw + u * weights.element, weights.type);
            const unsigned bone = pi[u];
            // A matrix index past the palette adds nothing.
            if (w == 0.0 || bone >= unsigned(qzk_palette::kPaletteSize)) continue;
            const float* M = s.matrices[bone];
            // Row r of a column-major matrix is M[r], M[4+r], M[8+r], M[12+r]. Weights 0.25 and
            // 0.75 on two identity matrices give p back.
            for (int r = 0; r < 4; ++r)
                q[r] += w * (M[r] * p[0] + M[4 + r] * p[1] + M[8 + r] * p[2] + M[12 + r] * p[3]);
            // Normals use only the upper 3x3, with no translation, and are summed by weight as
            // they are.
            for (int r = 0; r < 3 && withNormals; ++r) m[r] += w * (M[r] * n[0] + M[4 + r] * n[1] + M[8 + r] * n[2]);
        }
        for (int r = 0; r < 4; ++r) out.positions[size_t(v) * 4 + r] = float(q[r]);
        for (int r = 0; r < 3 && withNormals; ++r) out.normals[size_t(v) * 3 + r] = float(m[r]);
    }
    return true;
}

// Points the vertex (and normal) arrays at the skinned data, draws with an
// identity model-view matrix, and puts every changed state back.
template <class Draw>
void drawSkinned(const Skinned& skinned, bool withNormals, Draw draw) {
    // Saves the vertex and normal array settings, the array buffer binding and the matrix mode, so
    // everything changed below can be put back.
    const ArraySource vertexSource = currentArray(GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_SIZE,
                                                  GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_POINTER);
    ArraySource normalSource;
    if (withNormals)
        normalSource = currentArray(GL_NORMAL_ARRAY_BUFFER_BINDING, 0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE,
                                    GL_NORMAL_ARRAY_POINTER);
    const GLint arrayBuffer = boundBuffer(GL_ARRAY_BUFFER_BINDING);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The palette matrices come from the model-view matrix, so skinned positions are already in
    // eye space. Leaving the model-view matrix in place would transform them a second time.
    glLoadIdentity();
    // With no array buffer bound, the pointers below are client addresses into skinned, which
    // stays alive until draw returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(4, GL_FLOAT, 0, skinned.positions.data());
    if (withNormals) glNormalPointer(GL_FLOAT, 0, skinned.normals.data());
    draw();
    // glVertexPointer records the buffer bound at the call, so each array's own buffer is bound
    // before its pointer is restored, and the original binding is restored last.
    glBindBuffer(GL_ARRAY_BUFFER, vertexSource.buffer);
    glVertexPointer(vertexSource.size, vertexSource.type, vertexSource.stride, vertexSource.pointer);
    if (withNormals) {
        glBindBuffer(GL_ARRAY_BUFFER, normalSource.buffer);
        glNormalPointer(normalSource.type, normalSource.stride, normalSource.pointer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    // The pop happens in model-view mode, which is still current, before the saved matrix mode
    // returns.
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode));
}

// Skinning happens only with the palette on, both OES arrays enabled and the vertex array enabled;
// otherwise the draw passes through unchanged.
bool paletteDraw() {
    const PaletteState& s = stateInMatrixPalette();
    return s.enabled && s.weightArray && s.indexArray && __real_glIsEnabled(GL_VERTEX_ARRAY);
}

bool normalsOn() { return __real_glIsEnabled(GL_NORMAL_ARRAY) == GL_TRUE; }

// For example, GL_FLOAT becomes "0x1406".
std::string hex(GLenum v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(v));
    return text;
}

}  // namespace

namespace qzk_palette {

// Indexes the array directly, so k must lie in 0 to 63.
const float* paletteMatrix(int k) { return stateInMatrixPalette().matrices[k]; }
void setCallRecording(bool on) { stateInMatrixPalette().recording = on; }
const std::vector<std::string>& recordedCalls() { return stateInMatrixPalette().calls; }
void clearRecordedCalls() { stateInMatrixPalette().calls.clear(); }

// Everything back to a new state's value but what tests observe (the call
// log and the draw count and log), which is carried over: a member added to
// the extension's state is reset without being listed here.
void resetState() {
    // fresh is built by the constructor, with identity matrices and everything off. Only the
    // observed members are moved into it before it replaces the whole state.
    PaletteState& s = stateInMatrixPalette();
    PaletteState fresh;
    fresh.recording = s.recording;
    fresh.calls = std::move(s.calls);
    fresh.draws = s.draws;
    fresh.logging = s.logging;
    fresh.drawLog = std::move(s.drawLog);
    s = std::move(fresh);
}

}  // namespace qzk_palette

namespace {
// Every draw is counted. The mode, count and bound 2D texture are logged only while logging is on.
void observeDraw(GLenum mode, GLsizei count) {
    PaletteState& s = stateInMatrixPalette();
    ++s.draws;
    if (!s.logging) return;
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    s.drawLog.push_back({unsigned(mode), int(count), unsigned(texture)});
}
}  // namespace

namespace Platform {
namespace GLObserve {
// Returns a copy of the shadow, or an empty vector when the buffer has none.
std::vector<uint8_t> bufferBytes(unsigned name) {
    auto it = stateInMatrixPalette().shadows.find(GLuint(name));
    return it == stateInMatrixPalette().shadows.end() ? std::vector<uint8_t>() : it->second;
}
uint64_t drawCount() { return stateInMatrixPalette().draws; }
// Turning logging on starts a new log; turning it off keeps the entries gathered so far.
void logDraws(bool on) {
    stateInMatrixPalette().logging = on;
    if (on) stateInMatrixPalette().drawLog.clear();
}
const std::vector<DrawCall>& drawLog() { return stateInMatrixPalette().drawLog; }
}  // namespace GLObserve
}  // namespace Platform

extern "C" {

// Each call is recorded, but an index past the palette leaves the current slot unchanged.
GL_API void GL_APIENTRY glCurrentPaletteMatrixOES(GLuint index) {
    recordInMatrixPalette("glCurrentPaletteMatrixOES(" + std::to_string(index) + ")");
    if (index < GLuint(qzk_palette::kPaletteSize)) stateInMatrixPalette().current = index;
}

GL_API void GL_APIENTRY glLoadPaletteFromModelViewMatrixOES(void) {
    recordInMatrixPalette("glLoadPaletteFromModelViewMatrixOES()");
    // Copies the real model-view matrix, column-major, into the current slot.
    glGetFloatv(GL_MODELVIEW_MATRIX, stateInMatrixPalette().matrices[stateInMatrixPalette().current]);
}

GL_API void GL_APIENTRY glMatrixIndexPointerOES(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    recordInMatrixPalette("glMatrixIndexPointerOES(" + std::to_string(size) + ", " + hex(type) + ", " +
                          std::to_string(stride) + ", " + std::to_string(reinterpret_cast<uintptr_t>(pointer)) + ")");
    // The array buffer bound now is captured with the pointer, as GL does for its own arrays, so a
    // later rebind does not change where the indices are read from.
    stateInMatrixPalette().matrixIndices =
        ArraySource{size, type, stride, pointer, GLuint(boundBuffer(GL_ARRAY_BUFFER_BINDING))};
}

GL_API void GL_APIENTRY glWeightPointerOES(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    recordInMatrixPalette("glWeightPointerOES(" + std::to_string(size) + ", " + hex(type) + ", " +
                          std::to_string(stride) + ", " + std::to_string(reinterpret_cast<uintptr_t>(pointer)) + ")");
    stateInMatrixPalette().weights =
        ArraySource{size, type, stride, pointer, GLuint(boundBuffer(GL_ARRAY_BUFFER_BINDING))};
}

void __wrap_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    // The real upload runs first. The buffer size that GL then reports shows whether the upload
    // took effect.
    __real_glBufferData(target, size, data, usage);
    // Any target but the element array is looked up through the array buffer binding.
    const GLint name = boundBuffer(target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING
                                                                     : GL_ARRAY_BUFFER_BINDING);
    GLint stored = -1;
    if (name != 0) glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    // A refused upload (GL keeps its error for the caller) leaves no shadow.
    if (name == 0 || size < 0 || stored != GLint(size)) return;
    std::vector<uint8_t>& shadow = stateInMatrixPalette().shadows[GLuint(name)];
    // A null data pointer leaves a zero-filled shadow of the full size, which glBufferSubData can
    // later fill.
    shadow.assign(size_t(size), 0);
    if (data != nullptr && size != 0) std::memcpy(shadow.data(), data, size_t(size));
}

void __wrap_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    __real_glBufferSubData(target, offset, size, data);
    const GLint name = boundBuffer(target == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING
                                                                     : GL_ARRAY_BUFFER_BINDING);
    auto it = stateInMatrixPalette().shadows.find(GLuint(name));
    // A range that does not lie wholly inside the shadow leaves the shadow as it was.
    if (it == stateInMatrixPalette().shadows.end() || offset < 0 || size < 0 || data == nullptr ||
        size_t(offset) + size_t(size) > it->second.size())
        return;
    std::memcpy(it->second.data() + offset, data, size_t(size));
}

void __wrap_glDeleteBuffers(GLsizei n, const GLuint* buffers) {
    // Shadows go with their buffers; erasing a name that has no shadow does nothing.
    for (GLsizei i = 0; i < n && buffers != nullptr; ++i) stateInMatrixPalette().shadows.erase(buffers[i]);
    __real_glDeleteBuffers(n, buffers);
}

void __wrap_glEnable(GLenum cap) {
    // Returning the void call passes every other cap straight to GL.
    if (!ownsCap(cap)) return __real_glEnable(cap);
    recordInMatrixPalette("glEnable(GL_MATRIX_PALETTE_OES)");
    stateInMatrixPalette().enabled = true;
}

void __wrap_glDisable(GLenum cap) {
    if (!ownsCap(cap)) return __real_glDisable(cap);
    recordInMatrixPalette("glDisable(GL_MATRIX_PALETTE_OES)");
    stateInMatrixPalette().enabled = false;
}

GLboolean __wrap_glIsEnabled(GLenum cap) {
    // The OES caps are answered from this state, since real GL never sees them enabled.
    if (ownsCap(cap)) return stateInMatrixPalette().enabled ? GL_TRUE : GL_FALSE;
    if (cap == GL_MATRIX_INDEX_ARRAY_OES) return stateInMatrixPalette().indexArray ? GL_TRUE : GL_FALSE;
    if (cap == GL_WEIGHT_ARRAY_OES) return stateInMatrixPalette().weightArray ? GL_TRUE : GL_FALSE;
    return __real_glIsEnabled(cap);
}

void __wrap_glEnableClientState(GLenum array) {
    if (!ownsArray(array)) return __real_glEnableClientState(array);
    // Only the two OES arrays reach this point, so anything that is not the index array is the
    // weight array.
    const bool index = array == GL_MATRIX_INDEX_ARRAY_OES;
    recordInMatrixPalette(index ? "glEnableClientState(GL_MATRIX_INDEX_ARRAY_OES)"
                                : "glEnableClientState(GL_WEIGHT_ARRAY_OES)");
    (index ? stateInMatrixPalette().indexArray : stateInMatrixPalette().weightArray) = true;
}

void __wrap_glDisableClientState(GLenum array) {
    if (!ownsArray(array)) return __real_glDisableClientState(array);
    const bool index = array == GL_MATRIX_INDEX_ARRAY_OES;
    recordInMatrixPalette(index ? "glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES)"
                                : "glDisableClientState(GL_WEIGHT_ARRAY_OES)");
    (index ? stateInMatrixPalette().indexArray : stateInMatrixPalette().weightArray) = false;
}

void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    observeDraw(mode, count);
    // Draws outside the palette go straight to GL after being counted.
    if (!paletteDraw()) return __real_glDrawElements(mode, count, type, indices);
    recordInMatrixPalette("glDrawElements(" + std::to_string(count) + ")");
    std::vector<uint32_t> used;
    // If the indices cannot be read, or there are none, nothing is drawn at all.
    if (!collectIndices(count, type, indices, used) || used.empty()) return;
    uint32_t last = 0;
    // The highest vertex number sets how far each array is checked and how large the skinned
    // arrays are.
    for (uint32_t v : used) last = v > last ? v : last;
    const bool withNormals = normalsOn();
    Skinned skinned;
    if (!skin(used, last, withNormals, skinned)) return;
    // The real draw keeps the original mode, count and indices, but the vertex and normal pointers
    // now lead to the skinned copies. The lambda's references stay valid because it runs inside
    // drawSkinned.
    drawSkinned(skinned, withNormals, [&] { __real_glDrawElements(mode, count, type, indices); });
}

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    observeDraw(mode, count);
    if (!paletteDraw()) return __real_glDrawArrays(mode, first, count);
    recordInMatrixPalette("glDrawArrays(" + std::to_string(count) + ")");
    // A negative first or a count of zero or less draws nothing.
    if (first < 0 || count <= 0) return;
    std::vector<uint32_t> used(static_cast<size_t>(count));
    // first 10 with count 3 uses vertices 10, 11 and 12, so the skinned arrays hold 13 vertices,
    // with 0 to 9 left at zero.
    for (GLsizei i = 0; i < count; ++i) used[i] = uint32_t(first) + uint32_t(i);
    const bool withNormals = normalsOn();
    Skinned skinned;
    if (!skin(used, used.back(), withNormals, skinned)) return;
    drawSkinned(skinned, withNormals, [&] { __real_glDrawArrays(mode, first, count); });
}

}  // extern "C"
