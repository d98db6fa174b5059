// Start-up and shut-down of the render system's five singletons: texture
// manager, 2D batch renderer, sprite data manager, font manager and
// textured-particle renderer.
#pragma once

// Creates, in that order, each module that does not exist yet. Needs a
// current GL context.
void LoadAllRenderModule();
// Deletes every existing module, the texture manager last, so that the
// sprites and fonts give their textures back first.
void ReleaseAllRenderModule();
