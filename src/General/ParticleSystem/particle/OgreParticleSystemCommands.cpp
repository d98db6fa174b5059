// Text forms of a particle system's parameters. The real-valued ones read
// back as the raw fx32 integer ("409600 " for 100.0), unlike the emitters'.
#include "General/ParticleSystem/particle/OgreParticleSystemCommands.h"

#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"

namespace Ogre {
namespace ParticleSystemCommands {
namespace {

// Every command turns its untyped target into the system through these two helpers.
ParticleSystem* sys(void* target) { return commandTarget<ParticleSystem>(target); }
const ParticleSystem* sys(const void* target) { return commandTarget<ParticleSystem>(target); }
// The fx32 value is printed as its stored integer, with no scaling back to a real number.
String raw(fx32 value) { return StringConverter::toString(static_cast<int>(value)); }

}  // namespace

// The quota is capped at 65535, so the int cast cannot overflow.
String CmdQuota::doGet(const void* t) const {
    return StringConverter::toString(static_cast<int>(sys(t)->getParticleQuota()));
}
// The parsed value still passes capping and the raise-only rule, so a set can leave the quota
// unchanged, and a later get returns the old value.
void CmdQuota::doSet(void* t, const String& v) { sys(t)->setParticleQuota(StringConverter::parseUnsignedInt(v)); }

String CmdEmittedEmitterQuota::doGet(const void* t) const {
    return StringConverter::toString(static_cast<int>(sys(t)->getEmittedEmitterQuota()));
}
void CmdEmittedEmitterQuota::doSet(void* t, const String& v) {
    sys(t)->setEmittedEmitterQuota(StringConverter::parseUnsignedInt(v));
}

// Setting the material reaches the renderer only after it has been configured.
String CmdMaterial::doGet(const void* t) const { return sys(t)->getMaterialName(); }
void CmdMaterial::doSet(void* t, const String& v) { sys(t)->setMaterialName(v); }

String CmdWidth::doGet(const void* t) const { return raw(sys(t)->getDefaultWidth()); }
// The text is read with parseReal and passed to the fx32 setter, while doGet prints the raw
// integer.
void CmdWidth::doSet(void* t, const String& v) { sys(t)->setDefaultWidth(StringConverter::parseReal(v)); }

String CmdHeight::doGet(const void* t) const { return raw(sys(t)->getDefaultHeight()); }
void CmdHeight::doSet(void* t, const String& v) { sys(t)->setDefaultHeight(StringConverter::parseReal(v)); }

String CmdCull::doGet(const void* t) const { return StringConverter::toString(sys(t)->getCullIndividually()); }
void CmdCull::doSet(void* t, const String& v) { sys(t)->setCullIndividually(StringConverter::parseBool(v)); }

String CmdRenderer::doGet(const void* t) const { return sys(t)->getRendererName(); }
// Any set recreates the renderer and discards its parameters; "" removes it, and doGet then
// returns "".
void CmdRenderer::doSet(void* t, const String& v) { sys(t)->setRenderer(v); }

String CmdSorted::doGet(const void* t) const { return StringConverter::toString(sys(t)->getSortingEnabled()); }
void CmdSorted::doSet(void* t, const String& v) { sys(t)->setSortingEnabled(StringConverter::parseBool(v)); }

String CmdLocalSpace::doGet(const void* t) const {
    return StringConverter::toString(sys(t)->getKeepParticlesInLocalSpace());
}
// The flag is also forwarded to the current renderer, if there is one.
void CmdLocalSpace::doSet(void* t, const String& v) {
    sys(t)->setKeepParticlesInLocalSpace(StringConverter::parseBool(v));
}

String CmdIterationInterval::doGet(const void* t) const { return raw(sys(t)->getIterationInterval()); }
// Any set, even "0", marks the interval as explicitly chosen.
void CmdIterationInterval::doSet(void* t, const String& v) {
    sys(t)->setIterationInterval(StringConverter::parseReal(v));
}

String CmdNonvisibleTimeout::doGet(const void* t) const { return raw(sys(t)->getNonVisibleUpdateTimeout()); }
// As with the interval, any value given here marks the timeout as explicitly set.
void CmdNonvisibleTimeout::doSet(void* t, const String& v) {
    sys(t)->setNonVisibleUpdateTimeout(StringConverter::parseReal(v));
}

}  // namespace ParticleSystemCommands
}  // namespace Ogre
