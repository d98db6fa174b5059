// Record 9: the identity of the parent's custom word list and how often each
// of its words was completed, so a new or changed list starts from zero.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

struct WordInfo {
    int32_t wordIndex = 0;
    int32_t count = 0;
};

class CyoData : public ISerializable, public ProfileData<9> {
public:
    // A file naming more entries than this is refused; no more are saved.
    static constexpr int32_t kMaxEntries = 4096;
    // The bytes the largest save keeps for the list's identity (its text
    // padded to whole words) and its entries (8 bytes each) together: room
    // for an identity of 4096 bytes beside the most entries.
    static constexpr uint32_t kRoomBytes = 4096 + 8 * kMaxEntries;

    CyoData() = default;
    ~CyoData() override;
    CyoData(const CyoData&) = delete;
    CyoData& operator=(const CyoData&) = delete;

    std::string& getCyoFileId() { return mFileId; }
    void reInit(const std::string& id);
    void increaseWordCount(int index);
    // -1 when the word has no entry.
    int getCompleteCount(int index) const;
    void setCurAllWordCompleteCount(int count) { mAllWordCount = count; }
    int getCurAllWordCompleteCount() const { return mAllWordCount; }
    int32_t entryCount() const { return mEntryCount; }
    // How many entries, the first ones, the save holds: as many as fit the
    // room beside the identity; -1 when the identity itself does not fit.
    int32_t savedEntryCount() const;

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    void clearEntries();
    // The entries a search looks at: the first entry-count ones.
    size_t searchBound() const;

    int32_t mEntryCount = 0;
    std::string mFileId;
    int32_t mAllWordCount = 0;
    std::vector<WordInfo*> mEntries;
};
