// One statistics item: a value of type T written as its words (a bool as
// one word) and taken back only when all its bytes are there.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"

namespace stat_io {

inline uint32_t size(const int32_t&) { return 4; }
inline uint32_t size(const bool&) { return 4; }
template <class T>
uint32_t size(const T& value) {
    uint32_t n = 0;
    forEachWord(value, [&n](const int32_t&) { n += 4; });
    return n;
}

inline void write(ProfileDataWriter& w, const int32_t& v) { w.Write(v); }
inline void write(ProfileDataWriter& w, const bool& v) { w.Write(v); }
template <class T>
void write(ProfileDataWriter& w, const T& value) {
    forEachWord(value, [&w](const int32_t& word) { w.Write(word); });
}

inline void read(ProfileDataReader& r, int32_t& v) { r.Read(v); }
inline void read(ProfileDataReader& r, bool& v) { r.Read(v); }
template <class T>
void read(ProfileDataReader& r, T& value) {
    forEachWord(value, [&r](int32_t& word) { r.Read(word); });
}

}  // namespace stat_io

template <class T>
class PlayerStatisticItem : public ISerializable {
public:
    explicit PlayerStatisticItem(const T& value = T()) : mValue(value) {}
    T& value() { return mValue; }
    const T& value() const { return mValue; }

    void serialize(ProfileDataWriter& writer) override { stat_io::write(writer, mValue); }
    // A value whose bytes are not all there stays as it is; never fails.
    bool deserialize(ProfileDataReader& reader) override {
        if (reader.Reserve(stat_io::size(mValue))) stat_io::read(reader, mValue);
        return true;
    }

private:
    T mValue;
};
