// The heads-up displays' layout: a child node of the resource tree's "hud"
// node (the shared resources, the reel, each mode's positions).
#pragma once

class SResource;
class TextureManager;
struct NTTexture;

// Null without a tree, a "hud" node or that child.
const SResource* HudLayoutNode(const char* name);

// The sheet of the picture node's "textures"[index] through the texture
// manager; one that is missing or did not load is traced with the display's
// name, the index and the file id.
NTTexture* HudLayoutSheet(TextureManager* tm, const SResource* pictures, int index, const char* display);
