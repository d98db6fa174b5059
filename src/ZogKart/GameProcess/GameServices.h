// The game manager's services that the profile, badge and learning-log code
// reach: one set of pointers, filled by start-up (and by tests) and cleared
// at tear-down. Nothing here owns what it points to.
#pragma once

class PlayerProfile;
class Logging;
class MicroMod;
struct waf_archive;

struct GameServices {
    PlayerProfile* playerProfile = nullptr;  // the loaded save data
    Logging* logging = nullptr;              // the learning-log object
    MicroMod* microMod = nullptr;            // the content-pack object
    waf_archive* miscArchive = nullptr;      // the settings archive "Data/misc.waf"
};

// The one set of services of the running game.
GameServices& GetGameServices();
