// Loading of ".pvsi" visibility tables from the visibility archive.
#include "General/RenderSystem/DisplayList/RunTimePVS.h"

#include "General/External/waf/WafMember.h"

namespace PVS {

namespace {

waf_archive* sVisibilityArchive = nullptr;

// One 4-byte little-endian word; 0 when the read delivers nothing.
uint32_t readWord(waf_file* file) {
    unsigned char b[4] = {0, 0, 0, 0};
    waf_read(file, b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The words still to be read: a count never asks for more than these.
uint32_t wordsLeft(waf_file* file) {
    const int32_t size = waf_size(file), at = waf_tell(file);
    return (size > at && at >= 0) ? uint32_t(size - at) / 4 : 0;
}

}  // namespace

void SetVisibilityArchive(waf_archive* archive) { sVisibilityArchive = archive; }

Table* RunTimePVS::load(const char* name) { return load(sVisibilityArchive, name); }

Table* RunTimePVS::load(waf_archive* archive, const char* name) {
    waf_file* file =
        (archive != nullptr && name != nullptr) ? waf_open_asked(archive, name, "archive member") : nullptr;
    if (file == nullptr) return nullptr;
    const uint32_t tag = readWord(file);
    uint32_t cells = readWord(file);
    if (tag != PVS_TAG) {
        waf_close(file);
        return nullptr;
    }
    if (cells > wordsLeft(file)) cells = wordsLeft(file);
    Table* table = new Table(cells);
    for (std::vector<uint32_t>& cell : *table) {
        uint32_t entries = readWord(file);
        if (entries > wordsLeft(file)) entries = wordsLeft(file);
        cell.reserve(entries);
        for (uint32_t i = 0; i < entries; ++i) cell.push_back(readWord(file));
    }
    waf_close(file);
    return table;
}

}  // namespace PVS
