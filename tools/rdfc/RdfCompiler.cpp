// The resource-tree compiler. Layout: the header (string table and root
// references), the string table with its sorted hashes and name references,
// the names, then every resource, array and value text, children before
// their parents. Every reference word is listed for the relocation list.
#include "RdfCompiler.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <tinyxml.h>

#include "General/Base/Hash.h"

namespace {
// The types an element can be named by directly; each is stored as one value word when it is a
// member, and isScalarType also accepts them as array element types.
const char* const kScalarTypes[] = {"bool8", "int8", "uint8", "int16", "uint16", "fx16", "int32",
                                    "uint32", "fx32", "float", "lstring", "fileid"};

bool isScalarType(const std::string& t) {
    for (const char* s : kScalarTypes)
        if (t == s) return true;
    return false;
}

// This is the element width inside packed scalar arrays. It is 1 byte for the 8-bit types and 2
// for the 16-bit ones. Everything else is 4 bytes, including float, lstring and fileid.
int elementBytes(const std::string& t) {
    if (t == "bool8" || t == "int8" || t == "uint8") return 1;
    if (t == "int16" || t == "uint16" || t == "fx16") return 2;
    return 4;
}

// Every validation failure throws this. Only compileRdf catches it, and it turns the text into the
// returned error message.
struct CompileError {
    std::string text;
};

std::string where(const TiXmlElement* e) {
    return "line " + std::to_string(e->Row()) + ": <" + e->Value() + ">";
}

[[noreturn]] void fail(const TiXmlElement* e, const std::string& what) { throw CompileError{where(e) + " " + what}; }

// An element with no text yields an empty string, so the parsers below report it as bad input
// instead of reading a null pointer.
std::string textOf(const TiXmlElement* e) {
    const char* t = e->GetText();
    return t != nullptr ? t : "";
}

// Strips spaces, tabs, CR and LF from both ends; all-whitespace text becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Base 0 lets strtoll accept decimal, 0x hex and leading-zero octal. The whole trimmed text must
// be consumed, and the value must lie in [lo, hi]. Callers cast the result to a word, so with lo
// INT32_MIN and hi UINT32_MAX both "-1" and "0xFFFFFFFF" give the word 0xFFFFFFFF.
int64_t parseInteger(const TiXmlElement* e, const std::string& text, int64_t lo, int64_t hi) {
    std::string t = trim(text);
    if (t.empty()) fail(e, "needs an integer value");
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 0);
    if (errno != 0 || end == t.c_str() || *end != '\0') fail(e, "has a bad integer \"" + t + "\"");
    if (v < lo || v > hi) fail(e, "value " + t + " is out of range");
    return v;
}

// Rejects empty text, trailing characters, infinities and NaN, so a non-finite real never reaches
// the fixed-point scaling.
double parseReal(const TiXmlElement* e, const std::string& text) {
    std::string t = trim(text);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (t.empty() || end == t.c_str() || *end != '\0' || !std::isfinite(v)) fail(e, "has a bad number \"" + t + "\"");
    return v;
}

// Reals in units become 20.12 fixed point, rounded half away from zero.
int64_t toFixed(const TiXmlElement* e, const std::string& text, bool raw, int64_t lo, int64_t hi) {
    // With raw set, the text is already the fixed-point integer. Otherwise "1.5" gives 6144 and
    // "-0.5" gives -2048. The range check runs on the rounded double before the cast, so an
    // oversized value fails instead of wrapping.
    if (raw) return parseInteger(e, text, lo, hi);
    double scaled = std::round(parseReal(e, text) * 4096.0);
    if (scaled < static_cast<double>(lo) || scaled > static_cast<double>(hi)) fail(e, "value is out of range");
    return static_cast<int64_t>(scaled);
}

// Only "true" or "1" count as raw; any other value, or no attribute, means the text is in units.
bool isRaw(const TiXmlElement* e) {
    const char* r = e->Attribute("raw");
    return r != nullptr && (std::strcmp(r, "true") == 0 || std::strcmp(r, "1") == 0);
}

// The value word of a scalar of type t written as text (element e for messages).
uint32_t scalarWord(const TiXmlElement* e, const std::string& t, const std::string& text, bool raw, bool narrow) {
    // narrow is set for array items, which are packed into 1 or 2 bytes, so their range shrinks to
    // what fits that width, signed or unsigned. A member keeps a full word and accepts INT32_MIN
    // to UINT32_MAX, so an int8 member "300" is stored as 300.
    const int64_t lo32 = INT32_MIN, hi32 = UINT32_MAX;
    if (t == "bool8") {
        std::string v = trim(text);
        if (v == "true") return 1;
        if (v == "false") return 0;
        return static_cast<uint32_t>(parseInteger(e, v, narrow ? -128 : lo32, narrow ? 255 : hi32));
    }
    // fx32 always fills a full word, so narrow does not change its range, and values above
    // INT32_MAX are refused.
    if (t == "fx32") return static_cast<uint32_t>(toFixed(e, text, raw, INT32_MIN, INT32_MAX));
    if (t == "fx16") return static_cast<uint32_t>(toFixed(e, text, raw, narrow ? -32768 : lo32, narrow ? 65535 : hi32));
    if (t == "float") {
        // The value is rounded to single precision, and its bit pattern is copied into the word
        // with memcpy.
        float f = static_cast<float>(parseReal(e, text));
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return bits;
    }
    if (narrow && elementBytes(t) == 1) return static_cast<uint32_t>(parseInteger(e, text, -128, 255));
    if (narrow && elementBytes(t) == 2) return static_cast<uint32_t>(parseInteger(e, text, -32768, 65535));
    return static_cast<uint32_t>(parseInteger(e, text, lo32, hi32));
}

// Builds one image into mOut in a single run. The string table pass fills mIndex, and emission
// only reads it, so an instance serves one run.
class Compiler {
public:
    explicit Compiler(RdfImage& out) : mOut(out) {}

    void run(const TiXmlElement* root) {
        // Names must be collected and indexed before any member is emitted, because emitMember
        // looks indices up with mIndex.at. buildStringTable reserves the header at offset 0. The
        // root reference in its second word is written last, once the root's offset is known.
        if (std::strcmp(root->Value(), "resource") != 0) fail(root, "the root element must be <resource>");
        collectNames(root);
        buildStringTable();
        uint32_t rootOffset = emitResource(root);
        putRef(4, rootOffset);
        mOut.rootOffset = rootOffset;
        // Relocations are pushed in emission order, with the root reference last. Sorting puts
        // them in ascending order.
        std::sort(mOut.relocations.begin(), mOut.relocations.end());
    }

private:
    // ---- names -------------------------------------------------------
    void addName(const std::string& n) { mNames.insert(n); }

    // Returns the type name stored for a member: the tag itself for typed elements, the type
    // attribute for <member>, and the type attribute plus "[]" for arrays, so <array type="int16">
    // gives "int16[]".
    std::string typeNameOf(const TiXmlElement* e) const {
        std::string_view tag = e->Value();
        const char* t = e->Attribute("type");
        std::string_view type = t != nullptr ? t : "";
        if (tag == "array") return std::string(type) + "[]";
        return std::string(tag == "member" ? type : tag);
    }

    // Visits the same elements emission will, recursing into non-null sub-resources and resource
    // arrays, so every name emitMember looks up is in mNames. Null resources are skipped because
    // they store no members.
    void collectNames(const TiXmlElement* resource) {
        for (const TiXmlElement* m = resource->FirstChildElement(); m != nullptr; m = m->NextSiblingElement()) {
            const char* name = m->Attribute("name");
            if (name == nullptr || *name == '\0') fail(m, "needs a name");
            addName(name);
            std::string type = typeNameOf(m);
            // A bare "[]" means an array with no type attribute.
            if (type.empty() || type == "[]") fail(m, "needs a type");
            addName(type);
            std::string tag = m->Value();
            if (tag == "resource" && !isNull(m)) collectNames(m);
            if (tag == "array" && type == "resource[]")
                for (const TiXmlElement* r = m->FirstChildElement(); r != nullptr; r = r->NextSiblingElement())
                    if (std::strcmp(r->Value(), "resource") == 0 && !isNull(r)) collectNames(r);
        }
    }

    // Sorting by hash makes a name's index equal to its position in the hash array. Two names with
    // equal hashes could not be told apart by hash, so any collision aborts. Duplicate names
    // cannot reach here because mNames is a set.
    void buildStringTable() {
        std::vector<std::pair<uint32_t, std::string>> sorted;
        for (const std::string& n : mNames) sorted.emplace_back(gStringHash(n.c_str()), n);
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i].first == sorted[i - 1].first)
                throw CompileError{"the names \"" + sorted[i - 1].second + "\" and \"" + sorted[i].second +
                                   "\" share the hash " + std::to_string(sorted[i].first)};
        // The image is still empty, so the 8-byte header lands at offset 0. Word 0 refers to the
        // string table and word 4 to the root resource.
        alloc(8, 4);  // header
        uint32_t n = static_cast<uint32_t>(sorted.size());
        // The string table record is three words: the name count, a reference to the hash array,
        // and a reference to the array of name-text references.
        uint32_t table = alloc(12, 4);
        putRef(0, table);
        putWord(table, n);
        uint32_t hashes = alloc(4 * n, 4);
        uint32_t strings = alloc(4 * n, 4);
        putRef(table + 4, hashes);
        putRef(table + 8, strings);
        // The name texts are allocated inside this loop, after both arrays, so they follow the
        // table in the image.
        for (uint32_t i = 0; i < n; ++i) {
            mIndex[sorted[i].second] = static_cast<int16_t>(i);
            putWord(hashes + 4 * i, sorted[i].first);
            putRef(strings + 4 * i, text(sorted[i].second));
        }
        if (n > 32767) throw CompileError{"more than 32767 names"};
    }

    // Only the exact value "true" marks a null resource.
    static bool isNull(const TiXmlElement* e) {
        const char* v = e->Attribute("null");
        return v != nullptr && std::strcmp(v, "true") == 0;
    }

    // ---- image -------------------------------------------------------
    uint32_t alloc(uint32_t size, uint32_t align) {
        // Pads with zero bytes up to the alignment, then appends size zero bytes. Unwritten fields
        // and text terminators are therefore zero. Returns the offset where the block starts.
        std::vector<unsigned char>& b = mOut.rdf;
        while (b.size() % align != 0) b.push_back(0);
        uint32_t at = static_cast<uint32_t>(b.size());
        b.resize(b.size() + size, 0);
        return at;
    }
    // Writes in host byte order. The offset must lie inside a block that is already allocated.
    void putWord(uint32_t at, uint32_t v) { std::memcpy(mOut.rdf.data() + at, &v, 4); }
    // Every reference word is written through here, which is how the relocation list covers them
    // all. A reference written with putWord alone would not be listed.
    void putRef(uint32_t at, uint32_t target) {
        putWord(at, target);
        mOut.relocations.push_back(static_cast<int32_t>(at));
    }
    // Identical texts are written once and shared; a string member whose text equals a name reuses
    // that name's bytes. alloc's zero fill supplies the terminating byte.
    uint32_t text(const std::string& s) {
        auto it = mTexts.find(s);
        if (it != mTexts.end()) return it->second;
        uint32_t at = alloc(static_cast<uint32_t>(s.size()) + 1, 1);
        std::memcpy(mOut.rdf.data() + at, s.data(), s.size());
        mTexts[s] = at;
        return at;
    }

    // ---- members -----------------------------------------------------
    struct Member {
        // type and name are string-table indices. value is either a plain word or an image offset,
        // and reference decides whether it joins the relocation list.
        int16_t type;
        int16_t name;
        uint32_t value;
        bool reference;
    };

    // Child resources, arrays and texts are emitted inside emitMember before this block is
    // allocated, so they sit at lower offsets than the block that refers to them. The block is a
    // count word followed by 8-byte records: a 16-bit type index, a 16-bit name index and the
    // value word.
    uint32_t emitResource(const TiXmlElement* e) {
        std::vector<Member> members;
        std::set<std::string> seen;
        for (const TiXmlElement* m = e->FirstChildElement(); m != nullptr; m = m->NextSiblingElement()) {
            std::string name = m->Attribute("name");
            // Member names must be unique within one resource; the same name in different
            // resources is fine.
            if (!seen.insert(name).second) fail(m, "repeats the member name \"" + name + "\"");
            members.push_back(emitMember(m));
        }
        // Three members take 4 + 3 * 8 = 28 bytes.
        uint32_t at = alloc(4 + 8 * static_cast<uint32_t>(members.size()), 4);
        putWord(at, static_cast<uint32_t>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            uint32_t rec = at + 4 + 8 * static_cast<uint32_t>(i);
            uint16_t type = static_cast<uint16_t>(members[i].type), name = static_cast<uint16_t>(members[i].name);
            std::memcpy(mOut.rdf.data() + rec, &type, 2);
            std::memcpy(mOut.rdf.data() + rec + 2, &name, 2);
            // Only references are listed for relocation; plain values and the null marker are
            // written as is.
            if (members[i].reference) putRef(rec + 4, members[i].value);
            else putWord(rec + 4, members[i].value);
        }
        return at;
    }

    Member emitMember(const TiXmlElement* m) {
        std::string tag = m->Value();
        std::string type = typeNameOf(m);
        // mIndex.at throws std::out_of_range for a name not in the table, and compileRdf reports
        // that as an internal error.
        Member out{mIndex.at(type), mIndex.at(m->Attribute("name")), 0, false};
        if (tag == "member") {
            const char* v = m->Attribute("value");
            // A <member> stores its value attribute as the word, under whatever type name it
            // carries. A missing attribute parses as empty text and fails.
            out.value = static_cast<uint32_t>(parseInteger(m, v ? v : "", INT32_MIN, UINT32_MAX));
        } else if (isScalarType(tag)) {
            out.value = scalarWord(m, tag, textOf(m), isRaw(m), false);
        } else if (tag == "string") {
            out.value = text(textOf(m));
            out.reference = true;
        } else if (tag == "resource") {
            if (isNull(m)) {
                // A null resource stores the word 0xFFFFFFFF and is not a reference, so no
                // relocation is listed for it.
                out.value = UINT32_MAX;
            } else {
                out.value = emitResource(m);
                out.reference = true;
            }
        } else if (tag == "array") {
            // Strips the "[]" that typeNameOf appended, leaving the element type.
            out.value = emitArray(m, type.substr(0, type.size() - 2));
            out.reference = true;
        } else if (tag == "fileidlist") {
            // fileid's element width is 4, so items are read with the full word range even though
            // narrow is set.
            std::vector<uint32_t> ids = items(m, "fileid");
            uint32_t list = alloc(4 + 4 * static_cast<uint32_t>(ids.size()), 4);
            putWord(list, static_cast<uint32_t>(ids.size()));
            for (size_t i = 0; i < ids.size(); ++i) putWord(list + 4 + 4 * static_cast<uint32_t>(i), ids[i]);
            // The member refers to a separate word, which in turn refers to the count-prefixed
            // list. That makes two relocations per file id list.
            uint32_t word = alloc(4, 4);
            putRef(word, list);
            out.value = word;
            out.reference = true;
        } else if (tag == "vector3fx") {
            // Three fx32 words, 12 bytes in all. raw is taken from the vector element itself.
            out.value = numbers(m, 3, [&](const std::string& t) { return scalarWord(m, "fx32", t, isRaw(m), false); }, 4);
            out.reference = true;
        } else if (tag == "color") {
            // Four values from 0 to 255, stored as one byte each.
            out.value = numbers(m, 4, [&](const std::string& t) { return static_cast<uint32_t>(parseInteger(m, t, 0, 255)); }, 1);
            out.reference = true;
        } else {
            fail(m, "is not a member kind (see --help)");
        }
        return out;
    }

    // Splits the text at whitespace and commas, so "1, 2 3" gives three parts, and requires
    // exactly count of them. Each converted word contributes its first bytes bytes of memory,
    // which on a little-endian host are its low bytes. The block is always 4-aligned.
    template <class F>
    uint32_t numbers(const TiXmlElement* m, int count, F convert, int bytes) {
        std::vector<std::string> parts;
        std::string t = textOf(m);
        size_t pos = 0;
        while (true) {
            size_t a = t.find_first_not_of(" \t\r\n,", pos);
            if (a == std::string::npos) break;
            size_t b = t.find_first_of(" \t\r\n,", a);
            parts.push_back(t.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            pos = b;
        }
        if (static_cast<int>(parts.size()) != count) fail(m, "needs " + std::to_string(count) + " numbers");
        uint32_t at = alloc(static_cast<uint32_t>(count * bytes), 4);
        for (int i = 0; i < count; ++i) {
            uint32_t v = convert(parts[static_cast<size_t>(i)]);
            std::memcpy(mOut.rdf.data() + at + static_cast<uint32_t>(i * bytes), &v, static_cast<size_t>(bytes));
        }
        return at;
    }

    // Every child must be an <item>. raw on the array applies to all its items; raw on an item
    // applies to that item only. Values are range-checked for packed storage.
    std::vector<uint32_t> items(const TiXmlElement* m, const std::string& type) {
        std::vector<uint32_t> values;
        for (const TiXmlElement* i = m->FirstChildElement(); i != nullptr; i = i->NextSiblingElement()) {
            if (std::strcmp(i->Value(), "item") != 0) fail(i, "must be an <item>");
            values.push_back(scalarWord(i, type, textOf(i), isRaw(m) || isRaw(i), true));
        }
        return values;
    }

    // The block is a count word followed by the elements. Resource and string elements are 4-byte
    // references; a null resource stores 0xFFFFFFFF without a relocation. Scalars are packed at
    // their width, so three int16 items take 4 + 6 = 10 bytes.
    uint32_t emitArray(const TiXmlElement* m, const std::string& element) {
        std::vector<uint32_t> words;
        std::vector<bool> refs;
        int bytes = 4;
        if (element == "resource") {
            for (const TiXmlElement* r = m->FirstChildElement(); r != nullptr; r = r->NextSiblingElement()) {
                if (std::strcmp(r->Value(), "resource") != 0) fail(r, "must be a <resource>");
                bool null = isNull(r);
                words.push_back(null ? UINT32_MAX : emitResource(r));
                refs.push_back(!null);
            }
        } else if (element == "string") {
            for (const TiXmlElement* i = m->FirstChildElement(); i != nullptr; i = i->NextSiblingElement()) {
                if (std::strcmp(i->Value(), "item") != 0) fail(i, "must be an <item>");
                words.push_back(text(textOf(i)));
                refs.push_back(true);
            }
        } else if (isScalarType(element)) {
            words = items(m, element);
            refs.assign(words.size(), false);
            bytes = elementBytes(element);
        } else {
            fail(m, "has an unknown element type \"" + element + "\"");
        }
        // Element resources and texts were emitted above, so the array block follows them in the
        // image.
        uint32_t at = alloc(4 + static_cast<uint32_t>(bytes) * static_cast<uint32_t>(words.size()), 4);
        putWord(at, static_cast<uint32_t>(words.size()));
        for (size_t i = 0; i < words.size(); ++i) {
            uint32_t slot = at + 4 + static_cast<uint32_t>(bytes) * static_cast<uint32_t>(i);
            if (refs[i]) putRef(slot, words[i]);
            else std::memcpy(mOut.rdf.data() + slot, &words[i], static_cast<size_t>(bytes));
        }
        return at;
    }

    RdfImage& mOut;
    std::set<std::string> mNames;
    std::map<std::string, int16_t> mIndex;
    std::map<std::string, uint32_t> mTexts;
};
}  // namespace

// out is reset first so nothing from an earlier use remains. On failure it may hold a partial
// image, and error holds the message.
bool compileRdf(const TiXmlElement* root, RdfImage& out, std::string& error) {
    out = RdfImage();
    try {
        Compiler(out).run(root);
    } catch (const CompileError& e) {
        error = e.text;
        return false;
    } catch (const std::out_of_range&) {
        // A lookup through mIndex.at failed, meaning collectNames did not record a name that
        // emission needed.
        error = "internal error: a name is missing from the string table";
        return false;
    }
    return true;
}

// count is passed separately from the list, so the stored count can differ from the number of
// offsets. All values are copied in host byte order.
std::vector<unsigned char> encodeRaf(const std::vector<int32_t>& relocations, int32_t count) {
    std::vector<unsigned char> raf(4 + 4 * relocations.size());
    std::memcpy(raf.data(), &count, 4);
    for (size_t i = 0; i < relocations.size(); ++i) std::memcpy(raf.data() + 4 + 4 * i, &relocations[i], 4);
    return raf;
}
