// StringID: interned names. Each distinct text is stored once in a 61-bucket
// table; the stored pointer is the name's identity, so two ids name the same
// text exactly when their pointers are equal.
#pragma once
#include <cstdint>
#include <list>

class StringID {
public:
    static constexpr int kBucketCount = 61;
    struct StringTable {
        std::list<char*> buckets[kBucketCount];
        StringTable() = default;
        StringTable(const StringTable&) = delete;
        StringTable& operator=(const StringTable&) = delete;
        ~StringTable();  // frees what is still interned at program exit
    };

    StringID() : mText(s_EmptyString) {}
    explicit StringID(const char* name) : mText(name ? AddString(name) : s_EmptyString) {}

    const char* c_str() const { return mText; }
    bool operator==(const StringID& other) const { return mText == other.mText; }
    bool operator!=(const StringID& other) const { return mText != other.mText; }
    // Null matches only the empty text; otherwise equal pointers or equal texts.
    bool operator==(const char* text) const;

    // The interned copy of name; null for null.
    static const char* AddString(const char* name);
    static int32_t HashString(const char* text);
    static StringTable& GetStringTable();
    // Frees every interned text; ids taken before must not be used afterwards.
    static void Destroy();

    static const char* const s_EmptyString;

private:
    const char* mText;
};
