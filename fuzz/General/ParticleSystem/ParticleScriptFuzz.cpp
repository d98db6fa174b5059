// Fuzzes the particle script reader: the input is read as a script into
// templates (with the billboard renderer); each template (the first few in
// name order) is copied into a particle system, which is updated over a few
// frames and handed to a recording renderer filed as "billboard".
#include <cstdint>
#include <string>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "RacingEngine/Common/SR_Random.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;

namespace {

constexpr fx32 kFrame = 137;  // 1/30 s
// Templates run per input: enough for every structure, few enough that full
// pools of the largest quota stay quick.
constexpr size_t kMostRuns = 8;

void run(ParticleSystemManager* manager, const String& name) {
    ParticleSystem* system = manager->createSystemImpl(name);
    if (system == nullptr) return;
    // Very short fixed steps would only make the run slow.
    if (system->getIterationInterval() > 0 && system->getIterationInterval() < 256) system->setIterationInterval(256);
    for (int frame = 0; frame < 3; ++frame) {
        system->_update(kFrame);
        system->render();
    }
    manager->destroySystemImpl(system);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Random::sSeed(1);
    ParticleSystemManager* manager = ParticleSystemManager::create();
    const String text(reinterpret_cast<const char*>(data), size);
    // The templates keep the billboard renderer, whose parameters the script
    // sets and the copies read; the copies draw on recording renderers.
    particle_test::readScript(manager, text);
    manager->addRendererFactory(new particle_test::RecordingRendererFactory("billboard"));
    std::vector<String> names;
    for (auto it = manager->getTemplateIterator(); it.hasMoreElements() && names.size() < kMostRuns; it.getNext())
        names.push_back(it.peekNextKey());
    for (const String& name : names) run(manager, name);
    ParticleSystemManager::destroy();
    return 0;
}
