// The player's progress: nine records under the keys 1 to 9, loaded from the
// file "savedata" in the player's data folder at start-up and written there
// at exit. A save that was read whole and did not load completely is kept
// aside as "savedata.bad" (renamed, never copied) before it is replaced, so
// nothing saved before is lost. A save that could not be read (refused by the
// system, or no regular file: a FIFO, a device, a socket) is named with the
// reason and left as it is: it is not written over in that run.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Platform/FileSystem.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class ProfileDataReader;
class ProfileDataWriter;

class PlayerProfile {
public:
    static constexpr uint32_t kSchema = 0x182520EA;
    // Players above this id are guests: nothing is saved for them.
    static constexpr uint32_t kMaxSavedPlayer = 2;

    // How the last load went.
    enum LoadResult : int {
        LOAD_NOT_TRIED = 0,
        LOAD_ABSENT = 1,      // no file: a new profile
        LOAD_DONE = 2,        // every record loaded completely
        LOAD_FAILED = 3,      // read whole, or refused for its size, and found wrong: kept aside before it is replaced
        LOAD_UNREADABLE = 4,  // could not be read: left as it is, not written over
    };

    // Builds the nine records; the game manager's content-pack object and
    // settings archive must exist.
    PlayerProfile();
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    void load();
    void save();
    // Fills the records from the data of a whole file (schema word first).
    LoadResult parse(ProfileDataReader& reader);
    // The schema word and every record.
    void serialize(ProfileDataWriter& writer) const;

    std::string getSavePath() const;
    std::string savedata_name() const;
    std::string baddata_name() const;
    LoadResult loadResult() const { return mLoadResult; }

    ISerializable* getRecord(int key) const {
        auto it = mRecords.find(key);
        return it == mRecords.end() ? nullptr : it->second;
    }
    template <class T>
    T* getRecord() const {
        return static_cast<T*>(getRecord(profileKey<T>()));
    }

private:
    LoadResult reportUnloaded(const Platform::FileSystem::ReadResult& read);
    bool keepBadFile() const;
    bool leftUnread() const;
    void sayNotSaved(const std::string& why) const;
    bool writeSaveFile(const ProfileDataWriter& writer);
    std::string folderName() const;
    bool folderIsAFile() const;
    std::string writeProblem(int error) const;

    std::map<int, ISerializable*> mRecords;
    LoadResult mLoadResult = LOAD_NOT_TRIED;
    std::string mUnreadReason;  // why the save could not be read, for LOAD_UNREADABLE
};

// The record of class T in the game manager's profile; null without one.
template <class T>
T* getRecord() {
    PlayerProfile* profile = GetGameServices().playerProfile;
    return profile == nullptr ? nullptr : profile->getRecord<T>();
}
