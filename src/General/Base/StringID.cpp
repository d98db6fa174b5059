// StringID: the interning table and its bucket hash.
#include "General/Base/StringID.h"

#include <cstring>

// Default and null-named ids all hold this one pointer.
const char* const StringID::s_EmptyString = "";

bool StringID::operator==(const char* text) const {
    // Null matches only ids holding s_EmptyString. The pointer test comes before strcmp, and the
    // null check on mText guards strcmp.
    if (text == nullptr) return mText == s_EmptyString;
    if (mText == text) return true;
    return mText != nullptr && std::strcmp(mText, text) == 0;
}

int32_t StringID::HashString(const char* text) {
    uint32_t h = 0;
    if (text == nullptr) return 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        h = (h + uint32_t(*p) * 193951u) * 399283u;
    return static_cast<int32_t>(h);
}

StringID::StringTable& StringID::GetStringTable() {
    static StringTable table;
    return table;
}

const char* StringID::AddString(const char* name) {
    if (name == nullptr) return nullptr;
    // Cast to unsigned before the modulo, so a negative hash still lands in 0 to 60.
    uint32_t bucket = static_cast<uint32_t>(HashString(name)) % kBucketCount;
    std::list<char*>& list = GetStringTable().buckets[bucket];
    for (char* stored : list)
        if (std::strcmp(stored, name) == 0) return stored;
    size_t len = std::strlen(name);
    char* copy = new char[len + 1];
    std::memcpy(copy, name, len + 1);
    list.push_back(copy);
    return copy;
}

StringID::StringTable::~StringTable() {
    for (std::list<char*>& list : buckets) {
        for (char* stored : list) delete[] stored;
        list.clear();
    }
}

void StringID::Destroy() {
    // Clearing each list after freeing keeps the table's destructor from freeing the same texts
    // again.
    for (std::list<char*>& list : GetStringTable().buckets) {
        for (char* stored : list) delete[] stored;
        list.clear();
    }
}
