// Loading the engine resource tree: reading "main.rdf" and "main.raf" from
// "Data/main.waf", checking the relocation list and the tree's header, and
// resolving reference words through the list.
#include <cstdio>

#include "General/Base/Hash.h"
#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/WafMember.h"
#include "RacingEngine/Common/SR_Resources.h"

namespace {
// Zero bytes kept after the image. resolveString only proves that a text's first byte lies inside
// the image; these zeros make every text that starts there end before the buffer does.
constexpr uint32_t kSpareBytes = 1024;
// Caps the image so that its size plus kSpareBytes still fits the int32_t that getLength returns.
constexpr int32_t kMaxImageSize = 0x7FFFFFFF - 1024;

// Reads a whole waf entry; false on a short read or a bad size.
bool readEntry(waf_archive* arc, const char* name, std::vector<unsigned char>& out) {
    waf_file* f = waf_open_asked(arc, name, "archive member");
    if (f == nullptr) return false;
    int32_t size = waf_size(f);
    bool ok = size >= 0 && size <= kMaxImageSize;
    if (ok) {
        out.assign(static_cast<size_t>(size), 0);
        // An empty entry skips the read, so an empty buffer is never handed to waf_read.
        ok = size == 0 || waf_read(f, out.data(), size) == size;
        if (!ok) TRACE("[SResources] Short read of \"%s\" (%d bytes expected).\n", name, size);
    }
    // The entry is closed on every path that opened it, whether the read succeeded or not.
    waf_close(f);
    return ok;
}
}  // namespace

SResources* SResources::sResource = nullptr;

SResources::SResources() = default;

SResources::~SResources() { unload(); }

// A second call reuses the instance and loads again. A failed load leaves the tree empty, which
// isLoaded reports.
void SResources::sCreate() {
    if (sResource == nullptr) sResource = new SResources;
    sResource->load();
}

void SResources::sDestroy() {
    // Calling sDestroy without a prior sCreate trips this assertion.
    QZK_ASSERT(sResource);
    delete sResource;
    sResource = nullptr;
}

void SResources::unload() {
    mImage.clear();
    // shrink_to_fit asks the vectors to release their storage, not only their contents.
    mImage.shrink_to_fit();
    mReference.clear();
    mReference.shrink_to_fit();
    mImageSize = 0;
}

bool SResources::load() {
    // Emptied first so that any failure below leaves no earlier tree behind.
    unload();
    waf_archive* arc = waf_archive_open("Data/main.waf", 0);
    if (arc == nullptr) return false;
    std::vector<unsigned char> rdf, raf;
    bool ok = readEntry(arc, "main.rdf", rdf) && readEntry(arc, "main.raf", raf);
    // The archive can be closed before the check because both entries are already copied into rdf
    // and raf.
    waf_archive_close(arc);
    if (!ok) return false;
    // An empty or short "main.rdf" is refused by loadImage's size test.
    return loadImage(rdf.data(), static_cast<int32_t>(rdf.size()), raf.data(), static_cast<int32_t>(raf.size()));
}

bool SResources::loadImage(const void* rdf, int32_t rdfSize, const void* raf, int32_t rafSize) {
    unload();
    // Each refusal traces the reason with two numbers and empties the tree, so a partly built
    // image is never left loaded.
    auto refuse = [this](const char* why, long a, long b) {
        TRACE("[SResources] Resource tree refused: %s (%ld, %ld).\n", why, a, b);
        unload();
        return false;
    };
    // Eight bytes are the least that holds the header's two reference words, at offsets 0 and 4.
    if (rdf == nullptr || rdfSize < 8 || rdfSize > kMaxImageSize) return refuse("image too small", rdfSize, 8);
    if (raf == nullptr || rafSize < 4) return refuse("relocation list too small", rafSize, 4);
    const auto* list = static_cast<const unsigned char*>(raf);
    int32_t count = static_cast<int32_t>(SResources::readWord(list));
    // Worked in 64 bits so a huge count cannot wrap. For example, a 12-byte list holds its count
    // and at most 2 offsets, since 4 + 4 × 2 = 12.
    if (count < 0 || 4 + 4 * static_cast<int64_t>(count) > rafSize)
        return refuse("relocation count does not fit the list", count, rafSize);

    mImageSize = static_cast<uint32_t>(rdfSize);
    // mReference holds one flag per image byte, set only at the offset where a listed word begins.
    mImage.assign(static_cast<size_t>(rdfSize) + kSpareBytes, 0);
    std::memcpy(mImage.data(), rdf, static_cast<size_t>(rdfSize));
    mReference.assign(static_cast<size_t>(rdfSize), false);
    for (int32_t i = 0; i < count; ++i) {
        int32_t offset = static_cast<int32_t>(SResources::readWord(list + 4 + 4 * static_cast<size_t>(i)));
        // An offset may be at most rdfSize − 4 so that the whole word lies inside the image; for a
        // 100-byte image, offsets run from 0 to 96.
        if (offset < 0 || offset > rdfSize - 4) return refuse("relocation offset outside the image", i, offset);
        // A duplicate offset is refused, not ignored.
        if (mReference[static_cast<size_t>(offset)]) return refuse("relocation offset listed twice", i, offset);
        uint32_t target = SResources::readWord(mImage.data() + offset);
        // Every target is range-checked once here, so later reads can assume a listed word points
        // inside the image. resolve still tests alignment and size on each use.
        if (target >= mImageSize) return refuse("reference points outside the image", offset, static_cast<long>(target));
        mReference[static_cast<size_t>(offset)] = true;
    }

    // The header's two references, the string table and every name must be usable.
    const unsigned char* table = resolve(mImage.data(), 12, 4);
    // The word at offset 0 must reference 12 bytes: the name count, then the hashes reference,
    // then the strings reference.
    if (table == nullptr) return refuse("no string table", 0, 0);
    int32_t names = static_cast<int32_t>(SResources::readWord(table));
    // The 64-bit product keeps a large count from wrapping before the 4 × names used below is
    // formed.
    if (names < 0 || static_cast<uint64_t>(names) * 4 > mImageSize)
        return refuse("string count does not fit the image", names, 0);
    const unsigned char* strings = resolve(table + 8, 4 * static_cast<uint32_t>(names), 4);
    if (resolve(table + 4, 4 * static_cast<uint32_t>(names), 4) == nullptr || strings == nullptr)
        return refuse("string table arrays do not fit", names, 0);
    const unsigned char* hashes = resolve(table + 4, 4 * static_cast<uint32_t>(names), 4);
    for (int32_t i = 0; i < names; ++i) {
        const char* name = resolveString(strings + 4 * static_cast<size_t>(i));
        if (name == nullptr) return refuse("bad name reference", i, 0);
        // Lookups by name and by index must agree: each hash is its name's,
        // and the hashes ascend strictly (sorted, no two names sharing one).
        uint32_t hash = SResources::readWord(hashes + 4 * static_cast<size_t>(i));
        if (hash != gStringHash(name)) return refuse("hash does not match its name", i, static_cast<long>(hash));
        if (i > 0 && hash <= SResources::readWord(hashes + 4 * static_cast<size_t>(i - 1)))
            return refuse("hashes not in ascending order", i, static_cast<long>(hash));
    }
    // The word at offset 4 must reference a resource whose count and member records fit inside the
    // image.
    if (resolveResource(mImage.data() + 4) == nullptr) return refuse("no root resource", 0, 0);
    long a = 0, b = 0;
    // The walk comes last because it reads the string table and the names without checking them
    // again.
    if (const char* why = findDamage(a, b)) return refuse(why, a, b);
    return true;
}

// Only the image proper counts; the spare zero bytes after it are outside.
bool SResources::contains(const void* p) const {
    const auto* b = static_cast<const unsigned char*>(p);
    return !mImage.empty() && b >= mImage.data() && b < mImage.data() + mImageSize;
}

const unsigned char* SResources::resolve(const void* word, uint32_t need, uint32_t align) const {
    if (!contains(word)) return nullptr;
    size_t pos = static_cast<size_t>(static_cast<const unsigned char*>(word) - mImage.data());
    // Only words named by the relocation list can be followed; any other word reads as no
    // reference.
    if (pos + 4 > mImageSize || !mReference[pos]) return nullptr;
    uint32_t target = SResources::readWord(mImage.data() + pos);
    if (target >= mImageSize || (align > 1 && target % align != 0)) return nullptr;
    // Worked in 64 bits so target + need cannot wrap. Target 100 with need 12 in a 108-byte image
    // ends at 112 and is refused.
    if (static_cast<uint64_t>(target) + need > mImageSize) return nullptr;
    return mImage.data() + target;
}

SResource* SResources::resolveResource(const void* word) const {
    const unsigned char* t = resolve(word, 4, 4);
    if (t == nullptr) return nullptr;
    int32_t members = static_cast<int32_t>(SResources::readWord(t));
    // A resource is a member count followed by 8-byte records; at offset 16 with 3 members it ends
    // at 16 + 4 + 24 = 44. A negative count converts to a huge end, and the sign test refuses it
    // as well.
    uint64_t end = static_cast<uint64_t>(t - mImage.data()) + 4 + 8 * static_cast<uint64_t>(members);
    if (members < 0 || end > mImageSize) return nullptr;
    return reinterpret_cast<SResource*>(const_cast<unsigned char*>(t));
}

const unsigned char* SResources::resolveArray(const void* word, uint32_t elementSize, int32_t& length) const {
    // length is zeroed first so that every refusal reports an empty array.
    length = 0;
    const unsigned char* t = resolve(word, 4, 4);
    if (t == nullptr) return nullptr;
    int32_t n = static_cast<int32_t>(SResources::readWord(t));
    uint64_t end = static_cast<uint64_t>(t - mImage.data()) + 4 + static_cast<uint64_t>(elementSize) * n;
    if (n < 0 || end > mImageSize) return nullptr;
    length = n;
    // The result points at the first element, past the length word.
    return t + 4;
}

const char* SResources::resolveString(const void* word) const {
    // Need 1 and no alignment: only the first character must lie inside the image, and the spare
    // zeros supply the terminator.
    return reinterpret_cast<const char*>(resolve(word, 1, 1));
}

// Both getters answer null while nothing is loaded.
SResource* SResources::getRoot() const { return isLoaded() ? resolveResource(mImage.data() + 4) : nullptr; }

const SStringTable* SResources::getStringTable() const {
    return isLoaded() ? reinterpret_cast<const SStringTable*>(resolve(mImage.data(), 12, 4)) : nullptr;
}
