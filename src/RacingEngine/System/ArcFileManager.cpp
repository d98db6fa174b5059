// ArcFileManager: opening the engine data entries of "Data/main.waf" and
// answering sizes, bytes and names of files by id.
#include "RacingEngine/System/ArcFileManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/WafMember.h"

// Shared by every static method. Null pointers and zero lengths mark a closed manager.
waf_archive* ArcFileManager::mMainData = nullptr;
waf_file* ArcFileManager::mARC = nullptr;
unsigned char* ArcFileManager::mMFT = nullptr;
int32_t ArcFileManager::mMFTLength = 0;
unsigned char* ArcFileManager::mFDB = nullptr;
int32_t ArcFileManager::mFDBLength = 0;

namespace {

constexpr char kArchive[] = "Data/main.waf";
// Data.gdt is an 8-byte header followed by 8-byte records, each a little-endian offset and size
// word.
constexpr int32_t kMftHeader = 8;
constexpr int32_t kMftRecord = 8;
constexpr uint32_t kCompressedFlag = 0x80000000u;

// Rounds value up to the next multiple of alignment (a power of two).
template <typename T>
T gAlign(T value, T alignment) {
    QZK_ASSERT_MSG((alignment & (alignment - 1)) == 0, "(alignment & (alignment-1)) == 0");
    // For 5 with alignment 4: (5 + 3) & -4 = 8.
    return (value + alignment - 1) & -alignment;
}

uint32_t le32(const unsigned char* p) {
    // Byte 0 is the lowest, so the value is read little-endian whatever the host order.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

// Reads a whole entry into a zeroed buffer rounded up to 4 bytes with at least
// one byte to spare, so that the last name always ends inside the buffer. A
// short read is a failure.
bool ArcFileManager::loadEntry(const char* name, unsigned char*& data, int32_t& length) {
    waf_file* entry = waf_open_asked(mMainData, name, "archive member");
    if (entry == nullptr) return false;
    int32_t size = waf_size(entry);
    std::string bytes;
    char chunk[16384];
    bool ok = size >= 0;
    // Reads in chunks of at most 16384 bytes until size bytes are held. A read of zero or fewer
    // bytes ends the loop as a failure.
    while (ok && static_cast<int32_t>(bytes.size()) < size) {
        int32_t want = size - static_cast<int32_t>(bytes.size());
        if (want > static_cast<int32_t>(sizeof chunk)) want = sizeof chunk;
        int32_t got = waf_read(entry, chunk, want);
        if (got <= 0) ok = false;
        else bytes.append(chunk, static_cast<size_t>(got));
    }
    waf_close(entry);
    // Refusing sizes near INT32_MAX keeps the size + 1 rounding below from overflowing.
    if (!ok || size > INT32_MAX - 4) {
        TRACE("ArcFileManager: %s is shorter than its %d bytes", name, size);
        return false;
    }
    // Size 7 gives capacity 8, and size 8 gives 12. The value-initialised array leaves the spare
    // bytes zero.
    int32_t capacity = gAlign<int32_t>(size + 1, 4);
    data = new (std::nothrow) unsigned char[capacity]();
    // On allocation failure data is null and length is left as it was.
    if (data == nullptr) return false;
    std::memcpy(data, bytes.data(), bytes.size());
    length = size;
    return true;
}

Boolean ArcFileManager::open() {
    // Closing first releases any earlier tables. A later step that fails leaves the archive open,
    // so isOpened answers true until the next close or open.
    close();
    mMainData = waf_archive_open(kArchive, 0);
    if (mMainData == nullptr) return False;
    mARC = waf_open_asked(mMainData, "Data.gda", "archive member");
    if (mARC == nullptr) return False;
    if (!loadEntry("Data.gdt", mMFT, mMFTLength)) return False;
    if (!loadEntry("Data.gdf", mFDB, mFDBLength)) return False;
    return True;
}

void ArcFileManager::close() {
    waf_close(mARC);
    mARC = nullptr;
    delete[] mMFT;
    mMFT = nullptr;
    mMFTLength = 0;
    delete[] mFDB;
    mFDB = nullptr;
    mFDBLength = 0;
    waf_archive_close(mMainData);
    mMainData = nullptr;
}

int32_t ArcFileManager::fileCount() {
    if (mMFT == nullptr || mMFTLength < kMftHeader) return 0;
    // A trailing partial record is ignored. For example, length 30 gives (30 - 8) / 8 = 2 files.
    return (mMFTLength - kMftHeader) / kMftRecord;
}

bool ArcFileManager::MFT::at(int index, MFT& record) {
    if (index < 0 || index >= fileCount()) return false;
    // The 64-bit product keeps index * 8 from overflowing before the pointer is formed.
    const unsigned char* p = mMFT + kMftHeader + int64_t(index) * kMftRecord;
    record.offset = le32(p);
    record.sizeWord = le32(p + 4);
    return true;
}

int32_t ArcFileManager::read(int id, void* buf) {
    MFT record;
    if (mARC == nullptr || buf == nullptr || !MFT::at(id, record)) {
        TRACE("ArcFileManager::read: no file %d", id);
        return -1;
    }
    // size still reports a compressed file's length without the flag, but read refuses it.
    if ((record.sizeWord & kCompressedFlag) != 0) {
        TRACE("ArcFileManager::read: file %d is stored compressed", id);
        return -1;
    }
    // waf_seek takes a 32-bit offset, so larger offsets are refused. Origin 0 is passed.
    if (record.offset > static_cast<uint32_t>(INT32_MAX) || waf_seek(mARC, static_cast<int32_t>(record.offset), 0) != 0)
        return -1;
    // The flag is clear here, so sizeWord equals size(id).
    return waf_read(mARC, buf, static_cast<int32_t>(record.sizeWord));
}

int32_t ArcFileManager::size(int id) {
    MFT record;
    if (!MFT::at(id, record)) return 0;
    // Clearing bit 31 leaves the 31-bit size.
    return static_cast<int32_t>(record.sizeWord & ~kCompressedFlag);
}

Boolean ArcFileManager::isCompressed(int id) {
    MFT record;
    return MFT::at(id, record) && (record.sizeWord & kCompressedFlag) != 0;
}

Boolean ArcFileManager::exists(int id) {
    MFT record;
    return MFT::at(id, record);
}

const char* ArcFileManager::filename(int id) {
    if (mFDB == nullptr || mFDBLength < 4 || id < 0) return nullptr;
    // Data.gdf holds a count, then count 4-byte offsets, then the names. Each offset counts from
    // the start of the name area.
    int64_t count = le32(mFDB);
    int64_t nameArea = 4 + 4 * count;
    if (id >= count || nameArea > mFDBLength) return nullptr;
    int64_t start = nameArea + le32(mFDB + 4 + 4 * int64_t(id));
    // A start inside the buffer always reaches a terminator, because loadEntry leaves at least one
    // zero byte after the data.
    if (start >= mFDBLength) return nullptr;
    return reinterpret_cast<const char*>(mFDB + start);
}

Boolean ArcFileManager::isTwoFileSame(int a, int b) {
    MFT ra, rb;
    if (!MFT::at(a, ra) || !MFT::at(b, rb)) return False;
    // Two ids match when they are the same id or their records share both offset and size word.
    return a == b || (ra.offset == rb.offset && ra.sizeWord == rb.sizeWord);
}

void ArcFileManager::reportUnusable(int id, const char* why) {
    const char* name = filename(id);
    char what[512];
    // snprintf cuts the message at 511 characters.
    std::snprintf(what, sizeof what, "file %d \"%s\" of Data.gda %s", id, name != nullptr ? name : "(unnamed)",
                  why != nullptr ? why : "cannot be used");
    ReportArchiveDamaged(kArchive, what);
}
