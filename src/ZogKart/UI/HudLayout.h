// The heads-up displays' layout: a child node of the resource tree's "hud"
// node (the shared resources, the reel, each mode's positions).
#pragma once

class SResource;

// Null without a tree, a "hud" node or that child.
const SResource* HudLayoutNode(const char* name);
