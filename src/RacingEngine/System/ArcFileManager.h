// ArcFileManager: the racing engine's data files by number. "Data.gda" holds
// the files' bytes, "Data.gdt" their offsets and sizes, "Data.gdf" their
// names; all three are entries of "Data/main.waf". Every id is checked
// against the tables, and a closed manager answers nothing.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/FileId.h"

struct waf_archive;
struct waf_file;

class ArcFileManager {
public:
    // One record of "Data.gdt": the offset in "Data.gda" and the size word
    // (bit 31 the compressed flag, bits 0 to 30 the size).
    struct MFT {
        uint32_t offset;
        uint32_t sizeWord;
        // The record of file index; false for an index outside the table or
        // a closed manager.
        static bool at(int index, MFT& record);
    };

    static Boolean open();
    static void close();
    static bool isOpened() { return mMainData != nullptr; }

    // The file's bytes into buf (size(id) bytes): the count read, fewer at
    // the end of "Data.gda", -1 for a damaged block, a bad id, a closed
    // manager or a file stored compressed.
    static int32_t read(int id, void* buf);
    static int32_t size(int id);
    static Boolean isCompressed(int id);
    // True for an id inside the table of an open manager.
    static Boolean exists(int id);
    // The file's name inside the "Data.gdf" image (valid until close), or
    // null when the id or its name offset lies outside the name list.
    static const char* filename(int id);
    static Boolean isTwoFileSame(int a, int b);
    // Names the file in one line before its user stops: "Archive <absolute
    // path of Data/main.waf> is damaged: file <id> "<name>" of Data.gda
    // <why>."
    static void reportUnusable(int id, const char* why);
    // Number of ids in "Data.gdt"; 0 when closed.
    static int32_t fileCount();

private:
    static bool loadEntry(const char* name, unsigned char*& data, int32_t& length);

    static waf_archive* mMainData;
    static waf_file* mARC;
    static unsigned char* mMFT;
    static int32_t mMFTLength;
    static unsigned char* mFDB;
    static int32_t mFDBLength;
};
