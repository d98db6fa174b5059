// GameConfig: the game's one configuration tree, loaded from
// "Data/GameConfig.xml" by the first reader that asks for it.
#pragma once
#include "General/Base/Singleton.h"
#include "General/ConfigSystem/ConfigFile.h"
#include "General/Math/Math3DVector.h"

class GameConfig : public ConfigFile {
public:
    // The first reader that asks for the tree makes (and loads) it.
    static constexpr bool kMadeOnFirstUse = true;
    GameConfig();
    static GameConfig* instance() { return Singleton<GameConfig, Tag_Singleton_Auto>::instance(); }

    // Sets the current path to "InputControl.PC".
    void LoadInputConfig();
    // Any vector, matrix or string property whose block holds enough doubles,
    // each converted to Fixed rounding half away from zero; false with out
    // unchanged otherwise.
    bool getProperty_Vec2(const char* name, Math3D::vec2& out) const;
    bool getProperty_Vec3(const char* name, Math3D::vec3& out) const;
    bool getProperty_Vec4(const char* name, Math3D::vec4& out) const;

    // The double getters of the tree stay reachable beside the Fixed ones.
    using ConfigFile::getProperty_Vec2;
    using ConfigFile::getProperty_Vec3;
    using ConfigFile::getProperty_Vec4;
};

// The shared tree and current path of the whole program.
ConfigFile* GetGlobalConfig();
