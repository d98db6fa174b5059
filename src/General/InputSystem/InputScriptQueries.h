// Script-style input queries on the input manager singleton: the touch
// screen's contact edges, and buttons looked up by key name through
// InvKeyMapTable (indexed by the name's first byte). Nothing fills the table,
// so the key-name queries answer false unless a table entry is set.
#pragma once

// The frame the screen was touched down.
bool imIsJustTouched();
// The screen is held down this frame and the frame before.
bool imIsTouched();
// The buttons held, went down or went up this frame share a bit with the
// name's table entry; a null or empty name uses entry 0.
bool imIsKeyPressed(const char* name);
bool imIsTriggered(const char* name);
bool imIsReleased(const char* name);
