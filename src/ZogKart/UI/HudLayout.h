// The heads-up displays' layout: a child node of the resource tree's "hud"
// node (the shared resources, the reel, each mode's positions).
#pragma once

class SResource;
class TextureManager;
struct NTTexture;

// Null without a tree, a "hud" node or that child.
const SResource* HudLayoutNode(const char* name);

// The largest pixel value of the layout, either way: no place on the screen
// or in a picture sheet lies further out, and fx32 sums of such values stay
// in range.
constexpr int kHudMaxPixel = 32767;
// The layout's int32 member name of node, a pixel place or size (0 without
// the node or member). A value beyond kHudMaxPixel either way reads as 0,
// traced with the file and the key: as fx32 it would overflow.
int HudLayoutPixel(const SResource* node, const char* name);

// The sheet of the picture node's "textures"[index] through the texture
// manager; one that is missing or did not load is traced with the display's
// name, the index and the file id.
NTTexture* HudLayoutSheet(TextureManager* tm, const SResource* pictures, int index, const char* display);
