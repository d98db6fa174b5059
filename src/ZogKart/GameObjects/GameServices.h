// The game manager's services that the profile, badge and learning-log code
// reach: one set of pointers, filled by the game manager as it is created and
// started (and by tests) and cleared at tear-down. It lives below the game
// manager so that those modules need nothing from above. Nothing here owns
// what it points to.
#pragma once

class PlayerProfile;
class Logging;
class MicroMod;
struct waf_archive;

// Where the title keeps its settings archive, from the title folder.
inline constexpr char kMiscArchivePath[] = "Data/misc.waf";

struct GameServices {
    PlayerProfile* playerProfile = nullptr;  // the loaded save data
    Logging* logging = nullptr;              // the learning-log object
    MicroMod* microMod = nullptr;            // the content-pack object
    waf_archive* miscArchive = nullptr;      // the settings archive kMiscArchivePath
    waf_archive* splashArchive = nullptr;    // the pictures archive "Data/splash.waf"
    // Reports an awarded badge's achievement number to the learning log;
    // null: not reported.
    void (*logAchievement)(int achievement) = nullptr;
    // The game manager's reason that the next activity exit reports; null
    // while no game manager exists.
    int* activityExitReason = nullptr;
};

// The one set of services of the running game.
GameServices& GetGameServices();
