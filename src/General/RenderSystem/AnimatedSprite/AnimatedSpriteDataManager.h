// AnimatedSpriteDataManager: loads each sprite folder once, hands out an id
// for it and deletes it when its last user lets it go. At construction it
// also reads the sprite list, which numbers sprite names by their line.
#pragma once
#include <map>
#include <string>

#include "General/Base/Singleton.h"
#include "General/RenderSystem/AnimatedSprite/Manager.h"

struct waf_archive;

class AnimatedSpriteDataManager : public SimpleManager,
                                  public Singleton<AnimatedSpriteDataManager, Tag_Singleton_Manual> {
public:
    // Any user (a sprite binding its data) makes the manager when it is missing.
    static constexpr bool kRecreatedOnUse = true;
    static constexpr int kPathSize = 256;
    // The folder below which every sprite folder and the sprite list lie.
    static char sPath[kPathSize];

    AnimatedSpriteDataManager();
    ~AnimatedSpriteDataManager() override;

    // The id of the sprite folder of name with one more reference, loading
    // it from the file system or the archive on first use; 0 when it fails.
    int add(const std::string& name) override;
    int add(waf_archive* archive, const std::string& name);

    // Reads the sprite list at path; false when it cannot be opened.
    bool LoadSpriteName2ID(const char* path);
    const char* getSpriteNameByID(int number) const;
    int getSpriteIDByName(const std::string& name) const;

private:
    template <class Load>
    int addLoaded(const std::string& name, Load load);

    std::map<int, std::string> mNumberToName;
    std::map<std::string, int> mNameToNumber;
};
