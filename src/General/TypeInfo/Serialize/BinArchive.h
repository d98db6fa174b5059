// BinArchive: the binary archive, one fixed buffer written to or read from a
// file. File layout (little-endian): the tag "FILE", the number of non-null
// objects stored (signed 32-bit), then the whole buffer, used part first.
// Inside it an object record is its handle (-1 for a first appearance, else
// the handle of that first appearance and nothing more), for a first
// appearance the type id (0 for null, which has no body), then the fields
// as raw bytes, with neither name nor length.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "General/Base/File.h"
#include "General/TypeInfo/Serialize/Archive.h"

class BinArchive : public Archive {
public:
    static constexpr unsigned kDefaultBufferSize = 64 * 1024;

    // A storing archive writes path when flushed and when destroyed; a
    // loading one reads it with Read().
    BinArchive(const char* path, bool storing, unsigned bufferSize = kDefaultBufferSize);
    // A storing archive writes its file as Flush does.
    ~BinArchive() override;

    void StoreTypeInfo(const BaseObject* obj) override;
    // Copies size bytes at the cursor; a store past the buffer's end writes
    // nothing, sets ARCHIVE_ERROR_BUFFER_FULL and refuses every later store.
    void Store(const void* data, unsigned size, const char* name) override;
    // Copies size bytes from the cursor; past the data's end the field is
    // left as it was, the cursor stops at the end and ARCHIVE_ERROR_TRUNCATED is set.
    void Load(void* data, unsigned size, const char* name) override;
    using Archive::Load;
    // Reads the file into the buffer and rewinds the cursor.
    void Read() override;
    // Writes tag, count and buffer; nothing after a failed store.
    void Flush() override;

    unsigned GetBufferSize() const { return static_cast<unsigned>(mBuffer.size()); }
    // Bytes stored so far, or bytes read from the file.
    unsigned GetUsedSize() const { return mStoring ? mCursor : mEnd; }

protected:
    void beginObjectStore(int32_t handle, const char* name) override;
    bool beginObjectLoad(const char* name, int32_t& handle) override;
    bool readTypeId(int32_t& typeId) override;

private:
    void storeInt(int32_t value);
    bool loadInt(int32_t& value);

    std::string mPath;
    File mFile;
    std::vector<uint8_t> mBuffer;
    unsigned mCursor;
    unsigned mEnd;  // end of the data: the buffer's size when storing, the bytes read when loading
};
