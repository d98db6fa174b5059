// Record 6: what the player may choose. Cups open by results; karts and
// tracks unlock by coins, by a top-three cup finish or with the expansion
// pack, as the settings "KartUnlock" and "TrackUnlock" of the settings
// archive say; the three bonus tunes follow their content packs. Only the
// state words are saved.
#pragma once
#include <string>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class MicroMod;

enum UnlockType : int { UNLOCK_KART = 0, UNLOCK_TRACK = 1, UNLOCK_MUSIC = 2 };
enum TOURNAMENTCUPINFO : int { CUP_OPEN = 0, CUP_LOCKED = 1, CUP_NEW = 2 };
enum UNLOCKBADGEINFO : int { UNLOCKBADGE_TRACK = 0, UNLOCKBADGE_KART = 1 };

// Lock bits of a kart or track state; 0 is unlocked.
constexpr int kLockPrice = 1;
constexpr int kLockCup = 2;
constexpr int kLockExpansion = 4;

struct UnlockInfo {
    int id = 0;
    int type = 0;
    int state = 0;  // lock bits, or for music 0 absent, 1 off, 2 on
    int price = 0;
    int cup = 0;  // cup index + 1 whose top-three finish unlocks; 0 none
    int expansion = 0;
};

struct MicromodMusicInfo {
    const char* title;
    const char* cue;
    int tracks[4];  // -1 = no track
};

class UnlockManager : public ISerializable, public ProfileData<6> {
public:
    static constexpr int kCupNum = 5;
    static constexpr int kDriverNum = 7;
    static constexpr int kTrackNum = 17;
    static constexpr int kMusicNum = 3;
    static const MicromodMusicInfo kMusicInfo[kMusicNum];

    UnlockManager();

    int& TournamentCupInfo(int index);
    const UnlockInfo& GetKartUnlockInfo(int driver) const;
    const UnlockInfo& GetTrackUnlockInfo(int trackId) const;
    const UnlockInfo& GetMusicUnlockInfo(int index) const { return mMusicUnlockInfo[index]; }
    void UnlockKart(int driver);
    bool UnlockTrack(int trackId);
    void UnlockMusic(int index, bool on);
    bool IsTrackMicromodMusicUnlocked(int trackId) const;
    static bool IsEverythingUnlocked(const UnlockInfo* entries, int count);
    void checkUnlockBadge(UNLOCKBADGEINFO kind);
    void unlockAllKart();
    void unlockAllTrack();
    void unlockAll();

    void InitUnlockKartInfo();
    void InitUnlockTrackInfo();
    void InitUnlockMusicInfo();
    static void LoadUnlockSettings(UnlockInfo* entries, int count, UnlockType type, const std::string& name);
    static void ParseLine(UnlockInfo& entry, const std::string& line);

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    bool expansionPresent() const;
    void checkKart(int driver) const;
    void checkTrack(int trackId) const;
    bool readStates(ProfileDataReader& reader, UnlockInfo* entries, int count);

    std::vector<int> mTournamentCupInfo;
    UnlockInfo mKartUnlockInfo[kDriverNum];
    UnlockInfo mTrackUnlockInfo[kTrackNum];
    UnlockInfo mMusicUnlockInfo[kMusicNum];
    MicroMod* mMicroMod = nullptr;
};
