// The device's OES_matrix_palette, supplied here because Mesa's OpenGL ES 1.1
// lacks it. The four OES entry points are defined by the stand-in; the GL
// calls that the extension changes are wrapped at link time
// (-Wl,--wrap=..., see Platform/CMakeLists.txt): buffer uploads keep shadow
// copies (GL ES 1.1 cannot read buffers back), the palette switch and the
// two OES arrays are kept here, and a draw with the palette on is skinned on
// the CPU (each used vertex by its weighted palette matrices) and drawn with
// an identity model-view matrix, every changed GL state put back after.
// Every other call passes through unchanged.
#pragma once
#include <string>
#include <vector>

namespace qzk_palette {

inline constexpr int kPaletteSize = 64;
// Most weights (and matrix indices) per vertex.
inline constexpr int kMaxVertexUnits = 4;

// Palette matrix k as loaded (column-major floats, GL order); k below 64.
const float* paletteMatrix(int k);

// A log of the extension's calls (names with their arguments, e.g.
// "glCurrentPaletteMatrixOES(2)"), kept while recording is on; for tests.
void setCallRecording(bool on);
const std::vector<std::string>& recordedCalls();
void clearRecordedCalls();

// The extension's state as a new context has it: every palette matrix the
// identity, matrix 0 current, the palette and its two arrays off and
// pointing at nothing, and no buffer shadows (a new context has no buffers).
// The call log and the draw observation stay as they are.
void resetState();

}  // namespace qzk_palette
