// The start of a 3D scene's frame shared by the game's scenes and viewers:
// depth test and writes on, colour and depth cleared, the colour, normal and
// texture-coordinate arrays off (the GL state port's record told), 2D
// texturing off and the projection matrix current and set to identity, for
// the scene to set its own.
#pragma once

void BeginSceneFrame();
