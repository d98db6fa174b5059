// Where particle textures come from. The race scene registers its texture
// manager here while a race exists and withdraws it when the race goes, so
// that the particle effects never reach into the scene itself. A material
// name selects the engine file named by its lower-cased base name among the
// "sfx" members of the engine resource tree.
#pragma once
#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

class TextureManager;
struct NTTexture;

namespace Ogre {

// Null withdraws the manager.
void setParticleTextureManager(::TextureManager* manager);
::TextureManager* getParticleTextureManager();

// The part after the last "/", lower-cased.
String particleTextureBaseName(const String& materialName);

// The registered manager's texture for the material's base name; null when
// no manager is registered, the resource tree has no "sfx" member or it holds
// no file of that name, and (with a trace) when the base name has 256
// characters or more.
::NTTexture* lookUpParticleTexture(const String& materialName);

}  // namespace Ogre
