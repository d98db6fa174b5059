// SfxFrames: the flip-book frames of the power-ups' effects, listed as file
// ids under the resource tree's "sfx" ("lightning", "lightninghit",
// "bubbleshield"), and the frame step they share.
#pragma once
#include <vector>

#include "General/Math/FxTypes.h"

class TextureManager;
struct NTTexture;

namespace SfxFrames {

// Appends a texture for every file id of "sfx"/name. No tree, node, array
// or manager: nothing. A file that does not load stops on "tex != __null".
void load(TextureManager* textures, const char* name, std::vector<NTTexture*>& frames);

// The next frame index of a flip-book of count frames: index + 1, back to 0
// at or past the end (always 0 without frames).
inline int next(int index, int count) { return index + 1 >= count ? 0 : index + 1; }

// The GL texture of frame index; 0 without frames.
unsigned glName(const std::vector<NTTexture*>& frames, int index);

}  // namespace SfxFrames
