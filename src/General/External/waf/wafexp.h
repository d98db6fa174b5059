// The waf archive reader: a read-only container of named entries, each stored
// as a chain of zlib-compressed blocks of 64 KiB. Plain C functions: open the
// archive's directory, open an entry by name, then read, seek, size and close.
#pragma once
#include <cstdint>

struct waf_archive;
struct waf_file;

extern "C" {

// Opens the archive that starts at byte offset of filename and reads its whole
// directory; null when the file is missing, is no regular file (a folder, a
// FIFO, a device), is larger than offset + kLargestArchive bytes, or the
// header or directory is damaged (a trace names the fault).
waf_archive* waf_archive_open(const char* filename, int32_t offset);
void waf_archive_close(waf_archive* arc);
// The path the archive was opened with; null for no archive.
const char* waf_archive_path(const waf_archive* arc);
// The entry's place in the archive's directory (0 the first); -1 when the
// archive has no entry of that name.
int32_t waf_index(const waf_archive* arc, const char* filename);

// Opens the entry named filename (exact, case-sensitive); null when missing.
waf_file* waf_open(waf_archive* arc, const char* filename);
void waf_close(waf_file* file);

// Copies up to readsize bytes from the current position; the count copied,
// fewer at the end of the entry, -1 for a null entry, a negative count or a
// damaged block. After a damaged block every read gives -1 until a seek
// succeeds.
int32_t waf_read(waf_file* file, void* buff, int32_t readsize);
// whence 0 from the start, 1 from the current position, 2 from the end. The
// target is clamped to the entry's size; below 0 or a damaged chain gives -1
// and leaves the position where it was.
int32_t waf_seek(waf_file* file, int32_t position, int32_t whence);
int32_t waf_seekabs(waf_file* file, int32_t position);
int32_t waf_size(waf_file* file);
int32_t waf_tell(waf_file* file);
}

// Format constants shared with the archive writer.
namespace waf_format {
constexpr uint32_t kVersion = 0x10000;
constexpr int32_t kMaxNameLength = 260;
constexpr int32_t kBlockSize = 65536;
constexpr int32_t kMaxCompressedBlock = 69632;
constexpr int32_t kHeaderSize = 12;
// Smallest directory record: length word, one name byte, size and offset.
constexpr int32_t kMinRecordSize = 13;
// The most bytes an archive takes from its start: every block begins within
// 4 GiB of it (32-bit offsets), and the last entry's chain runs on for at
// most 2 GiB (a 32-bit size) of blocks that grow by 4 + 4096 bytes per
// 64 KiB when stored; 7 GiB holds them all.
constexpr uint64_t kLargestArchive = uint64_t{7} << 30;
}  // namespace waf_format
