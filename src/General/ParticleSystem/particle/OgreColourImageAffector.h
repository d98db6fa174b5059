// Holds the name of an image that particle colours would be taken from; it
// never loads the image and leaves particles unchanged. No factory makes it.
#pragma once
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

namespace Ogre {

class ColourImageAffector : public ParticleAffector {
public:
    // Its reading is always "".
    class CmdImageAdjust : public ParamCommand {
    public:
        String doGet(const void* target) const override;
        void doSet(void* target, const String& val) override;
    };

    explicit ColourImageAffector(ParticleSystem* psys);
    void _initParticle(Particle*) override {}
    void _affectParticles(ParticleSystem*, fx32) override {}

    void setImageAdjust(String name);
    String getImageAdjust() const { return mColourImageName; }
    bool isImageLoaded() const { return mColourImageLoaded; }

protected:
    void _loadImage() {}

    bool mColourImageLoaded = false;
    String mColourImageName;

    static CmdImageAdjust msImageCmd;
};

}  // namespace Ogre
