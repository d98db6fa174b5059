// The textures a kind of track object shares: loaded by file id through the
// race's texture manager (a file id naming no file of the archive is traced
// with the kind's name and gives none), frame lists read as a file-id list
// or a plain file-id array, and given back to the manager that made them.
#pragma once
#include <vector>

#include "RacingEngine/Common/FileId.h"

class SResource;
class TextureManager;
struct NTTexture;

namespace TrackObjectTextures {

// The texture of file id, or null without a manager, for an invalid id or
// a file missing from the archive (traced as "<kind>: texture file N is not
// in the archive").
NTTexture* load(TextureManager* textures, FileId id, const char* kind);

// Every loadable texture of the member's file ids, in order, appended to
// frames; files that do not load are left out.
void loadFrames(TextureManager* textures, const SResource* config, const char* member, const char* kind,
                std::vector<NTTexture*>& frames);

// Gives the texture back to its manager and clears the pointer; nothing
// for a null texture or without a manager.
void release(TextureManager* textures, NTTexture*& texture);

// Releases every frame and empties the list.
void releaseFrames(TextureManager* textures, std::vector<NTTexture*>& frames);

}  // namespace TrackObjectTextures
