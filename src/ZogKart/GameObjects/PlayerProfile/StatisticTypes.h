// The structured statistics values: race records per track, clears per
// activity, finished races per driver and best results per cup. Each lists
// its int32 words in file order through forEachWord.
#pragma once
#include <cstdint>
#include <type_traits>

constexpr int kStatTrackNum = 17;
constexpr int kStatDriverNum = 7;
constexpr int kStatGadgetSlots = 6;
constexpr int kStatCupNum = 5;

// One track's race records, an entry of AllTrackInfos.
struct TrackRecord {
    int32_t neverRaced = 1;
    int32_t bestRaceTime = 0;  // fx32 seconds, the three laps together
    int32_t bestLapTime = 0;
    int32_t bestRaceDriver = 0;
    int32_t bestLapDriver = 0;
    int32_t correctAnswers = 0;
    int32_t races = 0;
    int32_t wins = 0;
    int32_t bestCorrectAnswers = 0;
    int32_t bestCorrectDriver = 0;
    int32_t newBestRace = 0;
    int32_t newBestLap = 0;
};

struct AllTrackInfos {
    TrackRecord track[kStatTrackNum];
};

// By activity type 1 to 5; slot 0 is unused.
struct AllGadgetInfos {
    int32_t cleared[kStatGadgetSlots] = {};
};

struct AllCharacterInfos {
    int32_t finished[kStatDriverNum] = {};
};

struct CupBestTime {
    int32_t bestTime[kStatCupNum] = {};  // 0 = none
    int32_t bestTimeDriver[kStatCupNum] = {};
    int32_t bestRank[kStatCupNum] = {};  // 0 = none
    int32_t bestRankDriver[kStatCupNum] = {};
};

template <class A, class B>
concept SameStat = std::is_same_v<std::remove_const_t<A>, B>;

template <class T, class Visit>
requires SameStat<T, TrackRecord>
void forEachWord(T& t, Visit&& visit) {
    visit(t.neverRaced);
    visit(t.bestRaceTime);
    visit(t.bestLapTime);
    visit(t.bestRaceDriver);
    visit(t.bestLapDriver);
    visit(t.correctAnswers);
    visit(t.races);
    visit(t.wins);
    visit(t.bestCorrectAnswers);
    visit(t.bestCorrectDriver);
    visit(t.newBestRace);
    visit(t.newBestLap);
}

template <class T, class Visit>
    requires SameStat<T, AllTrackInfos>
void forEachWord(T& t, Visit&& visit) {
    for (auto& track : t.track) forEachWord(track, visit);
}

template <class T, class Visit>
    requires SameStat<T, AllGadgetInfos>
void forEachWord(T& t, Visit&& visit) {
    for (auto& w : t.cleared) visit(w);
}

template <class T, class Visit>
    requires SameStat<T, AllCharacterInfos>
void forEachWord(T& t, Visit&& visit) {
    for (auto& w : t.finished) visit(w);
}

template <class T, class Visit>
    requires SameStat<T, CupBestTime>
void forEachWord(T& t, Visit&& visit) {
    for (auto& w : t.bestTime) visit(w);
    for (auto& w : t.bestTimeDriver) visit(w);
    for (auto& w : t.bestRank) visit(w);
    for (auto& w : t.bestRankDriver) visit(w);
}
