// Unlock states, their settings and their bytes.
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/WafMember.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

// Tune i's state follows MICROMOD_TYPE i (see InitUnlockMusicInfo); the tracks list the track ids
// whose music the tune belongs to, -1 for none.
const MicromodMusicInfo UnlockManager::kMusicInfo[kMusicNum] = {
    {"QuorinZog's Neighborhood", "QLM_bonus1", {0, 8, -1, -1}},
    {"Seagrass Grove", "QLM_bonus2", {2, 10, -1, -1}},
    {"Jellyfish", "QLM_bonus3", {1, 9, 4, 12}},
};

namespace {

// Only the first cup is open at first; also the value for a saved cup state outside CUP_OPEN to
// CUP_NEW.
const int kCupDefaults[UnlockManager::kCupNum] = {CUP_OPEN, CUP_LOCKED, CUP_LOCKED, CUP_LOCKED, CUP_LOCKED};

// The whole member as text; the settings are an impossible configuration
// when missing.
std::string readMember(const std::string& name) {
    // A missing archive is reported before the member is opened; the member must open, as the
    // assertion demands.
    waf_archive* settings = GetGameServices().miscArchive;
    if (settings == nullptr)
        ReportNeededFromUnopenedArchive(kMiscArchivePath, ("the unlock settings \"" + name + "\"").c_str());
    waf_file* file = waf_open_asked(settings, name.c_str(), "archive member");
    QZK_ASSERT_MSG(file != nullptr, "!!! \"Can't read unlock settings.\"");
    // A negative size gives empty text, and the text is cut to the bytes actually read, so a short
    // read drops its unread tail.
    int32_t size = std::max(waf_size(file), 0);
    std::string text(static_cast<size_t>(size), '\0');
    int32_t got = size == 0 ? 0 : waf_read(file, text.data(), size);
    waf_close(file);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

// A decimal field as atoi reads it, kept within the int range.
int fieldValue(const std::string& field) {
    // strtoll skips leading blanks and stops at the first non-digit: "12abc" gives 12, "abc" gives
    // 0, "3000000000" is clamped to INT_MAX.
    long long v = std::strtoll(field.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// The coin record must exist; every buy goes through here.
CoinMan& coins() {
    CoinMan* c = getRecord<CoinMan>();
    QZK_ASSERT(c != nullptr);
    return *c;
}

// Counts as unlocked when no bit is set or when the expansion bit is set, whatever else is set:
// state 5 (price and expansion) counts.
bool lockedOnlyByAbsentPack(const UnlockInfo& e) { return e.state == 0 || (e.state & kLockExpansion) != 0; }

}  // namespace

// mMicroMod must be set before the Init calls, since they ask it whether packs exist; the fifth
// cup (index 4) turns new only when the pack is there.
UnlockManager::UnlockManager() : mTournamentCupInfo(kCupDefaults, kCupDefaults + kCupNum) {
    mMicroMod = GetGameServices().microMod;
    QZK_ASSERT_MSG(mMicroMod != nullptr, "mm != __null");
    InitUnlockKartInfo();
    InitUnlockTrackInfo();
    InitUnlockMusicInfo();
    if (expansionPresent() && mTournamentCupInfo[4] == CUP_LOCKED) mTournamentCupInfo[4] = CUP_NEW;
}

bool UnlockManager::expansionPresent() const { return mMicroMod->isExist(MICROMOD_KART_TRACK_EXPANSION); }

// Returns a reference, so callers change the cup state in place.
int& UnlockManager::TournamentCupInfo(int index) {
    QZK_ASSERT_MSG(index >= 0 && static_cast<size_t>(index) < mTournamentCupInfo.size(),
                   "index >= 0 && index < mTournamentCupInfo.size()");
    return mTournamentCupInfo[static_cast<size_t>(index)];
}

// The id check holds because LoadUnlockSettings gives entry i the id i.
void UnlockManager::checkKart(int driver) const {
    QZK_ASSERT_MSG(driver >= 0 && driver < kDriverNum, "driver >= 0 && driver < CarDriverInfo::DRIVER_NUM");
    QZK_ASSERT_MSG(mKartUnlockInfo[driver].id == driver, "mKartUnlockInfo[driver].id == driver");
}

void UnlockManager::checkTrack(int trackId) const {
    QZK_ASSERT_MSG(trackId >= 0 && trackId < kTrackNum, "trackId >= 0 && trackId < TRACK_NUM");
    QZK_ASSERT_MSG(mTrackUnlockInfo[trackId].id == trackId, "mTrackUnlockInfo[trackId].id == trackId");
}

const UnlockInfo& UnlockManager::GetKartUnlockInfo(int driver) const {
    checkKart(driver);
    return mKartUnlockInfo[driver];
}

const UnlockInfo& UnlockManager::GetTrackUnlockInfo(int trackId) const {
    checkTrack(trackId);
    return mTrackUnlockInfo[trackId];
}

// Buying clears every lock bit, not just the price bit; coins are taken only for a price above 0,
// and the badge is checked after each unlock.
void UnlockManager::UnlockKart(int driver) {
    checkKart(driver);
    UnlockInfo& e = mKartUnlockInfo[driver];
    if (e.state == 0) return;
    if (coins().current(false) < e.price) {
        std::puts("Not enough coins. Unlock kart failed.");
        return;
    }
    e.state = 0;
    if (e.price > 0) coins().use(e.price);
    checkUnlockBadge(UNLOCKBADGE_KART);
}

// True when already unlocked or bought, false when coins are short; use is called even for a price
// of 0.
bool UnlockManager::UnlockTrack(int trackId) {
    checkTrack(trackId);
    UnlockInfo& e = mTrackUnlockInfo[trackId];
    if (e.state == 0) return true;
    if (coins().current(false) < e.price) {
        std::puts("Not enough coins. Unlock track failed.");
        return false;
    }
    coins().use(e.price);
    e.state = 0;
    checkUnlockBadge(UNLOCKBADGE_TRACK);
    return true;
}

// A tune whose pack is absent (state 0) stays absent; otherwise on gives 2, off gives 1.
void UnlockManager::UnlockMusic(int index, bool on) {
    UnlockInfo& e = mMusicUnlockInfo[index];
    if (e.state == 0) return;
    e.state = on ? 2 : 1;
}

// The first tune listing the track decides, e.g. track 4 is only in the third tune, so its state 2
// decides; a track no tune lists gives false.
bool UnlockManager::IsTrackMicromodMusicUnlocked(int trackId) const {
    for (int m = 0; m < kMusicNum; ++m)
        for (int t : kMusicInfo[m].tracks)
            if (t == trackId) return mMusicUnlockInfo[m].state == 2;
    return false;
}

// An empty range (count 0) counts as everything unlocked.
bool UnlockManager::IsEverythingUnlocked(const UnlockInfo* entries, int count) {
    return std::all_of(entries, entries + count, lockedOnlyByAbsentPack);
}

// The badge is issued once, when every track or every kart counts as unlocked; without a badge
// record nothing happens.
void UnlockManager::checkUnlockBadge(UNLOCKBADGEINFO kind) {
    bool tracks = kind == UNLOCKBADGE_TRACK;
    bool all = tracks ? IsEverythingUnlocked(mTrackUnlockInfo, kTrackNum)
                      : IsEverythingUnlocked(mKartUnlockInfo, kDriverNum);
    BadgeRecord* badges = getRecord<BadgeRecord>();
    BadgeID badge = tracks ? BADGE_ALL_TRACKS : BADGE_ALL_CHARACTERS;
    if (all && badges != nullptr && !badges->isBadgeIssued(badge)) badges->issueBadge(badge);
}

// Goes through UnlockKart, so each one still costs coins; one that cannot be paid stays locked
// while the loop goes on to the next.
void UnlockManager::unlockAllKart() {
    for (int d = 0; d < kDriverNum; ++d) UnlockKart(d);
}

void UnlockManager::unlockAllTrack() {
    for (int t = 0; t < kTrackNum; ++t) UnlockTrack(t);
}

void UnlockManager::unlockAll() {
    unlockAllKart();
    unlockAllTrack();
}

// With the pack present the expansion bit is cleared from every kart, including ones whose
// settings had no expansion field.
void UnlockManager::InitUnlockKartInfo() {
    LoadUnlockSettings(mKartUnlockInfo, kDriverNum, UNLOCK_KART, "KartUnlock");
    if (expansionPresent())
        for (UnlockInfo& e : mKartUnlockInfo) e.state &= ~kLockExpansion;
}

void UnlockManager::InitUnlockTrackInfo() {
    LoadUnlockSettings(mTrackUnlockInfo, kTrackNum, UNLOCK_TRACK, "TrackUnlock");
    if (expansionPresent())
        for (UnlockInfo& e : mTrackUnlockInfo) e.state &= ~kLockExpansion;
}

// A tune starts off (1) when its pack exists, absent (0) otherwise.
void UnlockManager::InitUnlockMusicInfo() {
    for (int i = 0; i < kMusicNum; ++i) {
        mMusicUnlockInfo[i] = UnlockInfo{};
        mMusicUnlockInfo[i].type = UNLOCK_MUSIC;
        mMusicUnlockInfo[i].state = mMicroMod->isExist(static_cast<MICROMOD_TYPE>(i)) ? 1 : 0;
    }
}

// Data lines describe the entries in index order; empty lines and lines
// starting with '#' are skipped, a line's one trailing '\r' is dropped.
void UnlockManager::LoadUnlockSettings(UnlockInfo* entries, int count, UnlockType type, const std::string& name) {
    // Entries are reset first, so an entry with no data line keeps state 0, unlocked and free.
    std::string text = readMember(name);
    for (int i = 0; i < count; ++i) entries[i] = UnlockInfo{i, type, 0, 0, 0, 0};
    int next = 0;
    size_t start = 0;
    // The bound start <= size lets a last line without '\n' be parsed; lines past count entries
    // are ignored.
    while (start <= text.size() && next < count) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        ParseLine(entries[next++], line);
    }
}

// Fields: skip commas, blanks and tabs, then read to the next comma. One to
// three fields set price, cup and expansion; more set nothing.
void UnlockManager::ParseLine(UnlockInfo& entry, const std::string& line) {
    // A field runs to the next comma and keeps its inner and trailing blanks; fieldValue then
    // reads its number. Empty fields vanish: ",,5" gives one field, price 5. " 100, 2 ,1" gives
    // price 100, cup 2, expansion 1, state 1|2|4 = 7.
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i])) ++i;
        if (i >= line.size()) break;
        size_t comma = line.find(',', i);
        if (comma == std::string::npos) comma = line.size();
        fields.push_back(line.substr(i, comma - i));
        i = comma + 1;
    }
    // A line with more than three fields changes nothing, so the entry stays unlocked.
    if (fields.size() > 3) return;
    if (fields.size() > 0) entry.price = fieldValue(fields[0]);
    if (fields.size() > 1) entry.cup = fieldValue(fields[1]);
    if (fields.size() > 2) entry.expansion = fieldValue(fields[2]);
    // A cup of 0 or below sets no cup lock; any nonzero expansion, negative too, sets the
    // expansion lock.
    if (entry.price > 0) entry.state |= kLockPrice;
    if (entry.cup > 0) entry.state |= kLockCup;
    if (entry.expansion != 0) entry.state |= kLockExpansion;
    // A track's notice names the cup that opens it; a cup past the last one
    // has no name, and the notice then shows only its first line.
    if (entry.type == UNLOCK_TRACK && entry.cup > kCupNum)
        TRACE("TrackUnlock: track %d waits for cup %d, which is not one of 1 to %d; its notice names no cup", entry.id,
              entry.cup, kCupNum);
}

// Key 6, five cup words, then a count word and the states for 7 karts, 17 tracks and 3 tunes: 36
// words, 144 bytes.
void UnlockManager::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{6});
    for (int c : mTournamentCupInfo) writer.Write(static_cast<int32_t>(c));
    writer.Write(int32_t{kDriverNum});
    for (const UnlockInfo& e : mKartUnlockInfo) writer.Write(static_cast<int32_t>(e.state));
    writer.Write(int32_t{kTrackNum});
    for (const UnlockInfo& e : mTrackUnlockInfo) writer.Write(static_cast<int32_t>(e.state));
    writer.Write(int32_t{kMusicNum});
    for (const UnlockInfo& e : mMusicUnlockInfo) writer.Write(static_cast<int32_t>(e.state));
}

// The count word, then the states; an expansion entry's bit 4 follows the
// pack's presence now, whatever was saved.
bool UnlockManager::readStates(ProfileDataReader& reader, UnlockInfo* entries, int count) {
    // The count must match exactly or the record fails; a missing state keeps the one loaded from
    // the settings.
    int32_t n = 0;
    if (!reader.Read(n) || n != count) return false;
    bool present = expansionPresent();
    for (int i = 0; i < count; ++i) {
        UnlockInfo& e = entries[i];
        int32_t state = e.state;
        if (reader.Read(state)) e.state = state;
        if (e.expansion != 0) e.state = present ? (e.state & ~kLockExpansion) : (e.state | kLockExpansion);
    }
    return true;
}

// The cups are read only when all five words are there; a saved state outside CUP_OPEN to CUP_NEW
// becomes the default.
bool UnlockManager::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 6) return false;
    // When the five words are not there, the cups keep their values and the reader has ended, so
    // the kart count below fails the record.
    if (reader.Reserve(4 * kCupNum))
        for (int c = 0; c < kCupNum; ++c) {
            int32_t state = 0;
            reader.Read(state);
            mTournamentCupInfo[c] = (state >= CUP_OPEN && state <= CUP_NEW) ? state : kCupDefaults[c];
        }
    // The pack decides the fifth cup: without it the cup is locked, with it a locked cup becomes
    // new, and an open one stays open.
    int& expansionCup = mTournamentCupInfo[4];
    if (!expansionPresent())
        expansionCup = CUP_LOCKED;
    else if (expansionCup == CUP_LOCKED)
        expansionCup = CUP_NEW;
    // Karts before tracks, the order serialize writes.
    if (!readStates(reader, mKartUnlockInfo, kDriverNum)) return false;
    if (!readStates(reader, mTrackUnlockInfo, kTrackNum)) return false;
    int32_t n = 0;
    if (!reader.Read(n) || n != kMusicNum) return false;
    // Only an off tune whose pack exists can turn on; a saved 2 for an absent tune is ignored.
    for (UnlockInfo& e : mMusicUnlockInfo) {
        int32_t state = 0;
        if (reader.Read(state) && state == 2 && e.state == 1) e.state = 2;
    }
    return true;
}
