// The colour-image affector's name and parameter.
#include "General/ParticleSystem/particle/OgreColourImageAffector.h"

#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"

namespace Ogre {

// The single command, shared by every instance and registered under the name "image".
ColourImageAffector::CmdImageAdjust ColourImageAffector::msImageCmd;

ColourImageAffector::ColourImageAffector(ParticleSystem* psys) : ParticleAffector(psys) {
    mType = "ColourImage";
    if (!createParamDictionary("ColourImageAffector")) return;
    getParamDictionary()->addParameter(ParameterDef("image", "image where the colours come from", PT_STRING),
                                       &msImageCmd);
}

// Any new name, even the same one, clears the loaded flag, so isImageLoaded is false after each
// set.
void ColourImageAffector::setImageAdjust(String name) {
    mColourImageName = std::move(name);
    mColourImageLoaded = false;
}

// Always reads as an empty string, not the stored name, so a copy made through the dictionary does
// not carry the image name.
String ColourImageAffector::CmdImageAdjust::doGet(const void*) const { return ""; }

void ColourImageAffector::CmdImageAdjust::doSet(void* target, const String& val) {
    commandTarget<ColourImageAffector>(target)->setImageAdjust(val);
}

}  // namespace Ogre
