// Loading and saving the player profile.
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/SystemData.h"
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

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Copies the file at from to to through the atomic write; false when any
// byte could not be read (then nothing is written) or written.
bool copyFile(const std::string& from, const std::string& to) {
    std::vector<char> bytes;
    {
        std::unique_ptr<FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
        if (!in) return false;
        std::vector<char> chunk(65536);
        for (;;) {
            size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
            if (got < chunk.size()) break;
        }
        if (std::ferror(in.get())) return false;
    }
    FILE* out = fopenAtomic(to.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return (fcloseAtomic(out) == 0) && written;
}

}  // namespace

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
    errno = 0;
    if (!reader.Load(savedata_name())) {
        const int error = errno;
        std::puts("[PlayerProfile] Saved data not available.");
        if (folderIsAFile()) {
            // Nothing was saved there, so nothing is lost; the save says again why it cannot write.
            std::printf("[PlayerProfile] The profile folder %s is a file, not a folder.\n", folderName().c_str());
            mLoadResult = LOAD_ABSENT;
        } else if (Platform::FileSystem::isFolder(savedata_name().c_str())) {
            std::printf("[PlayerProfile] %s is a folder, not a save file.\n", savedata_name().c_str());
            mLoadResult = LOAD_FAILED;
        } else {
            mLoadResult = error == ENOENT ? LOAD_ABSENT : LOAD_FAILED;
        }
        return;
    }
    mLoadResult = parse(reader);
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

// Keeps the bytes of a save that did not load as "savedata.bad" (replacing
// an older one). A file that is gone by now leaves nothing to keep; a folder
// in the save file's place holds nothing to keep and cannot be saved over.
bool PlayerProfile::keepBadFile() const {
    if (Platform::FileSystem::isFolder(savedata_name().c_str())) {
        std::printf("[PlayerProfile] Can't save: %s is a folder, not a save file; nothing is kept aside.\n",
                    savedata_name().c_str());
        return false;
    }
    errno = 0;
    if (!copyFile(savedata_name(), baddata_name())) {
        const int error = errno;
        if (error == ENOENT && !Platform::FileSystem::exists(savedata_name().c_str())) return true;
        std::printf("[PlayerProfile] Can't keep the unreadable save data as %s (%s); %s is left as it is.\n",
                    baddata_name().c_str(), std::strerror(error), savedata_name().c_str());
        return false;
    }
    std::printf("[PlayerProfile] Kept the unreadable save data as %s.\n", baddata_name().c_str());
    return true;
}

void PlayerProfile::save() {
    if (CSystemData::Instance()->GetCurrentPlayerID() > kMaxSavedPlayer) return;
    ProfileDataWriter writer;
    serialize(writer);
    if (mLoadResult == LOAD_FAILED) {
        if (!keepBadFile()) return;
        mLoadResult = LOAD_DONE;
    }
    errno = 0;
    FILE* file = fopenAtomic(savedata_name().c_str(), "wb");
    if (file == nullptr) {
        const int error = errno;
        std::puts("[PlayerProfile] Can't create player profile save data.");
        std::printf("[PlayerProfile] Can't write %s: %s.\n", savedata_name().c_str(), writeProblem(error).c_str());
        return;
    }
    size_t written = std::fwrite(writer.BufferData(), 1, writer.BufferSize(), file);
    int error = errno;
    bool closed = fcloseAtomic(file) == 0;
    if (!closed) error = errno;
    if (written != writer.BufferSize() || !closed) {
        std::puts(
            "[PlayerProfile] An error has occurred when saving player profile data. Incorrect size saved.");
        std::printf("[PlayerProfile] Can't write %s: %s.\n", savedata_name().c_str(), writeProblem(error).c_str());
    }
}
