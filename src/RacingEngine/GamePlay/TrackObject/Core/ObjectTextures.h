// ObjectTextures: the sprite textures of the track objects' shared
// resources: one picture by file id, the frame lists of their animations,
// and giving them back to the texture manager.
#pragma once
#include <vector>

class SResource;
class TextureManager;
struct NTTexture;

namespace ObjectTextures {

// The texture of file id from the archive; null without a manager or a
// valid id, and null with a trace naming what and the id when the archive
// holds no such file.
NTTexture* load(TextureManager* textures, int fileId, const char* what);
// The frames of member name of config, given as a file-id list or a plain
// file-id array, appended in order; files missing from the archive are
// traced and left out.
void loadFrames(TextureManager* textures, const SResource* config, const char* name, const char* what,
                std::vector<NTTexture*>& frames);
// Gives texture back to the manager (by its file id) and forgets it.
void release(TextureManager* textures, NTTexture*& texture);
// Gives every frame back and empties the list.
void releaseFrames(TextureManager* textures, std::vector<NTTexture*>& frames);

// The GL name of frames[index]; 0 for an index outside the list or a
// frame without a GL texture.
unsigned frameGlName(const std::vector<NTTexture*>& frames, int index);
// The GL name of texture, 0 for none.
unsigned glName(const NTTexture* texture);

}  // namespace ObjectTextures
