// The registered texture manager and the "sfx" lookup of particle textures.
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"

#include <cctype>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/TextureManager.h"

namespace Ogre {

namespace {

::TextureManager* gParticleTextureManager = nullptr;

// Base names are held in a 256-byte buffer with its terminating zero.
constexpr size_t kMaxBaseName = 255;

}  // namespace

// Only stores the pointer. After a null is registered, lookUpParticleTexture returns null instead
// of using a withdrawn manager.
void setParticleTextureManager(::TextureManager* manager) { gParticleTextureManager = manager; }

::TextureManager* getParticleTextureManager() { return gParticleTextureManager; }

// Keeps everything after the last '/' (the whole name when there is none) and lower-cases it byte
// by byte; "Effects/Smoke_A" gives "smoke_a".
String particleTextureBaseName(const String& materialName) {
    const size_t slash = materialName.find_last_of('/');
    String base = slash == String::npos ? materialName : materialName.substr(slash + 1);
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base;
}

::NTTexture* lookUpParticleTexture(const String& materialName) {
    const String base = particleTextureBaseName(materialName);
    // The length is checked before the manager and the resource tree, so an overlong name is
    // traced even when nothing is registered.
    if (base.size() > kMaxBaseName) {
        TRACE("Particle texture name of %zu characters is too long, nothing looked up: %.64s...\n", base.size(),
              base.c_str());
        return nullptr;
    }
    if (gParticleTextureManager == nullptr || SResources::sResource == nullptr) return nullptr;
    const SResource* root = SResources::sResource->getRoot();
    // Each missing link in the chain (resource singleton, root, "sfx" member) ends the lookup with
    // null.
    const SResource* sfx = root != nullptr ? root->getResource(MemberName("sfx")) : nullptr;
    if (sfx == nullptr) return nullptr;
    // The file id is handed to the registered manager as found, with no further arguments.
    const FileId file = sfx->getFileId(MemberName(base.c_str()));
    return gParticleTextureManager->createTexture(file, nullptr, 0);
}

}  // namespace Ogre
