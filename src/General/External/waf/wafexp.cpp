// The waf archive reader: directory loading, entry lookup by a 31-bit name
// hash, block loading with zlib, reading and seeking through the block chain.
// Every length and offset in the file is checked before it is used, so a
// damaged archive is refused with a trace instead of read out of bounds.
#include "General/External/waf/wafexp.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include <zlib.h>

#include "General/Debug/Trace.h"
#include "Platform/FileSeek.h"
#include "Platform/FileSystem.h"

using namespace waf_format;

namespace {

struct waf_entry {
    uint32_t nameOffset;  // into the archive's name pool
    uint32_t nameLength;
    uint32_t hash;
    int32_t size;
    int64_t position;  // absolute file position of the first block
};

enum BlockResult { BLOCK_LOADED = 0, BLOCK_ERROR = 1, BLOCK_END = 2 };

uint32_t readLE32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readExact(FILE* f, void* dst, size_t n) { return std::fread(dst, 1, n, f) == n; }

bool readWord(FILE* f, uint32_t& value) {
    unsigned char b[4];
    if (!readExact(f, b, 4)) return false;
    value = readLE32(b);
    return true;
}

}  // namespace

struct waf_archive {
    FILE* file = nullptr;
    int32_t count = 0;
    int64_t fileSize = 0;
    std::vector<waf_entry> directory;
    std::string names;  // every name, each followed by a terminator
    std::string path;   // as it was opened, for messages
};

struct waf_file {
    FILE* file;
    int64_t position;  // bytes from the entry's start
    int64_t currentBlock;
    int64_t nextBlock;
    const waf_entry* entry;
    const char* name;
    int32_t bufferPos;
    int32_t bufferValid;
    // A block failed to load: reads give -1 until a seek loads a good block.
    bool damaged;
    int32_t slotCount;
    int64_t* blockTable;
    unsigned char buffer[kBlockSize];
};

// The compressed bytes of the block being loaded. One buffer serves every
// entry: loads never overlap, as the game runs on one thread.
static unsigned char sCompressed[kMaxCompressedBlock];

// h = h * 131 + c over the name's bytes, with bit 31 cleared.
static uint32_t waf_strhash(const char* str, size_t len) {
    uint32_t h = 0;
    for (size_t i = 0; i < len; ++i) h = h * 131u + static_cast<unsigned char>(str[i]);
    return h & 0x7FFFFFFFu;
}

static bool readHeader(waf_archive* arc, const char* filename, int32_t offset) {
    unsigned char header[kHeaderSize];
    if (!Platform::FileSeek::seekTo(arc->file, offset) || !readExact(arc->file, header, sizeof header)) {
        TRACE("waf: %s: header missing or short", filename);
        return false;
    }
    if (header[0] != 'w' || header[1] != 'a' || header[2] != 'f' || header[3] != 0) {
        TRACE("waf: %s: not a waf archive", filename);
        return false;
    }
    uint32_t version = readLE32(header + 4);
    int32_t count = static_cast<int32_t>(readLE32(header + 8));
    if (version != kVersion) {
        TRACE("waf: %s: unsupported version 0x%x", filename, version);
        return false;
    }
    // Each record takes at least 13 bytes, so the file bounds the count
    // before anything is allocated for it.
    int64_t room = arc->fileSize - offset - kHeaderSize;
    if (count <= 0 || count > room / kMinRecordSize) {
        TRACE("waf: %s: entry count %d does not fit the file", filename, count);
        return false;
    }
    arc->count = count;
    return true;
}

static bool readDirectory(waf_archive* arc, const char* filename, int32_t offset) {
    arc->directory.reserve(static_cast<size_t>(arc->count));
    char name[kMaxNameLength];
    for (int32_t i = 0; i < arc->count; ++i) {
        uint32_t length = 0, size = 0, start = 0;
        if (!readWord(arc->file, length)) break;
        int32_t len = static_cast<int32_t>(length);
        if (len < 1 || len > kMaxNameLength) {
            TRACE("waf: %s: entry %d has a name length of %d", filename, i, len);
            return false;
        }
        if (!readExact(arc->file, name, static_cast<size_t>(len)) || !readWord(arc->file, size) ||
            !readWord(arc->file, start))
            break;
        // A negative size would reach readers as a negative length. A block
        // offset is not checked here: an entry whose chain lies outside the
        // file fails when it is read, and the other entries stay usable.
        if (static_cast<int32_t>(size) < 0) {
            TRACE("waf: %s: entry %d has a negative size (%d)", filename, i, static_cast<int32_t>(size));
            return false;
        }
        int64_t position = int64_t(offset) + start;
        waf_entry entry;
        entry.nameOffset = static_cast<uint32_t>(arc->names.size());
        entry.nameLength = static_cast<uint32_t>(len);
        entry.hash = waf_strhash(name, static_cast<size_t>(len));
        entry.size = static_cast<int32_t>(size);
        entry.position = position;
        arc->names.append(name, static_cast<size_t>(len));
        arc->names.push_back('\0');
        arc->directory.push_back(entry);
    }
    if (static_cast<int32_t>(arc->directory.size()) != arc->count) {
        TRACE("waf: %s: directory is truncated", filename);
        return false;
    }
    return true;
}

extern "C" waf_archive* waf_archive_open(const char* filename, int32_t offset) {
    if (filename == nullptr || offset < 0) {
        TRACE("waf_archive_open: bad arguments");
        return nullptr;
    }
    // Only a regular file that an archive can fill is opened: a FIFO would
    // wait for a writer, and a folder is no archive.
    Platform::FileSystem::ReadResult read;
    FILE* file = Platform::FileSystem::fopenToRead(filename, uint64_t(offset) + kLargestArchive, read);
    if (file == nullptr) return nullptr;
    waf_archive* arc = new (std::nothrow) waf_archive;
    if (arc == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    arc->file = file;
    arc->path = filename;
    const int64_t length = Platform::FileSeek::lengthOf(file);
    if (length >= 0) arc->fileSize = length;
    if (!readHeader(arc, filename, offset) || !readDirectory(arc, filename, offset)) {
        waf_archive_close(arc);
        return nullptr;
    }
    return arc;
}

extern "C" const char* waf_archive_path(const waf_archive* arc) { return arc != nullptr ? arc->path.c_str() : nullptr; }

extern "C" int32_t waf_index(const waf_archive* arc, const char* filename) {
    if (arc == nullptr || filename == nullptr) return -1;
    const size_t len = std::strlen(filename);
    for (size_t i = 0; i < arc->directory.size(); ++i) {
        const waf_entry& e = arc->directory[i];
        if (e.nameLength == len && std::memcmp(arc->names.data() + e.nameOffset, filename, len) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

extern "C" void waf_archive_close(waf_archive* arc) {
    if (arc == nullptr) return;
    if (arc->file != nullptr) std::fclose(arc->file);
    delete arc;
}

extern "C" waf_file* waf_open(waf_archive* arc, const char* filename) {
    if (arc == nullptr || filename == nullptr) {
        TRACE("waf_open: no archive or no name");
        return nullptr;
    }
    size_t len = std::strlen(filename);
    uint32_t hash = waf_strhash(filename, len);
    const waf_entry* found = nullptr;
    for (const waf_entry& e : arc->directory) {
        if (e.hash == hash && e.nameLength == len && std::memcmp(arc->names.data() + e.nameOffset, filename, len) == 0) {
            found = &e;
            break;
        }
    }
    if (found == nullptr) return nullptr;

    waf_file* f = new (std::nothrow) waf_file;
    if (f == nullptr) return nullptr;
    // One slot per block (the size rounded up, without overflow near 2 GiB)
    // and one for the end of the entry.
    f->slotCount = found->size / kBlockSize + (found->size % kBlockSize != 0 ? 1 : 0) + 1;
    f->blockTable = new (std::nothrow) int64_t[static_cast<size_t>(f->slotCount)]();
    if (f->blockTable == nullptr) {
        delete f;
        return nullptr;
    }
    f->file = arc->file;
    f->position = 0;
    f->currentBlock = -1;
    f->nextBlock = found->position;
    f->entry = found;
    f->name = arc->names.data() + found->nameOffset;
    f->bufferPos = 0;
    f->bufferValid = 0;
    f->damaged = false;
    f->blockTable[0] = found->position;
    return f;
}

extern "C" void waf_close(waf_file* file) {
    if (file == nullptr) return;
    delete[] file->blockTable;
    delete file;
}

// Loads the block at the next-block position into the buffer.
static BlockResult waf_next_block(waf_file* f) {
    uint32_t length = 0;
    if (!Platform::FileSeek::seekTo(f->file, f->nextBlock) || !readWord(f->file, length)) {
        TRACE("waf: %s: block header at %lld cannot be read", f->name, static_cast<long long>(f->nextBlock));
        return BLOCK_ERROR;
    }
    if (length == 0) return BLOCK_END;
    if (length > static_cast<uint32_t>(kMaxCompressedBlock)) {
        TRACE("waf: %s: block length %u is too large", f->name, length);
        return BLOCK_ERROR;
    }
    if (!readExact(f->file, sCompressed, length)) {
        TRACE("waf: %s: block of %u bytes is truncated", f->name, length);
        return BLOCK_ERROR;
    }
    uLongf inflated = kBlockSize;
    int z = uncompress(f->buffer, &inflated, sCompressed, length);
    if (z != Z_OK || inflated == 0) {
        TRACE("waf: %s: block does not inflate to 1 to 65536 bytes (zlib %d)", f->name, z);
        return BLOCK_ERROR;
    }
    f->currentBlock = f->nextBlock;
    f->nextBlock += 4 + int64_t(length);
    f->bufferPos = 0;
    f->bufferValid = static_cast<int32_t>(inflated);
    return BLOCK_LOADED;
}

// After a failed load the buffer may hold a part of the failed block, so no
// block counts as loaded and reads stop until a seek loads one again.
static void markDamaged(waf_file* f) {
    f->damaged = true;
    f->currentBlock = -1;
}

extern "C" int32_t waf_read(waf_file* file, void* buff, int32_t readsize) {
    if (file == nullptr) return -1;
    if (buff == nullptr || readsize < 0) {
        TRACE("waf_read: %s: bad destination or count %d", file->name, readsize);
        return -1;
    }
    if (file->damaged) return -1;
    unsigned char* out = static_cast<unsigned char*>(buff);
    int32_t copied = 0;
    do {
        if (file->bufferPos >= file->bufferValid) {
            BlockResult r = waf_next_block(file);
            if (r == BLOCK_ERROR) {
                markDamaged(file);
                return -1;
            }
            if (r == BLOCK_END) break;
        }
        int32_t take = file->bufferValid - file->bufferPos;
        if (take > readsize - copied) take = readsize - copied;
        if (file->position + take > INT32_MAX) {
            TRACE("waf_read: %s: block chain runs past 2 GiB", file->name);
            markDamaged(file);
            return -1;
        }
        std::memcpy(out + copied, file->buffer + file->bufferPos, static_cast<size_t>(take));
        file->bufferPos += take;
        file->position += take;
        copied += take;
    } while (copied < readsize);
    return copied;
}

// Finds the file position of block index, walking the length words from the
// last block already known.
static bool locateBlock(waf_file* f, int32_t index) {
    // Slot 0 always holds the first block, even when that position is 0 (an
    // archive at the start of its file whose offset word is 0).
    int32_t known = index;
    while (known > 0 && f->blockTable[known] <= 0) --known;
    for (int32_t i = known; i < index; ++i) {
        uint32_t length = 0;
        if (!Platform::FileSeek::seekTo(f->file, f->blockTable[i]) || !readWord(f->file, length)) {
            TRACE("waf_seek: %s: block header cannot be read", f->name);
            return false;
        }
        if (length == 0 || length > static_cast<uint32_t>(kMaxCompressedBlock)) {
            TRACE("waf_seek: %s: block chain ends early or holds a bad length (%u)", f->name, length);
            return false;
        }
        f->blockTable[i + 1] = f->blockTable[i] + 4 + int64_t(length);
    }
    return true;
}

extern "C" int32_t waf_seekabs(waf_file* file, int32_t position) {
    if (file == nullptr) return -1;
    if (position < 0) {
        TRACE("waf_seekabs: %s: position %d below 0", file->name, position);
        return -1;
    }
    int32_t target = position > file->entry->size ? file->entry->size : position;
    int32_t index = target / kBlockSize;
    // A chain that cannot be walked leaves the buffer and position as they were.
    if (!locateBlock(file, index)) return -1;
    int64_t block = file->blockTable[index];
    if (block != file->currentBlock) {
        int64_t savedNext = file->nextBlock;
        file->nextBlock = block;
        BlockResult r = waf_next_block(file);
        if (r == BLOCK_ERROR) {
            file->nextBlock = savedNext;
            markDamaged(file);
            return -1;
        }
        if (r == BLOCK_END) {
            // The chain's end marker: nothing more to read from here.
            file->currentBlock = block;
            file->bufferValid = 0;
        }
    }
    int32_t inBlock = target % kBlockSize;
    if (inBlock > file->bufferValid) {
        TRACE("waf_seek: %s: block holds fewer bytes than the entry's size says", file->name);
        // The buffer no longer holds the block of the kept position.
        markDamaged(file);
        return -1;
    }
    file->bufferPos = inBlock;
    file->position = target;
    file->damaged = false;
    return 0;
}

extern "C" int32_t waf_seek(waf_file* file, int32_t position, int32_t whence) {
    if (file == nullptr) return -1;
    int64_t target;
    switch (whence) {
        case 0: target = position; break;
        case 1: target = file->position + int64_t(position); break;
        case 2: target = file->entry->size + int64_t(position); break;
        default: return -1;
    }
    if (target < 0) {
        TRACE("waf_seek: %s: position %lld below 0", file->name, static_cast<long long>(target));
        return -1;
    }
    if (target > file->entry->size) target = file->entry->size;
    return waf_seekabs(file, static_cast<int32_t>(target));
}

extern "C" int32_t waf_size(waf_file* file) { return file == nullptr ? -1 : file->entry->size; }

extern "C" int32_t waf_tell(waf_file* file) { return file == nullptr ? -1 : static_cast<int32_t>(file->position); }
