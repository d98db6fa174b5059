// Parameter dictionaries of the particle classes.
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"

namespace Ogre {

// There is one dictionary per class name. A std::map keeps element addresses stable on insert, so
// an mDictionary pointer stays valid as other classes add theirs.
std::map<String, ParamDictionary> StringInterface::msDictionary;

void ParamDictionary::addParameter(const ParameterDef& def, ParamCommand* cmd) {
    mParameters.push_back(def);
    // A second command under the same name replaces the first in the map, while the definition
    // list keeps both entries.
    mCommands[def.name] = cmd;
}

ParamCommand* ParamDictionary::getParamCommand(const String& name) const {
    const auto it = mCommands.find(name);
    return it == mCommands.end() ? nullptr : it->second;
}

bool StringInterface::createParamDictionary(const String& className) {
    const auto it = msDictionary.find(className);
    // The name is recorded even when the dictionary already exists.
    mDictionaryName = className;
    if (it != msDictionary.end()) {
        mDictionary = &it->second;
        return false;
    }
    mDictionary = &msDictionary[className];
    return true;
}

const ParameterList& StringInterface::getParameters() const {
    static const ParameterList emptyList;
    return mDictionary ? mDictionary->getParameters() : emptyList;
}

bool StringInterface::setParameter(const String& name, const String& value) {
    ParamCommand* cmd = mDictionary ? mDictionary->getParamCommand(name) : nullptr;
    if (cmd == nullptr) return false;
    // The command gets this as void*. commandTarget casts it back through StringInterface*, so
    // that is the form every target must have.
    cmd->doSet(this, value);
    return true;
}

void StringInterface::setParameterList(const NameValuePairList& list) {
    for (const auto& [name, value] : list) setParameter(name, value);
}

String StringInterface::getParameter(const String& name) const {
    const ParamCommand* cmd = mDictionary ? mDictionary->getParamCommand(name) : nullptr;
    return cmd ? cmd->doGet(this) : String();
}

void StringInterface::copyParametersTo(StringInterface* dest) const {
    if (mDictionary == nullptr) return;
    // Each value passes through its text form. A real prints with six decimals: 1/4096 prints as
    // 0.000244 and reads back as 1. A name listed twice is copied twice.
    for (const ParameterDef& def : mDictionary->getParameters()) dest->setParameter(def.name, getParameter(def.name));
}

// Every mDictionary pointer held by an existing object dangles after this.
void StringInterface::cleanupDictionary() { msDictionary.clear(); }

}  // namespace Ogre
