// ScriptManager: the script registry of the object model. No script is ever
// registered in this game; its three tables exist and stay empty, and the
// type hooks only make sure the singleton has been created.
#pragma once
#include <map>
#include <string>

#include "General/Base/Singleton.h"

class ScriptManager {
public:
    // Made by the first user that makes sure it exists.
    static constexpr bool kMadeOnFirstUse = true;
    ScriptManager() = default;
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    bool empty() const { return mFunctions.empty() && mClasses.empty() && mObjects.empty(); }

private:
    std::map<std::string, void*> mFunctions;
    std::map<std::string, void*> mClasses;
    std::map<std::string, void*> mObjects;
};

// Creates the script manager if it does not exist yet.
inline void EnsureScriptManager() { Singleton<ScriptManager, Tag_Singleton_Auto>::instance(); }
