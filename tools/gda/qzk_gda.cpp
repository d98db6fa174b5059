// qzk_gda: writes the racing engine's data archive: "Data.gda" (the files'
// bytes), "Data.gdt" (offset and size per file id) and "Data.gdf" (names).
// Pack the three into "Data/main.waf" with qzk_waf. For testing readers it can
// also write damaged or unusual tables.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/ToolIO.h"

namespace fs = std::filesystem;
using qzk_tool::fail;
using qzk_tool::getLE32;
using qzk_tool::parseNumber;
using qzk_tool::putLE32;
using qzk_tool::readFile;

namespace {

// Printed when -h or --help appears anywhere. It goes to the error stream instead when no command
// is given.
const char* const kUsage =
    "usage:\n"
    "  qzk_gda pack OUTFOLDER [FOLDER] [--file NAME=FILE]... [options]\n"
    "  qzk_gda list OUTFOLDER\n"
    "  qzk_gda damage FOLDER NAME (--truncate N | --flip BYTE[:BIT] | --empty)\n"
    "\n"
    "pack writes OUTFOLDER/Data.gda, Data.gdt and Data.gdf. File ids are given\n"
    "in order: the regular files below FOLDER by relative path ('/' separated,\n"
    "sorted), then each --file. Data.gdt: an 8-byte header (\"GDT\", 1, the\n"
    "file count), then per id the offset in Data.gda and the size word (bit 31\n"
    "the compressed flag). Data.gdf: the name count, per id the name's offset in\n"
    "the name area, then the zero-terminated names.\n"
    "\n"
    "pack options:\n"
    "  --share ID=OTHER      give ID the table record of OTHER (its bytes are not stored)\n"
    "damaged or unusual output, for testing readers:\n"
    "  --compressed ID       set bit 31 of the size word of ID\n"
    "  --size-word ID=N      the size word of ID\n"
    "  --offset-word ID=N    the offset word of ID\n"
    "  --name-offset ID=N    the name offset of ID in Data.gdf\n"
    "  --name-count N        the name count of Data.gdf\n"
    "  --no-terminator       leave out the zero byte after the last name\n"
    "  --truncate-gda N      cut Data.gda to N bytes\n"
    "  --truncate-gdt N      cut Data.gdt to N bytes\n"
    "  --truncate-gdf N      cut Data.gdf to N bytes\n"
    "\n"
    "damage changes one file of an archive already written in FOLDER, as a\n"
    "damaged copy of a title would hold it: --truncate N keeps its first N\n"
    "bytes (its size word in Data.gdt), --empty keeps none, --flip BYTE:BIT\n"
    "inverts bit BIT (default 0) of its byte BYTE in Data.gda.\n"
    "  -h, --help            this text\n";

// Splits at the first '=' and reads both sides with parseNumber. pack uses the left side as a file
// id and the right side as a value or another id.
std::pair<uint32_t, uint32_t> parsePair(const std::string& text) {
    size_t eq = text.find('=');
    if (eq == std::string::npos) fail("expected ID=VALUE: " + text);
    return {parseNumber(text.substr(0, eq)), parseNumber(text.substr(eq + 1))};
}

struct Item {
    std::string name;
    std::string data;
};

// Overrides are keyed by file id. std::map::insert keeps an existing key, so when an option names
// the same id twice the first value wins. An empty optional leaves the computed value in place.
struct Options {
    std::vector<Item> items;
    std::map<uint32_t, uint32_t> share, sizeWord, offsetWord, nameOffset;
    std::vector<uint32_t> compressed;
    std::optional<uint32_t> nameCount, truncGda, truncGdt, truncGdf;
    bool noTerminator = false;
};

// Walks folder recursively and keeps only regular files, each named by its '/'-separated path
// below folder. Sorting by byte value makes the ids independent of the walk's order: "a/b.txt"
// comes before "a2.txt" because '/' is below '2'. The files are appended after any items already
// present.
void collectFolder(const fs::path& folder, std::vector<Item>& items) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fail("not a folder: " + folder.string());
    std::vector<Item> found;
    // The error code stops the walk; it is reported after the loop instead of being thrown.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        Item item;
        item.name = it->path().lexically_relative(folder).generic_string();
        if (!readFile(it->path(), item.data)) fail("cannot read " + it->path().string());
        found.push_back(std::move(item));
    }
    if (ec) fail("cannot walk " + folder.string() + ": " + ec.message());
    std::sort(found.begin(), found.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    for (Item& i : found) items.push_back(std::move(i));
}

// Ids are indices into items, so a valid id is below the item count.
void checkId(const Options& o, uint32_t id, const char* option) {
    if (id >= o.items.size()) fail(std::string(option) + ": no file id " + std::to_string(id));
}

// Items are numbered folder files first, then each --file in order. Every id named by an option is
// checked before any output is built.
int pack(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    std::vector<Item> extra;
    // Index 1 is the command word, so options start at 2.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--file") {
            std::string spec = value();
            size_t eq = spec.find('=');
            if (eq == std::string::npos || eq == 0) fail("--file needs NAME=FILE");
            Item item{spec.substr(0, eq), {}};
            if (!readFile(spec.substr(eq + 1), item.data)) fail("cannot read " + spec.substr(eq + 1));
            extra.push_back(std::move(item));
        } else if (a == "--share") o.share.insert(parsePair(value()));
        else if (a == "--compressed") o.compressed.push_back(parseNumber(value()));
        else if (a == "--size-word") o.sizeWord.insert(parsePair(value()));
        else if (a == "--offset-word") o.offsetWord.insert(parsePair(value()));
        else if (a == "--name-offset") o.nameOffset.insert(parsePair(value()));
        else if (a == "--name-count") o.nameCount = parseNumber(value());
        else if (a == "--no-terminator") o.noTerminator = true;
        else if (a == "--truncate-gda") o.truncGda = parseNumber(value());
        else if (a == "--truncate-gdt") o.truncGdt = parseNumber(value());
        else if (a == "--truncate-gdf") o.truncGdf = parseNumber(value());
        else if (!a.empty() && a[0] == '-') fail("unknown option " + a);
        else positional.push_back(a);
    }
    // positional[0] is the output folder, and an optional positional[1] is the folder to collect.
    if (positional.empty() || positional.size() > 2) fail("pack needs OUTFOLDER and at most one FOLDER");
    if (positional.size() == 2) collectFolder(positional[1], o.items);
    for (Item& i : extra) o.items.push_back(std::move(i));
    for (const auto& [id, other] : o.share) {
        checkId(o, id, "--share");
        checkId(o, other, "--share");
        // A shared target may not itself be shared, so the single copy step below always finds a
        // final record. An id shared with itself also fails here.
        if (o.share.count(other)) fail("--share: file " + std::to_string(other) + " is itself shared");
    }
    for (const auto& m : {&o.sizeWord, &o.offsetWord, &o.nameOffset})
        for (const auto& kv : *m) checkId(o, kv.first, "option");
    for (uint32_t id : o.compressed) checkId(o, id, "--compressed");

    // Data.gda and the table records.
    std::string gda;
    // Shared ids keep the {0, 0} default until their target's record is copied in.
    std::vector<std::pair<uint32_t, uint32_t>> records(o.items.size());
    for (size_t id = 0; id < o.items.size(); ++id) {
        if (o.share.count(static_cast<uint32_t>(id))) continue;
        // The size must leave bit 31 free for the compressed flag.
        if (o.items[id].data.size() > 0x7FFFFFFFu) fail("file too large: " + o.items[id].name);
        // Offsets follow the bytes already stored: sizes 10 and 4 give offsets 0 and 10. A shared
        // id adds no bytes.
        records[id] = {static_cast<uint32_t>(gda.size()), static_cast<uint32_t>(o.items[id].data.size())};
        gda += o.items[id].data;
    }
    // Order matters. Shared records are copied first, then the compressed flag is set, and the raw
    // size and offset words come last. So "--compressed 2 --size-word 2=5" leaves the word 5
    // without the flag.
    for (const auto& [id, other] : o.share) records[id] = records[other];
    for (uint32_t id : o.compressed) records[id].second |= 0x80000000u;
    for (const auto& [id, v] : o.sizeWord) records[id].second = v;
    for (const auto& [id, v] : o.offsetWord) records[id].first = v;

    // The header is 8 bytes: "GDT", the byte 1 and the little-endian item count. The record for an
    // id then sits at byte 8 + 8 * id.
    std::string gdt = "GDT";
    gdt.push_back('\1');
    putLE32(gdt, static_cast<uint32_t>(o.items.size()));
    for (const auto& [offset, size] : records) {
        putLE32(gdt, offset);
        putLE32(gdt, size);
    }

    std::string names;
    std::string gdf;
    // --name-count changes only this word; an offset is still written for every item.
    putLE32(gdf, o.nameCount.value_or(static_cast<uint32_t>(o.items.size())));
    for (size_t id = 0; id < o.items.size(); ++id) {
        auto it = o.nameOffset.find(static_cast<uint32_t>(id));
        // Name offsets count from the start of the name area, which follows the count and offset
        // words: names "a" and "bc" get 0 and 2.
        putLE32(gdf, it != o.nameOffset.end() ? it->second : static_cast<uint32_t>(names.size()));
        names += o.items[id].name;
        names.push_back('\0');
    }
    // Only the final zero byte is dropped, so earlier names stay terminated.
    if (o.noTerminator && !names.empty()) names.pop_back();
    gdf += names;

    // Truncation only shortens a file; an N at or above its size leaves it whole.
    if (o.truncGda && *o.truncGda < gda.size()) gda.resize(*o.truncGda);
    if (o.truncGdt && *o.truncGdt < gdt.size()) gdt.resize(*o.truncGdt);
    if (o.truncGdf && *o.truncGdf < gdf.size()) gdf.resize(*o.truncGdf);

    fs::path out = positional[0];
    std::error_code ec;
    // A failure to create the folder is ignored here and shows up later as a write failure.
    fs::create_directories(out, ec);
    auto save = [&](const char* name, const std::string& bytes) {
        if (!qzk_tool::writeFile(out / name, bytes)) fail("cannot write " + (out / name).string());
    };
    save("Data.gda", gda);
    save("Data.gdt", gdt);
    save("Data.gdf", gdf);
    return 0;
}

// Prints one tab-separated line per record: the id, the offset, the size without bit 31,
// "compressed" when the bit is set, and the name. Damaged tables are read as far as they go rather
// than rejected.
int list(int argc, char** argv) {
    if (argc != 3) fail("list needs OUTFOLDER");
    fs::path folder = argv[2];
    std::string gdt, gdf;
    if (!readFile(folder / "Data.gdt", gdt) || !readFile(folder / "Data.gdf", gdf)) fail("cannot read the tables");
    if (gdf.size() < 4) fail("Data.gdf is too short");
    uint64_t count = getLE32(gdf, 0);
    uint64_t area = 4 + 4 * count;
    // The record count comes from the size of Data.gdt, not its header: a 30-byte table gives (30
    // - 8) / 8 = 2 records, and fewer than 16 bytes gives none.
    for (size_t id = 0; gdt.size() >= 16 && id < (gdt.size() - 8) / 8; ++id) {
        uint32_t offset = getLE32(gdt, 8 + 8 * id), size = getLE32(gdt, 12 + 8 * id);
        std::string name = "?";
        // A name is looked up only for ids below the name count and when the offset words fit in
        // Data.gdf; otherwise "?" is printed.
        if (id < count && area <= gdf.size()) {
            uint64_t at = area + getLE32(gdf, 4 + 4 * id);
            // strnlen stops at the end of Data.gdf, so a name that lacks its zero byte runs to the
            // end of the file.
            if (at < gdf.size()) name = std::string(gdf.c_str() + at, strnlen(gdf.c_str() + at, gdf.size() - at));
        }
        std::cout << id << "\t" << offset << "\t" << (size & 0x7FFFFFFFu) << ((size >> 31) ? "\tcompressed\t" : "\t\t")
                  << name << "\n";
    }
    return 0;
}

// The id of the file named name in the names table; fails when none is.
uint32_t idOf(const std::string& gdf, const std::string& name) {
    if (gdf.size() < 4) fail("Data.gdf is too short");
    const uint64_t count = getLE32(gdf, 0);
    const uint64_t area = 4 + 4 * count;
    for (uint32_t id = 0; id < count && area <= gdf.size(); ++id) {
        const uint64_t at = area + getLE32(gdf, 4 + 4 * id);
        if (at < gdf.size() && std::string(gdf.c_str() + at, strnlen(gdf.c_str() + at, gdf.size() - at)) == name)
            return id;
    }
    fail("no file named " + name);
}

int damage(int argc, char** argv) {
    const std::string how = argc > 4 ? argv[4] : "";
    // --empty takes no value, so it needs five arguments and the other kinds need six. A missing
    // or unknown kind expects six, then fails below.
    if (argc != (how == "--empty" ? 5 : 6))
        fail("damage needs FOLDER NAME and one of --truncate N, --flip BYTE[:BIT], --empty");
    const fs::path folder = argv[2];
    std::string gda, gdt, gdf;
    if (!readFile(folder / "Data.gda", gda) || !readFile(folder / "Data.gdt", gdt) ||
        !readFile(folder / "Data.gdf", gdf))
        fail("cannot read the archive in " + folder.string());
    const uint32_t id = idOf(gdf, argv[3]);
    // The record for an id ends at byte 16 + 8 * id, so a shorter table has no full record for it.
    if (gdt.size() < 16 + 8 * size_t(id)) fail("Data.gdt has no record for file " + std::to_string(id));
    const uint32_t offset = getLE32(gdt, 8 + 8 * size_t(id));
    const uint32_t sizeWord = getLE32(gdt, 12 + 8 * size_t(id));
    const uint32_t size = sizeWord & 0x7FFFFFFFu;
    // Only the size word in Data.gdt changes, and it keeps the compressed bit. The bytes in
    // Data.gda stay as they are, and the size can only shrink.
    auto setSize = [&](uint32_t n) {
        if (n > size) fail("--truncate: the file has only " + std::to_string(size) + " bytes");
        std::string word;
        putLE32(word, (sizeWord & 0x80000000u) | n);
        gdt.replace(12 + 8 * size_t(id), 4, word);
    };
    if (how == "--truncate") setSize(parseNumber(argv[5]));
    else if (how == "--empty") setSize(0);
    else if (how == "--flip") {
        const std::string spec = argv[5];
        const size_t colon = spec.find(':');
        const uint32_t byte = parseNumber(spec.substr(0, colon));
        const uint32_t bit = colon == std::string::npos ? 0 : parseNumber(spec.substr(colon + 1));
        // BYTE counts from the start of the file's data and BIT runs from 0 to 7, so "--flip 5:3"
        // XORs the byte at offset + 5 with 8.
        if (byte >= size || bit > 7) fail("--flip: no byte " + std::to_string(byte) + " bit " + std::to_string(bit));
        // The offset word may point past Data.gda in an unusual archive, so the absolute position
        // is checked as well.
        if (uint64_t(offset) + byte >= gda.size()) fail("--flip: the byte lies past Data.gda");
        gda[offset + byte] = static_cast<char>(gda[offset + byte] ^ (1 << bit));
    } else {
        fail("unknown damage " + how);
    }
    // Data.gdf is unchanged and is not rewritten. Both other files are written whichever of them
    // changed.
    if (!qzk_tool::writeFile(folder / "Data.gda", gda) || !qzk_tool::writeFile(folder / "Data.gdt", gdt))
        fail("cannot write the archive in " + folder.string());
    return 0;
}

}  // namespace

// Help anywhere takes precedence over the command. With no arguments, the usage goes to the error
// stream with status 1.
int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_gda");
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (argc < 2) {
        std::cerr << kUsage;
        return 1;
    }
    std::string command = argv[1];
    if (command == "pack") return pack(argc, argv);
    if (command == "list") return list(argc, argv);
    if (command == "damage") return damage(argc, argv);
    fail("unknown command " + command + " (see --help)");
}
