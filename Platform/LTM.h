// Stand-in for the device's learning-title services: the system object
// (current player, cheat switch), the player profile (badges and bitz, kept
// per player in memory), each player's list of downloaded packages and the
// meta information of a package (its name, which players may use it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glibmm/ustring.h>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace LTM {

typedef uint32_t tPlayerID;

class CSystem {
public:
    CSystem();
    ~CSystem();
    tPlayerID GetCurrentPlayerID() const;
    bool AreCheatsEnabled() const;
    // The device's locale, as in "en-us".
    Glib::ustring GetLocale() const;

    // Stand-in controls (process-wide).
    static void SetCurrentPlayerID(tPlayerID player);
    static void SetCheatsEnabled(bool on);
    static void SetLocale(const Glib::ustring& locale);
    // Player 1, cheats off, locale "en-us".
    static void ResetAll();
};

class CPlayerProfile {
public:
    explicit CPlayerProfile(tPlayerID player);
    ~CPlayerProfile();
    // Number of badges the player holds.
    int GetBadges() const;
    // Gives the badge; true when the player did not hold it yet.
    bool AddBadge(uint32_t badge);
    // The player's school grade: 0 kindergarten, 1 to 8 the grades, 255
    // none chosen.
    int GetGrade() const;
    int32_t GetBitz() const;
    void SetBitz(int32_t bitz);
    // Makes the current values the saved ones; true on success.
    bool Save();

    // Stand-in controls and observations (per player). Every profile object
    // of a player shares that player's record; Save copies it to the saved one.
    static void SetStoredBitz(tPlayerID player, int32_t bitz);
    // The grade GetGrade answers for the player (255 until set).
    static void SetGrade(tPlayerID player, int grade);
    static void ResetGrades();
    static int32_t SavedBitz(tPlayerID player);
    static std::vector<uint32_t> SavedBadges(tPlayerID player);
    static int SaveCount(tPlayerID player);
    static void ResetAll();

private:
    tPlayerID mPlayer;
};

class CMetaInfo {
public:
    explicit CMetaInfo(const Glib::ustring& packagePath);
    ~CMetaInfo();
    // Sets list to a malloc'ed array of the ids of the players allowed to use
    // the package (the caller frees it with free) and returns their number;
    // 0 with list null when there are none.
    int GetProfileAccess(tPlayerID*& list) const;
    // The package's name ("BACKGROUND_MUSIC_1", ...); empty when unknown.
    Glib::ustring GetPackageName() const;
    // The title's own information, for the learning log.
    bool IsValid() const;
    uint32_t GetProductId() const;
    Glib::ustring GetPartNumber() const;
    Glib::ustring GetPackageVersion() const;

    // Stand-in control: the players allowed to use the package at packagePath
    // (compared after removing a trailing separator).
    static void SetProfileAccess(const Glib::ustring& packagePath, const std::vector<tPlayerID>& players);
    // Stand-in control: the name of the package at packagePath (same matching).
    static void SetPackageName(const Glib::ustring& packagePath, const Glib::ustring& name);
    // Stand-in control: the title information of the package at packagePath
    // (same matching). A package without one is valid with product id 0 and
    // empty texts.
    struct TitleInfo {
        bool valid = true;
        uint32_t productId = 0;
        std::string partNumber;
        std::string packageVersion;
    };
    static void SetTitleInfo(const Glib::ustring& packagePath, const TitleInfo& info);
    static void ResetAll();

private:
    std::string mPath;
};

// The packages a player has downloaded, by package id (a path that
// CMetaInfo accepts).
class CMicroDownloads {
public:
    CMicroDownloads();
    ~CMicroDownloads();
    std::vector<std::string> get(tPlayerID player) const;

    // Stand-in controls (per player): the player's download list in order.
    static void SetDownloads(tPlayerID player, const std::vector<std::string>& packages);
    static void ResetAll();
};

}  // namespace LTM

#pragma GCC visibility pop
