// Loading and saving the player profile.
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

#include <cerrno>
#include <cstdio>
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
// byte could not be read or written.
bool copyFile(const std::string& from, const std::string& to) {
    std::unique_ptr<FILE, FileCloser> in(std::fopen(from.c_str(), "rb"));
    if (!in) return false;
    FILE* out = fopenAtomic(to.c_str(), "wb");
    if (out == nullptr) return false;
    std::vector<char> chunk(65536);
    bool ok = true;
    for (;;) {
        size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (got > 0 && std::fwrite(chunk.data(), 1, got, out) != got) ok = false;
        if (got < chunk.size()) break;
    }
    if (std::ferror(in.get())) ok = false;
    return (fcloseAtomic(out) == 0) && ok;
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

void PlayerProfile::load() {
    ProfileDataReader reader;
    errno = 0;
    if (!reader.Load(savedata_name())) {
        mLoadResult = errno == ENOENT ? LOAD_ABSENT : LOAD_FAILED;
        std::puts("[PlayerProfile] Saved data not available.");
        return;
    }
    mLoadResult = parse(reader);
}

// Records load in key order until one fails; the ones before keep what
// they loaded, the ones after their defaults.
PlayerProfile::LoadResult PlayerProfile::parse(ProfileDataReader& reader) {
    uint32_t schema = 0;
    if (!reader.Read(schema) || schema != kSchema) {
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
// an older one). A file that is gone by now leaves nothing to keep.
bool PlayerProfile::keepBadFile() const {
    errno = 0;
    if (!copyFile(savedata_name(), baddata_name())) {
        if (errno == ENOENT && !Platform::FileSystem::exists(savedata_name().c_str())) return true;
        std::printf("[PlayerProfile] Can't keep the unreadable save data as %s; %s is left as it is.\n",
                    baddata_name().c_str(), savedata_name().c_str());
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
    FILE* file = fopenAtomic(savedata_name().c_str(), "wb");
    if (file == nullptr) {
        std::puts("[PlayerProfile] Can't create player profile save data.");
        return;
    }
    size_t written = std::fwrite(writer.BufferData(), 1, writer.BufferSize(), file);
    bool closed = fcloseAtomic(file) == 0;
    if (written != writer.BufferSize() || !closed)
        std::puts(
            "[PlayerProfile] An error has occurred when saving player profile data. Incorrect size saved.");
}
