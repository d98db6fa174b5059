// The commands that set and get each shared emitter parameter through its
// text form (reals in seconds, degrees or units, vectors, colours, names).
#pragma once
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"

namespace Ogre {
namespace EmitterCommands {

// Every command class below has the same shape: it has no fields of its own, and ParticleEmitter
// holds one static instance of each. One instance therefore serves all emitters, and the target
// passed to each call is what picks the emitter.
class CmdAngle : public ParamCommand {
public:
    // Returns the parameter's text for the emitter that target points to; it must not change the
    // emitter.
    String doGet(const void* target) const override;
    // Parses val and passes it to the emitter's setter, so any checks happen in that setter.
    void doSet(void* target, const String& val) override;
};

class CmdColour : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdColourRangeStart : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdColourRangeEnd : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdDirection : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdEmissionRate : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdPosition : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

// This command and CmdTTL, CmdDuration and CmdRepeatDelay write both bounds of a range but read
// back only the minimum.
class CmdVelocity : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

// Min and max commands each touch only one bound; set the pair in the order that the matching
// setters expect.
class CmdMinVelocity : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMaxVelocity : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdTTL : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMinTTL : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMaxTTL : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

// Duration and repeat delay control the on/off cycle that genConstantEmissionCount counts down.
class CmdDuration : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMinDuration : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMaxDuration : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdRepeatDelay : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMinRepeatDelay : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdMaxRepeatDelay : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

// Name and emitted-emitter values are plain strings that are stored as given.
class CmdName : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

class CmdEmittedEmitter : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};

}  // namespace EmitterCommands
}  // namespace Ogre
