// Fuzzes particle systems through their parameter texts: one system with an
// emitter of every shape and an affector of every type; each input line
// "<target> <name> <value>" sets a parameter on the system (target 's'),
// an emitter ('e' and a digit) or an affector ('a' and a digit); the
// system is then updated over a few frames, cleared and updated again.
#include <cstdint>
#include <string>

#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "RacingEngine/Common/SR_Random.h"

using namespace Ogre;

namespace {

const char* const kEmitters[] = {"Point", "Box", "Ellipsoid", "Cylinder", "Ring", "HollowEllipsoid"};
const char* const kAffectors[] = {"LinearForce", "DirectionRandomiser", "DeflectorPlane", "Rotator"};

StringInterface* target(ParticleSystem& sys, const String& word) {
    if (word == "s") return &sys;
    if (word.size() != 2 || word[1] < '0' || word[1] > '9') return nullptr;
    const uint16_t i = static_cast<uint16_t>(word[1] - '0');
    if (word[0] == 'e' && i < sys.getNumEmitters()) return sys.getEmitter(i);
    if (word[0] == 'a' && i < sys.getNumAffectors()) return sys.getAffector(i);
    return nullptr;
}

void apply(ParticleSystem& sys, const String& line) {
    const StringVector words = StringUtil::split(line, " \t", 2);
    if (words.size() < 2) return;
    StringInterface* t = target(sys, words[0]);
    if (t != nullptr) t->setParameter(words[1], words.size() > 2 ? words[2] : String());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Random::sSeed(data[0]);
    const fx32 dt = static_cast<fx32>(data[0]) * 32;
    ParticleSystemManager::create();
    {
        ParticleSystem sys;
        for (const char* type : kEmitters) sys.addEmitter(type);
        for (const char* type : kAffectors) sys.addAffector(type);
        const String text(reinterpret_cast<const char*>(data + 1), size - 1);
        for (const String& line : StringUtil::split(text, "\n")) apply(sys, line);
        // Very short fixed steps would only make the run slow.
        if (sys.getIterationInterval() > 0 && sys.getIterationInterval() < 256) sys.setIterationInterval(256);
        ParticleSystem copy;
        copy = sys;
        for (ParticleSystem* s : {&sys, &copy}) {
            for (int frame = 0; frame < 3; ++frame) s->_update(dt);
            s->clear();
            s->_update(dt);
            s->render();
        }
    }
    ParticleSystemManager::destroy();
    return 0;
}
