// The getters of the engine resource tree: member lookup by name hash, the
// typed values with their defaults and warnings, the array views and the
// type tests.
#include "RacingEngine/Common/SR_Resources.h"

#include <string>

#include "General/Base/Hash.h"
#include "General/Debug/Trace.h"
#include "Platform/MissingName.h"
#include "RacingEngine/Common/BinarySearch.h"

namespace {
// Substitutes "(null)" for a null name so the warning's %s never receives a null pointer.
const char* printable(MemberName name) { return name.c_str() != nullptr ? name.c_str() : "(null)"; }

// A member asked for and not found: the trace, and the device's missing-name report.
#define RES_WARN(format, name)                                            \
    do {                                                                  \
        trace(__FILE__, __LINE__, false, false, format, printable(name)); \
        Platform::reportMissing("resource-tree member", printable(name)); \
    } while (false)

// Comparator for gBinarySearch over the string table's hash words: index selects the 4-byte word
// at offset 4 x index, read with readWord, and the result orders key against it as unsigned
// values, so the search needs the hashes stored in ascending unsigned order.
int compareHash(const void* key, const void* array, int index) {
    uint32_t k = *static_cast<const uint32_t*>(key);
    uint32_t h = SResources::readWord(static_cast<const unsigned char*>(array) + 4 * static_cast<size_t>(index));
    return k > h ? 1 : (k < h ? -1 : 0);
}

// Every lookup goes through the string table of the global root sResource; before a root is set
// this is null and every getMember call finds nothing.
const SStringTable* table() {
    return SResources::sResource != nullptr ? SResources::sResource->getStringTable() : nullptr;
}

// Bytes per stored element passed to resolveArray; resource and string elements are 4-byte
// references in the data whatever the host pointer size, which the two specialisations fix.
template <class T>
constexpr uint32_t kElementSize = sizeof(T);
template <>
constexpr uint32_t kElementSize<SResource*> = 4;
template <>
constexpr uint32_t kElementSize<const char*> = 4;

// How the PICK macro classifies a member for the indexed getters: absent, of the scalar type, of
// the array type, or of any other type.
enum class Pick { Missing, Scalar, Array, Other };
}  // namespace

// Strips the last two characters, the "[]", and maps the base name to its element size: "fx16[]"
// gives "fx16" and 2, while "fx32[]", "resource[]" and any unlisted name give 4.
uint32_t SResources::elementSizeOf(const char* typeName) {
    size_t n = std::strlen(typeName);
    std::string base(typeName, n >= 2 ? n - 2 : n);
    if (base == "bool8" || base == "int8" || base == "uint8") return 1;
    if (base == "int16" || base == "uint16" || base == "fx16") return 2;
    return 4;
}

// ---- string table -------------------------------------------------------

int32_t SStringTable::getCount() const { return static_cast<int32_t>(SResources::readWord(this)); }

// The table is a count word followed by a reference at offset 4 to n hash words and one at offset
// 8 to n string references; resolve turns the reference into a pointer checked for n words at
// 4-byte alignment. An index outside 0..n-1, no root or an unresolvable array gives 0.
uint32_t SStringTable::getHash(int32_t index) const {
    int32_t n = getCount();
    if (index < 0 || index >= n || SResources::sResource == nullptr) return 0;
    const unsigned char* hashes =
        SResources::sResource->resolve(reinterpret_cast<const unsigned char*>(this) + 4, 4 * static_cast<uint32_t>(n), 4);
    return hashes != nullptr ? SResources::readWord(hashes + 4 * static_cast<size_t>(index)) : 0;
}

// Same layout as getHash but through the reference at offset 8; each element is itself resolved to
// its string, and any failure gives null.
const char* SStringTable::getString(int32_t index) const {
    int32_t n = getCount();
    if (index < 0 || index >= n || SResources::sResource == nullptr) return nullptr;
    const unsigned char* strings =
        SResources::sResource->resolve(reinterpret_cast<const unsigned char*>(this) + 8, 4 * static_cast<uint32_t>(n), 4);
    return strings != nullptr ? SResources::sResource->resolveString(strings + 4 * static_cast<size_t>(index)) : nullptr;
}

// Hashes name and bisects the hash array with compareHash; the match is by hash alone, the string
// itself is not compared, and a null name or no root gives -1.
int32_t SStringTable::getIndexOf(const char* name) const {
    if (name == nullptr || SResources::sResource == nullptr) return -1;
    int32_t n = getCount();
    const unsigned char* hashes =
        SResources::sResource->resolve(reinterpret_cast<const unsigned char*>(this) + 4, 4 * static_cast<uint32_t>(n), 4);
    if (hashes == nullptr) return -1;
    uint32_t key = gStringHash(name);
    return gBinarySearch(&key, hashes, n, compareHash);
}

// ---- members -----------------------------------------------------------

int32_t SResource::getMemberCount() const { return static_cast<int32_t>(SResources::readWord(this)); }

// Member records follow the count word back to back, so record index sits at offset 4 + index x
// sizeof(SResourceMember); an index out of range gives null.
const SResourceMember* SResource::getMemberAt(int32_t index) const {
    if (index < 0 || index >= getMemberCount()) return nullptr;
    return reinterpret_cast<const SResourceMember*>(reinterpret_cast<const unsigned char*>(this) + 4) + index;
}

// Translates the name to its string-table index, then scans the members linearly for a record
// whose name field equals it; the first such record wins. A null name, no table or a name not in
// the table gives null without a warning, which the callers add.
const SResourceMember* SResource::getMember(MemberName name) const {
    const SStringTable* t = table();
    if (t == nullptr || name.c_str() == nullptr) return nullptr;
    int32_t index = t->getIndexOf(name.c_str());
    if (index < 0) return nullptr;
    int32_t n = getMemberCount();
    for (int32_t i = 0; i < n; ++i) {
        const SResourceMember* m = getMemberAt(i);
        if (m->name == index) return m;
    }
    return nullptr;
}

Boolean SResource::hasMember(MemberName name) const { return Boolean(getMember(name) != nullptr); }

// Types are string-table indices too: the member matches when its type index equals typeName's,
// and a type name absent from the table never matches.
bool SResource::hasType(const SResourceMember* m, const char* typeName) const {
    const SStringTable* t = table();
    if (t == nullptr) return false;
    int32_t index = t->getIndexOf(typeName);
    return index >= 0 && m->type == index;
}

// The member's value word references a counted array of kElementSize<T>-byte elements; the view
// returned covers length elements at data, and an unresolvable array traces and gives an empty
// view.
template <class T>
SArray<T> SResource::arrayOf(const SResourceMember* m, const char* typeName) const {
    int32_t length = 0;
    const unsigned char* data = SResources::sResource->resolveArray(valueWord(m), kElementSize<T>, length);
    if (data == nullptr) {
        TRACE("[SResources] Member of type %s holds no valid array.\n", typeName);
        return SArray<T>();
    }
    return SArray<T>(length, data);
}

// Declares m and kind in the calling getter's scope; the scalar type is tested before the array
// type, and any other type, including another scalar kind, is Other.
#define PICK(scalarType, arrayType)                                                   \
    const SResourceMember* m = getMember(name);                                       \
    Pick kind = m == nullptr                  ? Pick::Missing                          \
                : hasType(m, scalarType)      ? Pick::Scalar                           \
                : hasType(m, arrayType)       ? Pick::Array                            \
                                              : Pick::Other

// ---- getters by name ----------------------------------------------------

SResource* SResource::getResource(MemberName name) const {
    // A value of -1 marks a member that references no resource: null comes back without a trace,
    // unlike a reference that resolveResource rejects.
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getResource(%s) does not exist\n", name);
        return nullptr;
    }
    if (m->value == -1) return nullptr;
    SResource* r = SResources::sResource->resolveResource(valueWord(m));
    if (r == nullptr) TRACE("[SResources] Member %s holds no valid resource reference.\n", printable(name));
    return r;
}

// The id is the member's value word itself, not a reference to resolve; the type is not checked.
FileId SResource::getFileId(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: FileId with name %s does not exist\n", name);
        return FileId(-1);
    }
    return FileId(m->value);
}

LString SResource::getLString(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: LocId with name %s does not exist\n", name);
        return LString(-1);
    }
    return LString(m->value);
}

// Keeps the low 16 bits: a stored 0x12345 gives 0x2345, and a stored -1 gives 65535, not the -1
// used for a missing member.
int32_t SResource::getLocId(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: LocId with name %s does not exist\n", name);
        return -1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(m->value) & 0xFFFFu);
}

// Never null: a missing member and an unresolvable reference both give "invalid", so the result
// can be printed without a check.
const char* SResource::getString(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: String with name %s does not exist\n", name);
        return "invalid";
    }
    const char* s = SResources::sResource->resolveString(valueWord(m));
    if (s == nullptr) TRACE("[SResources] Member %s holds no valid string reference.\n", printable(name));
    return s != nullptr ? s : "invalid";
}

// Returns the value word as it is; the type is not checked, so any member's raw word comes back,
// including a reference or float bits.
fx32 SResource::getFx32(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: Int with name %s does not exist\n", name);
        return 0;
    }
    return m->value;
}

int32_t SResource::getInt32(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getInt32 with name %s does not exist\n", name);
        return 0;
    }
    return m->value;
}

uint32_t SResource::getUInt32(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: Int with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<uint32_t>(m->value);
}

// The word's bits are reinterpreted as a float through memcpy, not converted; a missing member
// gives 1.0f, unlike the 0 of the integer getters.
float SResource::getFloat(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: Fx32 with name %s does not exist\n", name);
        return 1.0f;
    }
    float f;
    std::memcpy(&f, &m->value, sizeof f);
    return f;
}

// Any nonzero word is True, so 2 and -1 both read as True.
Boolean SResource::getBool(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: bool with name %s does not exist\n", name);
        return False;
    }
    return Boolean(m->value != 0);
}

// Truncates to the low 16 bits and sign-extends through uint16_t: a stored 0xFFFF gives -1, and
// 0x18000 gives -32768.
int16_t SResource::getInt16(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getInt16 with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<int16_t>(static_cast<uint16_t>(m->value));
}

uint16_t SResource::getUInt16(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getUInt16 with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<uint16_t>(m->value);
}

fx16 SResource::getFx16(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getFx16 with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<fx16>(static_cast<uint16_t>(m->value));
}

// Keeps the low byte and returns it unsigned, so a stored -1 gives 255.
unsigned char SResource::getInt8(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getInt8 with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<unsigned char>(m->value);
}

unsigned char SResource::getUInt8(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getUInt8 with name %s does not exist\n", name);
        return 0;
    }
    return static_cast<unsigned char>(m->value);
}

// Resolves the value as a reference to 4 bytes at 1-byte alignment and returns resolve's pointer,
// null when it rejects the reference.
const unsigned char* SResource::getColor(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getResource(%s) does not exist\n", name);
        return nullptr;
    }
    return SResources::sResource->resolve(valueWord(m), 4, 1);
}

// A missing member gives Vector3Fx::ZERO without a warning; otherwise the reference is resolved to
// a Vector3Fx-sized, Vector3Fx-aligned block, with ZERO again when that fails.
const Vector3Fx& SResource::getVector3Fx(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) return Vector3Fx::ZERO;
    const unsigned char* t = SResources::sResource->resolve(valueWord(m), sizeof(Vector3Fx), alignof(Vector3Fx));
    return t != nullptr ? *reinterpret_cast<const Vector3Fx*>(t) : Vector3Fx::ZERO;
}

// ---- getters by name and index -------------------------------------------

SResource* SResource::getResource(MemberName name, int index) const {
    // A scalar resource member ignores index; for an array the index goes straight to the view's
    // operator[] with no range check here, and a member of any other type gives null without a
    // warning.
    PICK("resource", "resource[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: FileId with name %s does not exist\n", name); return nullptr;
        case Pick::Scalar: return m->value == -1 ? nullptr : SResources::sResource->resolveResource(valueWord(m));
        case Pick::Array: return arrayOf<SResource*>(m, "resource[]")[index];
        default: return nullptr;
    }
}

FileId SResource::getFileId(MemberName name, int index) const {
    PICK("fileid", "fileid[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: FileId with name %s does not exist\n", name); return FileId(FileId::INVALID_ID);
        case Pick::Scalar: return FileId(m->value);
        case Pick::Array: {
            SArray<FileId> a = arrayOf<FileId>(m, "fileid[]");
            // An empty fileid array, including one arrayOf could not resolve, gives INVALID_ID
            // rather than being indexed.
            return a.mLength == 0 ? FileId(FileId::INVALID_ID) : a[index];
        }
        default: return FileId(FileId::INVALID_ID);
    }
}

LString SResource::getLString(MemberName name, int index) const {
    PICK("lstring", "lstring[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: LString with name %s does not exist\n", name); return LString(LString::INVALID_ID);
        case Pick::Scalar: return LString(m->value);
        case Pick::Array: return arrayOf<LString>(m, "lstring[]")[index];
        default: return LString(LString::INVALID_ID);
    }
}

// A missing member, another type and a null result all give "unknown", where the single-argument
// getString gives "invalid".
const char* SResource::getString(MemberName name, int index) const {
    PICK("string", "string[]");
    const char* s = nullptr;
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: getString with name %s does not exist\n", name); return "unknown";
        case Pick::Scalar: s = SResources::sResource->resolveString(valueWord(m)); break;
        case Pick::Array: s = arrayOf<const char*>(m, "string[]")[index]; break;
        default: break;
    }
    return s != nullptr ? s : "unknown";
}

fx32 SResource::getFx32(MemberName name, int index) const {
    PICK("fx32", "fx32[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: fx32 with name %s does not exist\n", name); return 0;
        // A scalar member answers every index with its one value, which lets srFx32Element treat
        // it as an array of any length.
        case Pick::Scalar: return m->value;
        // fx32[] elements are read as 4-byte int32_t words.
        case Pick::Array: return arrayOf<int32_t>(m, "fx32[]")[index];
        default: return 0;
    }
}

int32_t SResource::getInt32(MemberName name, int index) const {
    PICK("int32", "int32[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: int32 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return m->value;
        case Pick::Array: return arrayOf<int32_t>(m, "int32[]")[index];
        default: return 0;
    }
}

uint32_t SResource::getUInt32(MemberName name, int index) const {
    PICK("uint32", "uint32[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: uint32 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<uint32_t>(m->value);
        case Pick::Array: return arrayOf<uint32_t>(m, "uint32[]")[index];
        default: return 0;
    }
}

int16_t SResource::getInt16(MemberName name, int index) const {
    PICK("int16", "int16[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: int16 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<int16_t>(static_cast<uint16_t>(m->value));
        case Pick::Array: return arrayOf<int16_t>(m, "int16[]")[index];
        default: return 0;
    }
}

uint16_t SResource::getUInt16(MemberName name, int index) const {
    PICK("uint16", "uint16[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: uint16 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<uint16_t>(m->value);
        case Pick::Array: return arrayOf<uint16_t>(m, "uint16[]")[index];
        default: return 0;
    }
}

fx16 SResource::getFx16(MemberName name, int index) const {
    PICK("fx16", "fx16[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: fx16 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<fx16>(static_cast<uint16_t>(m->value));
        // fx16[] elements are read as 2-byte int16_t values, the size elementSizeOf gives for that
        // type.
        case Pick::Array: return arrayOf<int16_t>(m, "fx16[]")[index];
        default: return 0;
    }
}

unsigned char SResource::getInt8(MemberName name, int index) const {
    PICK("int8", "int8[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: int8 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<unsigned char>(m->value);
        // int8[] elements come back as unsigned bytes, the same view uint8[] uses.
        case Pick::Array: return arrayOf<unsigned char>(m, "int8[]")[index];
        default: return 0;
    }
}

unsigned char SResource::getUInt8(MemberName name, int index) const {
    PICK("uint8", "uint8[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: uint8 with name %s does not exist\n", name); return 0;
        case Pick::Scalar: return static_cast<unsigned char>(m->value);
        case Pick::Array: return arrayOf<unsigned char>(m, "uint8[]")[index];
        default: return 0;
    }
}

Boolean SResource::getBool(MemberName name, int index) const {
    PICK("bool8", "bool8[]");
    switch (kind) {
        case Pick::Missing: RES_WARN("Warning: bool with name %s does not exist\n", name); return False;
        case Pick::Scalar: return Boolean(m->value != 0);
        // The element byte as stored, not reduced to 0 or 1.
        case Pick::Array: return Boolean(static_cast<int32_t>(arrayOf<unsigned char>(m, "bool8[]")[index]));
        default: return False;
    }
}

// ---- array getters ------------------------------------------------------

#define ARRAY_GETTER(Fn, T, typeName, warning)                 \
    SArray<T> SResource::Fn(MemberName name) const {           \
        const SResourceMember* m = getMember(name);            \
        if (m == nullptr) {                                    \
            RES_WARN(warning, name);                           \
            return SArray<T>();                                \
        }                                                      \
        if (!hasType(m, typeName)) return SArray<T>();         \
        return arrayOf<T>(m, typeName);                        \
    }

// Each generated getter warns only when the member is missing; a member of another type gives an
// empty array silently.
ARRAY_GETTER(getResourceArray, SResource*, "resource[]", "Warning: getResource(%s) does not exist.\n")
ARRAY_GETTER(getFileIdArray, FileId, "fileid[]", "Warning: getFileId(%s) does not exist.\n")
ARRAY_GETTER(getStringArray, const char*, "string[]", "Warning: String with name %s does not exist\n")
ARRAY_GETTER(getLStringArray, LString, "lstring[]", "Warning: getLString(%s) does not exist.\n")
ARRAY_GETTER(getFx32Array, int32_t, "fx32[]", "Warning: getFx32(%s) does not exist.\n")
ARRAY_GETTER(getFx16Array, int16_t, "fx16[]", "Warning: getFx32(%s) does not exist.\n")
ARRAY_GETTER(getFloatArray, float, "float[]", "Warning: getFx32(%s) does not exist.\n")
ARRAY_GETTER(getInt32Array, int32_t, "int32[]", "Warning: getInt32(%s) does not exist.\n")
ARRAY_GETTER(getUInt32Array, uint32_t, "uint32[]", "Warning: getInt32(%s) does not exist.\n")
ARRAY_GETTER(getInt16Array, int16_t, "int16[]", "Warning: getInt32(%s) does not exist.\n")
ARRAY_GETTER(getUInt16Array, uint16_t, "uint16[]", "Warning: getInt32(%s) does not exist.\n")
ARRAY_GETTER(getInt8Array, unsigned char, "int8[]", "Warning: getInt8Array(%s) does not exist.\n")
ARRAY_GETTER(getUInt8Array, unsigned char, "uint8[]", "Warning: getInt32(%s) does not exist.\n")

SArray<unsigned char> SResource::getBoolArray(MemberName name) const {
    // Unlike the ARRAY_GETTER functions, a missing member gives an empty array with no warning.
    const SResourceMember* m = getMember(name);
    if (m == nullptr || !hasType(m, "bool8[]")) return SArray<unsigned char>();
    return arrayOf<unsigned char>(m, "bool8[]");
}

SArray<FileId> SResource::getFileIdList(MemberName name) const {
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getFileIdList(%s) does not exist.\n", name);
        return SArray<FileId>();
    }
    if (!hasType(m, "fileidlist")) return SArray<FileId>();
    // The value references a word that references the counted list.
    const unsigned char* inner = SResources::sResource->resolve(valueWord(m), 4, 4);
    int32_t length = 0;
    // A failed first resolve skips the second, and either failure traces once and gives an empty
    // list.
    const unsigned char* data = inner != nullptr ? SResources::sResource->resolveArray(inner, 4, length) : nullptr;
    if (data == nullptr) {
        TRACE("[SResources] Member %s holds no valid file id list.\n", printable(name));
        return SArray<FileId>();
    }
    return SArray<FileId>(length, data);
}

// ---- type tests ---------------------------------------------------------

#define TYPE_TEST(Fn, typeName, missingResult, warning)       \
    Boolean SResource::Fn(MemberName name) const {            \
        const SResourceMember* m = getMember(name);           \
        if (m == nullptr) {                                   \
            RES_WARN(warning, name);                          \
            return missingResult;                             \
        }                                                     \
        return Boolean(hasType(m, typeName));                 \
    }

// A missing member warns and answers True for the fx32, float, int32, fx32[] and int32[] tests but
// False for fileid and resource, so a True from the first five does not prove the member exists.
TYPE_TEST(isFx32, "fx32", True, "Warning: isFx32(%s) does not exist\n")
TYPE_TEST(isFloat, "float", True, "Warning: isFloat(%s) does not exist\n")
TYPE_TEST(isInt32, "int32", True, "Warning: isInt(%s) does not exist\n")
TYPE_TEST(isFx32Array, "fx32[]", True, "Warning: isFx32Array(%s) does not exist\n")
TYPE_TEST(isInt32Array, "int32[]", True, "Warning: isInt32Array(%s) does not exist\n")
TYPE_TEST(isFile, "fileid", False, "Warning: isFile(%s) does not exist\n")
TYPE_TEST(isResource, "resource", False, "Warning: isResource(%s) does not exist\n")

int32_t SResource::getArraySize(MemberName name) const {
    // Returns -1 for a missing member and 0 for one whose type name does not end in "[]";
    // otherwise the length resolveArray reports, with the element size taken from the type name,
    // for example 2 for "fx16[]".
    const SResourceMember* m = getMember(name);
    if (m == nullptr) {
        RES_WARN("Warning: getArraySize(%s) does not exist.\n", name);
        return -1;
    }
    // table() is non-null here because getMember found the member through it.
    const char* typeName = table()->getString(m->type);
    size_t n = typeName != nullptr ? std::strlen(typeName) : 0;
    if (n < 2 || typeName[n - 2] != '[' || typeName[n - 1] != ']') {
        trace(__FILE__, __LINE__, false, false, "Warning: getArraySize(%s) on a member that is not an Array!.\n",
              printable(name));
        return 0;
    }
    int32_t length = 0;
    // length stays 0 when the array does not resolve, so that case also reads as an empty array
    // after the trace.
    if (SResources::sResource->resolveArray(valueWord(m), SResources::elementSizeOf(typeName), length) == nullptr)
        TRACE("[SResources] Member %s holds no valid array.\n", printable(name));
    return length;
}
