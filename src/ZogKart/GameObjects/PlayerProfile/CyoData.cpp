// The custom word list record.
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"

#include <algorithm>

#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

CyoData::~CyoData() { clearEntries(); }

void CyoData::clearEntries() {
    for (WordInfo* w : mEntries) delete w;
    mEntries.clear();
}

size_t CyoData::searchBound() const {
    return mEntryCount <= 0 ? 0 : std::min(mEntries.size(), static_cast<size_t>(mEntryCount));
}

void CyoData::reInit(const std::string& id) {
    clearEntries();
    mFileId = id;
    mAllWordCount = 0;
    mEntryCount = 0;
}

void CyoData::increaseWordCount(int index) {
    bool found = false;
    for (size_t i = 0; i < searchBound(); ++i)
        if (mEntries[i]->wordIndex == index) {
            ++mEntries[i]->count;
            found = true;
        }
    if (found) return;
    mEntries.push_back(new WordInfo{index, 1});
    ++mEntryCount;
}

int CyoData::getCompleteCount(int index) const {
    for (size_t i = 0; i < searchBound(); ++i)
        if (mEntries[i]->wordIndex == index) return mEntries[i]->count;
    return -1;
}

void CyoData::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{9});
    writer.Write(mEntryCount);
    writer.Write(mFileId);
    writer.Write(mAllWordCount);
    for (const WordInfo* w : mEntries) {
        writer.Write(w->wordIndex);
        writer.Write(w->count);
    }
}

// A count outside 0..4096 or a bad identity length fails the record; data
// that simply ends leaves the remaining fields at their defaults. The entry
// count is stored once its entries exist, so the two always agree.
bool CyoData::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 9) return false;
    int32_t count = mEntryCount;
    reader.Read(count);
    if (count < 0 || count > kMaxEntries) return false;
    bool hasLengthWord = reader.Remaining() >= 4;
    if (!reader.Read(mFileId) && hasLengthWord) return false;
    reader.Read(mAllWordCount);
    for (int32_t i = 0; i < count; ++i) {
        WordInfo* w = new WordInfo{i, 0};
        reader.Read(w->wordIndex);
        reader.Read(w->count);
        mEntries.push_back(w);
    }
    mEntryCount = static_cast<int32_t>(mEntries.size());
    return true;
}
