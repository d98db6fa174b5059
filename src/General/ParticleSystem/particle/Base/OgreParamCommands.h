// Generic parameter commands of the particle classes: a real, a vector or a
// flag read and written through a class's getter and setter. Reals are shown
// as value / 4096 with six decimals; vectors and flags in their usual forms.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"

namespace Ogre {

template <class T>
T* commandTarget(void* target) {
    return static_cast<T*>(static_cast<StringInterface*>(target));
}

template <class T>
const T* commandTarget(const void* target) {
    return static_cast<const T*>(static_cast<const StringInterface*>(target));
}

inline String realCommandText(fx32 value) { return StringConverter::toString(static_cast<float>(value) / 4096.0f); }

template <class T, auto Get, auto Set>
class RealCommand : public ParamCommand {
public:
    String doGet(const void* target) const override { return realCommandText((commandTarget<T>(target)->*Get)()); }
    void doSet(void* target, const String& val) override {
        (commandTarget<T>(target)->*Set)(StringConverter::parseReal(val));
    }
};

template <class T, auto Get, auto Set>
class VectorCommand : public ParamCommand {
public:
    String doGet(const void* target) const override {
        return StringConverter::toString((commandTarget<T>(target)->*Get)());
    }
    void doSet(void* target, const String& val) override {
        (commandTarget<T>(target)->*Set)(StringConverter::parseVector3(val));
    }
};

template <class T, auto Get, auto Set>
class BoolCommand : public ParamCommand {
public:
    String doGet(const void* target) const override {
        return StringConverter::toString(static_cast<bool>((commandTarget<T>(target)->*Get)()));
    }
    void doSet(void* target, const String& val) override {
        (commandTarget<T>(target)->*Set)(StringConverter::parseBool(val));
    }
};

}  // namespace Ogre
