// The load-time check of the engine resource tree: one iterative walk over
// every resource reachable from the root, each visited once, so shared
// resources and cycles are walked once and deep nesting needs no call depth.
#include <cstring>
#include <string>

#include "RacingEngine/Common/SR_Resources.h"

namespace {

// True when the type name ends in "[]", the mark of an array type: "int16[]" and "[]" both
// qualify. The length test keeps a name shorter than two characters from being read before its
// start.
bool endsWithBrackets(const char* typeName) {
    size_t n = std::strlen(typeName);
    return n >= 2 && typeName[n - 2] == '[' && typeName[n - 1] == ']';
}

}  // namespace

// Whether word, a pointer at or after the image start, is a listed reference. The bound check
// comes first because mReference has one entry per image byte. It also refuses a word whose four
// bytes would reach into the spare zeros.
bool SResources::isListed(const unsigned char* word) const {
    size_t pos = static_cast<size_t>(word - mImage.data());
    return pos + 4 <= mImageSize && mReference[pos];
}

// Runs only after loadImage has proved the header, the string table and every name usable. That is
// why table, strings and each typeName are used below without null checks.
const char* SResources::findDamage(long& a, long& b) const {
    const unsigned char* base = mImage.data();
    const unsigned char* table = resolve(base, 12, 4);
    int32_t names = static_cast<int32_t>(readWord(table));
    const unsigned char* strings = resolve(table + 8, 4 * static_cast<uint32_t>(names), 4);

    // A listed text must end inside the image, not in the spare zero bytes.
    auto textEndsInside = [&](const unsigned char* word) {
        // loadImage refused every listed target at or past mImageSize, so the length given to
        // memchr is at least 1.
        uint32_t target = readWord(word);
        return std::memchr(base + target, 0, mImageSize - target) != nullptr;
    };

    // Marks are indexed by a resource's offset in the image. A resource reached through several
    // references or a cycle is therefore pushed only once.
    std::vector<bool> visited(mImageSize, false);
    std::vector<const unsigned char*> pending;
    auto visit = [&](const unsigned char* word) {
        SResource* r = resolveResource(word);
        if (r == nullptr) return;  // an unusable reference reads as absent
        size_t at = static_cast<size_t>(reinterpret_cast<const unsigned char*>(r) - base);
        if (visited[at]) return;
        visited[at] = true;
        pending.push_back(reinterpret_cast<const unsigned char*>(r));
    };
    // The word at offset 4 is the root reference.
    visit(base + 4);

    while (!pending.empty()) {
        const unsigned char* res = pending.back();
        pending.pop_back();
        int32_t count = static_cast<int32_t>(readWord(res));
        for (int32_t i = 0; i < count; ++i) {
            const unsigned char* rec = res + 4 + 8 * static_cast<size_t>(i);
            int16_t type, name;
            std::memcpy(&type, rec, 2);
            std::memcpy(&name, rec + 2, 2);
            // a is set to the record's offset before any test, so every fault reports the member
            // it came from.
            a = static_cast<long>(rec - base);
            if (type < 0 || type >= names) return b = type, "member type index outside the string table";
            if (name < 0 || name >= names) return b = name, "member name index outside the string table";
            const unsigned char* word = rec + 4;
            if (!isListed(word)) continue;  // a plain value
            const char* typeName = resolveString(strings + 4 * static_cast<size_t>(type));
            b = static_cast<long>(readWord(word));
            if (std::strcmp(typeName, "resource") == 0) {
                visit(word);
            } else if (std::strcmp(typeName, "string") == 0) {
                if (!textEndsInside(word)) return "text runs past the end of the image";
            } else if (endsWithBrackets(typeName)) {
                const unsigned char* array = resolve(word, 4, 4);
                if (array == nullptr) continue;  // misaligned: reads as absent
                int32_t length = static_cast<int32_t>(readWord(array));
                // Worked in 64 bits so a large length cannot wrap. An "int16[]" record at offset
                // 200 with length 10 ends at 200 + 4 + 2 × 10 = 224, which must not exceed
                // mImageSize.
                uint64_t end = static_cast<uint64_t>(array - base) + 4 +
                               static_cast<uint64_t>(elementSizeOf(typeName)) * static_cast<uint32_t>(length);
                if (length < 0 || end > mImageSize) return "array runs past the end of the image";
                bool resources = std::strcmp(typeName, "resource[]") == 0;
                bool texts = std::strcmp(typeName, "string[]") == 0;
                // Only elements of "resource[]" and "string[]" hold references. Other arrays are
                // plain numbers and need no walk over their elements.
                for (int32_t k = 0; (resources || texts) && k < length; ++k) {
                    const unsigned char* element = array + 4 + 4 * static_cast<size_t>(k);
                    if (!isListed(element)) continue;
                    if (resources) visit(element);
                    else if (!textEndsInside(element)) return b = static_cast<long>(readWord(element)), "text runs past the end of the image";
                }
            }
        }
    }
    // Every reachable resource was walked without a fault.
    return nullptr;
}
