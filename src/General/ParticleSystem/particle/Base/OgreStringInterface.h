// Named text parameters of the particle classes. Each class describes its
// parameters once, in a dictionary shared by all its instances and filed
// under the class's dictionary name; each parameter is bound to a static
// command that sets and gets it on an instance. Templates are copied into
// new objects parameter by parameter, through the text forms.
#pragma once
#include <map>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

namespace Ogre {

// What a parameter holds; descriptive only.
enum ParameterType {
    PT_BOOL = 0,
    PT_REAL = 1,
    PT_UNSIGNED_INT = 3,
    PT_STRING = 8,
    PT_VECTOR3 = 9,
    PT_COLOURVALUE = 13,
};

class ParameterDef {
public:
    ParameterDef(const String& newName, const String& newDescription, ParameterType newType)
        : name(newName), description(newDescription), paramType(newType) {}
    String name;
    String description;
    ParameterType paramType;
};

using ParameterList = std::vector<ParameterDef>;

// Sets and gets one parameter on an object of its class.
class ParamCommand {
public:
    virtual String doGet(const void* target) const = 0;
    virtual void doSet(void* target, const String& value) = 0;
    virtual ~ParamCommand() {}
};

class ParamDictionary {
public:
    // Appends the definition (again, if its name is there already) and binds
    // the name to the command.
    void addParameter(const ParameterDef& def, ParamCommand* cmd);
    ParameterList& getParameters() { return mParameters; }
    const ParameterList& getParameters() const { return mParameters; }
    // The command of a name; null when there is none.
    ParamCommand* getParamCommand(const String& name) const;

    ParameterList mParameters;
    std::map<String, ParamCommand*> mCommands;
};

class StringInterface {
public:
    StringInterface() = default;
    virtual ~StringInterface() {}

    // False when the object has no dictionary or the name no command; the
    // text itself is not judged.
    virtual bool setParameter(const String& name, const String& value);
    // Every pair, in the list's key order.
    virtual void setParameterList(const NameValuePairList& list);
    // "" when there is no such parameter.
    virtual String getParameter(const String& name) const;
    // Every parameter of this object's dictionary, in registration order,
    // offered to dest; names dest does not know are skipped.
    virtual void copyParametersTo(StringInterface* dest) const;

    const ParameterList& getParameters() const;
    ParamDictionary* getParamDictionary() { return mDictionary; }
    const String& getDictionaryName() const { return mDictionaryName; }

    // Forgets every dictionary; objects made earlier keep dangling pointers,
    // so this is for the very end of a program only.
    static void cleanupDictionary();

protected:
    // Joins the dictionary of that class name (false) or files a new, empty
    // one under it (true: the caller then registers the parameters).
    bool createParamDictionary(const String& className);

    String mDictionaryName;
    ParamDictionary* mDictionary = nullptr;

    static std::map<String, ParamDictionary> msDictionary;
};

}  // namespace Ogre
