// The custom word list record.
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"

#include <algorithm>
#include <cstdio>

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

int32_t CyoData::savedEntryCount() const {
    const uint64_t identityBytes = (static_cast<uint64_t>(mFileId.size()) + 3) & ~uint64_t{3};
    if (identityBytes > kRoomBytes) return -1;
    const uint64_t fit = std::min<uint64_t>((kRoomBytes - identityBytes) / 8, kMaxEntries);
    return static_cast<int32_t>(std::min<uint64_t>(searchBound(), fit));
}

// The save holds no more than its reader takes. The identity is kept whole,
// since a cut one would name another list, with as many entries, in order,
// as fit beside it; the words left out start again from no completion at the
// next start. A list whose identity alone does not fit is saved as no list,
// so it starts from zero then, as a new list does. The counts in memory stay
// as they are for the rest of the run.
void CyoData::serialize(ProfileDataWriter& writer) {
    const int32_t saved = savedEntryCount();
    writer.Write(int32_t{9});
    if (saved < 0) {
        std::printf(
            "[CyoData] The custom word list's identity of %zu bytes does not fit the save; its progress is "
            "kept for this run only.\n",
            mFileId.size());
        writer.Write(int32_t{0});
        writer.Write(std::string());
        writer.Write(int32_t{0});
        return;
    }
    if (static_cast<size_t>(saved) < searchBound())
        std::printf(
            "[CyoData] The save holds the counts of %d of the custom word list's %zu completed words; the "
            "others start again at the next start.\n",
            saved, searchBound());
    writer.Write(saved);
    writer.Write(mFileId);
    writer.Write(mAllWordCount);
    for (int32_t i = 0; i < saved; ++i) {
        writer.Write(mEntries[static_cast<size_t>(i)]->wordIndex);
        writer.Write(mEntries[static_cast<size_t>(i)]->count);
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
