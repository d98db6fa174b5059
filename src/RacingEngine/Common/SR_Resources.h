// The engine resource tree: a read-only image ("main.rdf") of typed, named
// members with a list of its reference words ("main.raf"), both read from
// "Data/main.waf". References stay 32-bit offsets inside the image; every
// read of one goes through SResources::resolve, which only answers for
// words the list names and targets that lie inside the image.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "General/Debug/Assert.h"
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/FileId.h"
#include "RacingEngine/Common/SR_LString.h"
#include "RacingEngine/Common/Vector3Fx.h"

class SResource;
class SStringTable;

// The name of a member, looked up by its hash.
class MemberName {
public:
    explicit MemberName(const char* name) : mName(name) {}
    const char* c_str() const { return mName; }

private:
    const char* mName;
};

// One member record: type and name as string-table indices, then the value word.
struct SResourceMember {
    int16_t type;
    int16_t name;
    int32_t value;
};
static_assert(sizeof(SResourceMember) == 8, "member records are 8 bytes");

class SResources {
public:
    SResources();
    ~SResources();
    SResources(const SResources&) = delete;
    SResources& operator=(const SResources&) = delete;

    // Creates the singleton and loads it; sDestroy frees both.
    static void sCreate();
    static void sDestroy();
    static SResources* sResource;

    // (Re)reads "main.rdf" and "main.raf" from "Data/main.waf"; false leaves it empty.
    bool load();
    // Checks and takes an image and its relocation list; any fault leaves
    // the tree empty and traces why.
    bool loadImage(const void* rdf, int32_t rdfSize, const void* raf, int32_t rafSize);
    void unload();
    bool isLoaded() const { return !mImage.empty(); }
    // The image buffer's length: the size of "main.rdf" plus 1024.
    int32_t getLength() const { return static_cast<int32_t>(mImage.size()); }

    SResource* getRoot() const;
    const SStringTable* getStringTable() const;

    // The target of the reference word at word (an address inside the
    // image), or null when the word is not a listed reference or fewer than
    // need bytes (aligned to align) lie behind its target.
    const unsigned char* resolve(const void* word, uint32_t need, uint32_t align) const;
    // Same for a resource (count and members must fit, 4-aligned).
    SResource* resolveResource(const void* word) const;
    // Same for an array record of elements of elementSize bytes; length out.
    const unsigned char* resolveArray(const void* word, uint32_t elementSize, int32_t& length) const;
    // Same for a zero-terminated string (the spare zeros after the image end every text).
    const char* resolveString(const void* word) const;
    bool contains(const void* p) const;
    // The little-endian 32-bit word stored at p (any alignment).
    static uint32_t readWord(const void* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    // Bytes per element of an array type name ("int16[]" and so on); 4 for the rest.
    static uint32_t elementSizeOf(const char* typeName);

private:
    // One walk over every resource reachable from the root: refuses member
    // names or types outside the string table, texts that run past the
    // image and arrays whose length runs past it. Null when the tree is
    // sound; otherwise the fault, with the offending offsets in a and b.
    const char* findDamage(long& a, long& b) const;
    bool isListed(const unsigned char* word) const;

    std::vector<unsigned char> mImage;    // image, then 1024 zero bytes
    uint32_t mImageSize = 0;              // size of "main.rdf"
    std::vector<bool> mReference;         // true at the offset of each listed word
};

// The sorted hashes of every member and type name and the names themselves.
class SStringTable {
public:
    int32_t getCount() const;
    uint32_t getHash(int32_t index) const;
    // The name at index, or null for an index outside the table.
    const char* getString(int32_t index) const;
    // Index of the name's hash, or -1.
    int32_t getIndexOf(const char* name) const;

private:
    SStringTable() = delete;
};

// A counted view into an array record of the image; owns nothing.
template <class T>
class SArray {
public:
    SArray() : mLength(0), mData(nullptr) {}
    SArray(int32_t length, const unsigned char* data) : mLength(length), mData(data) {}
    int32_t getLength() const { return mLength; }
    int32_t size() const { return mLength; }
    T operator[](int index) const {
        QZK_ASSERT_MSG(0 <= index && index < mLength, "index<mLength");
        return element(index);
    }

    int32_t mLength;

private:
    T element(int index) const;
    const unsigned char* mData;
};

class SResource {
public:
    int32_t getMemberCount() const;
    const SResourceMember* getMemberAt(int32_t index) const;
    const SResourceMember* getMember(MemberName name) const;
    Boolean hasMember(MemberName name) const;

    SResource* getResource(MemberName name) const;
    FileId getFileId(MemberName name) const;
    LString getLString(MemberName name) const;
    int32_t getLocId(MemberName name) const;
    const char* getString(MemberName name) const;
    fx32 getFx32(MemberName name) const;
    int32_t getInt32(MemberName name) const;
    uint32_t getUInt32(MemberName name) const;
    float getFloat(MemberName name) const;
    Boolean getBool(MemberName name) const;
    int16_t getInt16(MemberName name) const;
    uint16_t getUInt16(MemberName name) const;
    fx16 getFx16(MemberName name) const;
    unsigned char getInt8(MemberName name) const;
    unsigned char getUInt8(MemberName name) const;
    // Four bytes (red, green, blue, alpha) behind the member's reference.
    const unsigned char* getColor(MemberName name) const;
    const Vector3Fx& getVector3Fx(MemberName name) const;

    SResource* getResource(MemberName name, int index) const;
    FileId getFileId(MemberName name, int index) const;
    LString getLString(MemberName name, int index) const;
    const char* getString(MemberName name, int index) const;
    fx32 getFx32(MemberName name, int index) const;
    int32_t getInt32(MemberName name, int index) const;
    uint32_t getUInt32(MemberName name, int index) const;
    int16_t getInt16(MemberName name, int index) const;
    uint16_t getUInt16(MemberName name, int index) const;
    fx16 getFx16(MemberName name, int index) const;
    unsigned char getInt8(MemberName name, int index) const;
    unsigned char getUInt8(MemberName name, int index) const;
    Boolean getBool(MemberName name, int index) const;

    SArray<SResource*> getResourceArray(MemberName name) const;
    SArray<FileId> getFileIdArray(MemberName name) const;
    SArray<FileId> getFileIdList(MemberName name) const;
    SArray<const char*> getStringArray(MemberName name) const;
    SArray<LString> getLStringArray(MemberName name) const;
    SArray<int32_t> getFx32Array(MemberName name) const;
    SArray<int16_t> getFx16Array(MemberName name) const;
    SArray<float> getFloatArray(MemberName name) const;
    SArray<int32_t> getInt32Array(MemberName name) const;
    SArray<uint32_t> getUInt32Array(MemberName name) const;
    SArray<int16_t> getInt16Array(MemberName name) const;
    SArray<uint16_t> getUInt16Array(MemberName name) const;
    SArray<unsigned char> getInt8Array(MemberName name) const;
    SArray<unsigned char> getUInt8Array(MemberName name) const;
    SArray<unsigned char> getBoolArray(MemberName name) const;

    Boolean isFx32(MemberName name) const;
    Boolean isFloat(MemberName name) const;
    Boolean isInt32(MemberName name) const;
    Boolean isFx32Array(MemberName name) const;
    Boolean isInt32Array(MemberName name) const;
    Boolean isFile(MemberName name) const;
    Boolean isResource(MemberName name) const;

    // The length of an array member; 0 for another type, -1 when missing.
    int32_t getArraySize(MemberName name) const;

private:
    SResource() = delete;
    bool hasType(const SResourceMember* m, const char* typeName) const;
    const void* valueWord(const SResourceMember* m) const { return &m->value; }
    template <class T>
    SArray<T> arrayOf(const SResourceMember* m, const char* typeName) const;
};

// Reads the sub-resource "test" of resource and checks the getters against
// the values such a test tree is built with (stops the program on a mismatch).
void gTestData(const SResource* resource);

// Element readers: numbers are copied out of the image; references resolve.
template <class T>
inline T SArray<T>::element(int index) const {
    T v;
    std::memcpy(&v, mData + sizeof(T) * static_cast<size_t>(index), sizeof(T));
    return v;
}
template <>
inline SResource* SArray<SResource*>::element(int index) const {
    return SResources::sResource ? SResources::sResource->resolveResource(mData + 4 * static_cast<size_t>(index))
                                 : nullptr;
}
template <>
inline const char* SArray<const char*>::element(int index) const {
    return SResources::sResource ? SResources::sResource->resolveString(mData + 4 * static_cast<size_t>(index))
                                 : nullptr;
}
template <>
inline FileId SArray<FileId>::element(int index) const {
    int32_t v;
    std::memcpy(&v, mData + 4 * static_cast<size_t>(index), 4);
    return FileId(v);
}
template <>
inline LString SArray<LString>::element(int index) const {
    int32_t v;
    std::memcpy(&v, mData + 4 * static_cast<size_t>(index), 4);
    return LString(v);
}
