// Loading and saving the player profile.
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileRegular.h"
#include "Platform/FileSystem.h"
#include "Platform/SystemData.h"
#include "Platform/UnwrittenFile.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/MicromodState.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

PlayerProfile::PlayerProfile() {
    mRecords[1] = new MicromodState;
    mRecords[2] = new CoinMan;
    mRecords[3] = new TutorialRecord;
    mRecords[4] = new BadgeRecord;
    mRecords[5] = new PlayerStatistic;
    mRecords[6] = new UnlockManager;
    mRecords[7] = new PageVisitRec;
    mRecords[8] = new LevelRecord;
    mRecords[9] = new CyoData;
}

PlayerProfile::~PlayerProfile() {
    for (auto& [key, record] : mRecords) delete record;
    mRecords.clear();
}

std::string PlayerProfile::getSavePath() const { return CSystemData::Instance()->GetLocalDataPath().raw(); }
std::string PlayerProfile::savedata_name() const { return getSavePath() + "savedata"; }
std::string PlayerProfile::baddata_name() const { return getSavePath() + "savedata.bad"; }

// The player's data folder without its final '/'.
std::string PlayerProfile::folderName() const {
    std::string folder = getSavePath();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool PlayerProfile::folderIsAFile() const {
    const std::string folder = folderName();
    return Platform::FileSystem::exists(folder.c_str()) && !Platform::FileSystem::isFolder(folder.c_str());
}

// Why the save file could not be written, error being the system's code.
std::string PlayerProfile::writeProblem(int error) const {
    if (folderIsAFile()) return "the profile folder " + folderName() + " is a file, not a folder";
    // The save's temporary file is made in the folder: a refusal is the folder's.
    if (error == EACCES || error == EPERM || error == EROFS)
        return "the profile folder " + folderName() + " cannot be written (" + std::strerror(error) + ")";
    return std::strerror(error);
}

void PlayerProfile::load() {
    ProfileDataReader reader;
    if (!reader.Load(savedata_name())) {
        // Why comes first: the line after it says only that nothing was loaded.
        mLoadResult = reportUnloaded(reader.LoadOutcome());
        std::puts("[PlayerProfile] Saved data not available.");
        return;
    }
    mLoadResult = parse(reader);
}

// Says why no save was read. Nothing there is a new profile. A regular file
// refused for what it is (longer than any save, or changing while read) is
// no save this game wrote: it is kept aside like a damaged one. A file the
// system would not let be read (permission refused, an I/O error), one
// that cannot even be looked at (a players' folder that cannot be searched,
// a loop of links) and anything but a regular file may hold a good save or
// hold none to keep: each is left unread and not written over.
PlayerProfile::LoadResult PlayerProfile::reportUnloaded(const Platform::FileSystem::ReadResult& read) {
    using Platform::FileSystem::Kind;
    const std::string name = savedata_name();
    if (folderIsAFile()) {
        // Nothing was saved there, so nothing is lost; the save says again why it cannot write.
        std::printf("[PlayerProfile] The profile folder %s is a file, not a folder.\n", folderName().c_str());
        return LOAD_ABSENT;
    }
    std::string unseen;
    const Kind kind = Platform::FileSystem::kindOf(name.c_str(), &unseen);
    if (kind == Kind::Absent && read.error == ENOENT) return LOAD_ABSENT;  // a new profile
    if (kind == Kind::Absent) {
        // The path itself cannot be followed (too long, a file on the way): no save is there to keep.
        std::printf("[PlayerProfile] No save can be read from %s: %s.\n", name.c_str(), read.why.c_str());
        return LOAD_ABSENT;
    }
    if (kind == Kind::Unseen) {
        mUnreadReason = unseen;
        std::printf("[PlayerProfile] The save data %s cannot be looked at: %s.\n", name.c_str(), unseen.c_str());
        return LOAD_UNREADABLE;
    }
    mUnreadReason = read.why;
    if (kind != Kind::Regular) {
        std::printf("[PlayerProfile] %s is %s, not a save file.\n", name.c_str(), Platform::FileSystem::kindName(kind));
        return LOAD_UNREADABLE;
    }
    std::printf("[PlayerProfile] The save data %s cannot be read: %s.\n", name.c_str(), read.why.c_str());
    return read.outcome == Platform::FileSystem::Outcome::Refused ? LOAD_FAILED : LOAD_UNREADABLE;
}

// Records load in key order until one fails; the ones before keep what
// they loaded, the ones after their defaults.
PlayerProfile::LoadResult PlayerProfile::parse(ProfileDataReader& reader) {
    uint32_t schema = 0;
    if (!reader.Read(schema) || schema != kSchema) {
        // An emptied or garbled file is no other game's save: say what it is first.
        if (reader.Size() == 0)
            std::printf("[PlayerProfile] The save data %s is empty and cannot be read.\n", savedata_name().c_str());
        else
            std::printf("[PlayerProfile] The save data %s cannot be read: it does not begin as a save of this game.\n",
                        savedata_name().c_str());
        std::puts("[PlayerProfile] Different profile schema. Abort loading.");
        return LOAD_FAILED;
    }
    for (auto& [key, record] : mRecords)
        if (!record->deserialize(reader)) {
            std::printf("[PlayerProfile] Deserialize player profile data [%d] failed.\n", key);
            return LOAD_FAILED;
        }
    if (reader.Ended()) {
        std::puts("[PlayerProfile] Save data ends inside a record.");
        return LOAD_FAILED;
    }
    std::puts("[PlayerProfile] Save data loaded.");
    return LOAD_DONE;
}

void PlayerProfile::serialize(ProfileDataWriter& writer) const {
    writer.Write(kSchema);
    for (auto& [key, record] : mRecords) record->serialize(writer);
}

// The one "Can't save" line: the save is not written, and why.
void PlayerProfile::sayNotSaved(const std::string& why) const {
    std::printf("[PlayerProfile] Can't save: %s.\n", why.c_str());
}

// Keeps a save that did not load as "savedata.bad" (replacing an older
// one) by renaming it, so that even a huge file costs nothing to keep. A
// file that is gone by now leaves nothing to keep; anything but a regular
// file in the save's place (a folder, a FIFO) holds nothing to keep and
// cannot be saved over, and only a regular file is replaced by the kept one.
bool PlayerProfile::keepBadFile() const {
    using Platform::FileSystem::Kind;
    const std::string name = savedata_name();
    const std::string bad = baddata_name();
    std::string unseen;
    const Kind kind = Platform::FileSystem::kindOf(name.c_str(), &unseen);
    if (kind == Kind::Absent) return true;
    if (kind == Kind::Unseen) {
        sayNotSaved("the save data " + name + " cannot be looked at (" + unseen +
                    "); it is left as it is, not written over");
        return false;
    }
    if (kind != Kind::Regular) {
        sayNotSaved(name + " is " + Platform::FileSystem::kindName(kind) + ", not a save file; nothing is kept aside");
        return false;
    }
    std::string refusal = Platform::FileSystem::writeRefusal(bad.c_str());
    errno = 0;
    if (refusal.empty() && std::rename(name.c_str(), bad.c_str()) != 0) refusal = std::strerror(errno);
    if (!refusal.empty()) {
        std::printf("[PlayerProfile] Can't keep the unreadable save data as %s (%s); %s is left as it is.\n",
                    bad.c_str(), refusal.c_str(), name.c_str());
        return false;
    }
    std::printf("[PlayerProfile] Kept the unreadable save data as %s.\n", bad.c_str());
    return true;
}

// A save that could not be read or looked at when the game started stays as
// it is and is named again, with the reason; true then, also when it still
// cannot be looked at. One that is gone by now leaves nothing to write over:
// false, and the save goes on.
bool PlayerProfile::leftUnread() const {
    using Platform::FileSystem::Kind;
    const std::string name = savedata_name();
    const Kind kind = Platform::FileSystem::kindOf(name.c_str());
    if (kind == Kind::Absent) return false;
    if (kind == Kind::Regular || kind == Kind::Unseen)
        sayNotSaved("the save data " + name + " could not be read (" + mUnreadReason +
                    "); it is left as it is, not written over");
    else sayNotSaved(name + " is " + Platform::FileSystem::kindName(kind) + ", not a save file; nothing is kept aside");
    return true;
}

// A save that is not written is reported to the device as well, so that
// the run ends with a failure status.
void PlayerProfile::save() {
    if (CSystemData::Instance()->GetCurrentPlayerID() > kMaxSavedPlayer) return;
    ProfileDataWriter writer;
    serialize(writer);
    if (!writeSaveFile(writer)) Platform::reportUnwritten(savedata_name().c_str());
}

// Writes the save file after keeping aside, or leaving alone, what did not
// load from its place; false when the file was not written.
bool PlayerProfile::writeSaveFile(const ProfileDataWriter& writer) {
    if (mLoadResult == LOAD_UNREADABLE) {
        if (leftUnread()) return false;
        mLoadResult = LOAD_DONE;
    }
    if (mLoadResult == LOAD_FAILED) {
        if (!keepBadFile()) return false;
        mLoadResult = LOAD_DONE;
    }
    // Only a regular file is replaced: a FIFO or a device there would take
    // the bytes (or wait for a reader) instead of keeping them.
    std::string refusal;
    FILE* file = Platform::fopenAtomicRegular(savedata_name(), "wb", refusal);
    if (file == nullptr) {
        const int error = errno;  // 0 when refused for what is there
        std::puts("[PlayerProfile] Can't create player profile save data.");
        std::printf("[PlayerProfile] Can't write %s: %s.\n", savedata_name().c_str(),
                    error == 0 ? refusal.c_str() : writeProblem(error).c_str());
        return false;
    }
    size_t written = std::fwrite(writer.BufferData(), 1, writer.BufferSize(), file);
    int error = errno;
    bool closed = fcloseAtomic(file) == 0;
    if (!closed) error = errno;
    if (written != writer.BufferSize() || !closed) {
        std::puts(
            "[PlayerProfile] An error has occurred when saving player profile data. Incorrect size saved.");
        std::printf("[PlayerProfile] Can't write %s: %s.\n", savedata_name().c_str(), writeProblem(error).c_str());
        return false;
    }
    return true;
}
