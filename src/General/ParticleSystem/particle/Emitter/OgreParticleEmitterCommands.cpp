// Text forms of the shared emitter parameters: each set goes through the
// emitter's virtual setter, each get through its getter, so a shape's
// override takes effect. Reals are printed as the value / 4096.
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterCommands.h"

#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"

namespace Ogre {
namespace EmitterCommands {
namespace {

// Turns the untyped target handed to a command into the emitter; doSet uses this overload and
// doGet uses the const one below, so a getter can never reach a setter.
ParticleEmitter* emitter(void* target) { return commandTarget<ParticleEmitter>(target); }
const ParticleEmitter* emitter(const void* target) { return commandTarget<ParticleEmitter>(target); }

// Parses a real parameter's text into the fx32 that every real setter takes.
fx32 real(const String& text) { return StringConverter::parseReal(text); }

}  // namespace

// Expands to the doGet and doSet pair of a command whose value is one fx32. Get prints the
// getter's result through realCommandText, and set parses the text and calls the setter. The
// accessors are virtual, so a shape that overrides one is reached through the base pointer. A new
// real parameter needs a line here, a class in the commands header and a static command in
// ParticleEmitter.
#define QZK_REAL_COMMAND(Cmd, getter, setter)                                                          \
    String Cmd::doGet(const void* target) const { return realCommandText(emitter(target)->getter()); } \
    void Cmd::doSet(void* target, const String& val) { emitter(target)->setter(real(val)); }

// Each min or max form sets only its own bound. No order between the bounds is checked here, so
// min 5 followed by max 2 is stored as given.
QZK_REAL_COMMAND(CmdAngle, getAngle, setAngle)
QZK_REAL_COMMAND(CmdEmissionRate, getEmissionRate, setEmissionRate)
QZK_REAL_COMMAND(CmdMinVelocity, getMinParticleVelocity, setMinParticleVelocity)
QZK_REAL_COMMAND(CmdMaxVelocity, getMaxParticleVelocity, setMaxParticleVelocity)
QZK_REAL_COMMAND(CmdMinTTL, getMinTimeToLive, setMinTimeToLive)
QZK_REAL_COMMAND(CmdMaxTTL, getMaxTimeToLive, setMaxTimeToLive)
QZK_REAL_COMMAND(CmdMinDuration, getMinDuration, setMinDuration)
QZK_REAL_COMMAND(CmdMaxDuration, getMaxDuration, setMaxDuration)
QZK_REAL_COMMAND(CmdMinRepeatDelay, getMinRepeatDelay, setMinRepeatDelay)
QZK_REAL_COMMAND(CmdMaxRepeatDelay, getMaxRepeatDelay, setMaxRepeatDelay)
#undef QZK_REAL_COMMAND

// The one-value forms set both bounds and read back the minimum.
String CmdVelocity::doGet(const void* target) const { return realCommandText(emitter(target)->getParticleVelocity()); }
// A range does not survive a text round trip: with speeds 2 to 5, get prints 2, and setting that
// text back gives the range 2 to 2.
void CmdVelocity::doSet(void* target, const String& val) { emitter(target)->setParticleVelocity(real(val)); }
String CmdTTL::doGet(const void* target) const { return realCommandText(emitter(target)->getTimeToLive()); }
void CmdTTL::doSet(void* target, const String& val) { emitter(target)->setTimeToLive(real(val)); }
// The one-value duration and repeat-delay setters forward to their two-value forms, so any work
// those forms do also runs here.
String CmdDuration::doGet(const void* target) const { return realCommandText(emitter(target)->getDuration()); }
void CmdDuration::doSet(void* target, const String& val) { emitter(target)->setDuration(real(val)); }
String CmdRepeatDelay::doGet(const void* target) const { return realCommandText(emitter(target)->getRepeatDelay()); }
void CmdRepeatDelay::doSet(void* target, const String& val) { emitter(target)->setRepeatDelay(real(val)); }

// Colour get prints only the range start, and set writes the same colour to both ends, so a set
// colour range reads back as its start.
String CmdColour::doGet(const void* target) const { return StringConverter::toString(emitter(target)->getColour()); }
void CmdColour::doSet(void* target, const String& val) {
    emitter(target)->setColour(StringConverter::parseColourValue(val));
}
String CmdColourRangeStart::doGet(const void* target) const {
    return StringConverter::toString(emitter(target)->getColourRangeStart());
}
void CmdColourRangeStart::doSet(void* target, const String& val) {
    emitter(target)->setColourRangeStart(StringConverter::parseColourValue(val));
}
String CmdColourRangeEnd::doGet(const void* target) const {
    return StringConverter::toString(emitter(target)->getColourRangeEnd());
}
void CmdColourRangeEnd::doSet(void* target, const String& val) {
    emitter(target)->setColourRangeEnd(StringConverter::parseColourValue(val));
}

// Set goes through setDirection, which normalises the vector and resets the up axis, so "0 2 0"
// reads back as a unit vector along y, not as the text given.
String CmdDirection::doGet(const void* target) const {
    return StringConverter::toString(emitter(target)->getDirection());
}
void CmdDirection::doSet(void* target, const String& val) {
    emitter(target)->setDirection(StringConverter::parseVector3(val));
}
// Position set and get use the virtual accessors, so a shape's override of setPosition runs on
// every text set.
String CmdPosition::doGet(const void* target) const {
    return StringConverter::toString(emitter(target)->getPosition());
}
void CmdPosition::doSet(void* target, const String& val) {
    emitter(target)->setPosition(StringConverter::parseVector3(val));
}

// Names pass through unchanged, with no parsing or checks.
String CmdName::doGet(const void* target) const { return emitter(target)->getName(); }
void CmdName::doSet(void* target, const String& val) { emitter(target)->setName(val); }
String CmdEmittedEmitter::doGet(const void* target) const { return emitter(target)->getEmittedEmitter(); }
void CmdEmittedEmitter::doSet(void* target, const String& val) { emitter(target)->setEmittedEmitter(val); }

}  // namespace EmitterCommands
}  // namespace Ogre
