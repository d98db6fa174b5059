// qzk_waf: packs a folder into a waf archive, lists an archive and extracts
// entries. For testing readers it can also write deliberately damaged
// archives (bad counts, sizes, name lengths, block lengths, zlib data,
// truncation).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

#include "General/External/waf/wafexp.h"
#include "tools/common/ToolIO.h"

namespace fs = std::filesystem;
using qzk_tool::fail;
using qzk_tool::parseNumber;
using qzk_tool::putLE32;
using qzk_tool::readFile;
using qzk_tool::setLE32;
using qzk_tool::writeFile;

namespace {

// Printed on stdout for -h or --help (exit 0), and on stderr when no command is given (exit 1).
const char* const kUsage =
    "usage:\n"
    "  qzk_waf pack OUT.waf [FOLDER] [--entry NAME=FILE]... [options]\n"
    "  qzk_waf list ARCHIVE.waf [--offset N]\n"
    "  qzk_waf extract ARCHIVE.waf NAME OUTFILE [--offset N]   (OUTFILE - writes to stdout)\n"
    "  qzk_waf extract-all ARCHIVE.waf OUTFOLDER [--offset N]\n"
    "\n"
    "pack stores every regular file below FOLDER under its relative path ('/'\n"
    "separated, sorted), then every --entry in the order given. Each entry is a\n"
    "chain of zlib blocks of 64 KiB closed by a zero length word.\n"
    "\n"
    "pack options:\n"
    "  --level N           zlib level 0..9 (default 9)\n"
    "  --prefix N          write N zero bytes before the archive (open it at offset N)\n"
    "damaged output, for testing readers (TARGET is an entry name, default the first):\n"
    "  --target NAME       entry that the options below change\n"
    "  --magic TEXT        the first three header bytes\n"
    "  --reserved N        header byte 3\n"
    "  --version N         header version word\n"
    "  --count N           header entry count\n"
    "  --name-length N     the target's name length word (the name bytes stay)\n"
    "  --size N            the target's size word (e.g. -1 or 0x80000010)\n"
    "  --offset-word N     the target's block offset word\n"
    "  --block K           the target's block that the next two options change\n"
    "                      (0 the first, default; the block count the end marker)\n"
    "  --block-length N    the length word of that block\n"
    "  --corrupt-zlib      flip bytes in that block's zlib data\n"
    "  --one-block         store the target's data as one block, however long\n"
    "  --truncate N        cut the archive file to N bytes (after --prefix)\n"
    "  -h, --help          this text\n";

// One archive entry: its directory name and its uncompressed bytes, held whole in memory.
struct Entry {
    std::string name;
    std::string data;
};

// Pack settings. Each optional damaging field is applied only when its flag was given, so a plain
// pack writes an undamaged archive.
struct Options {
    std::string out;
    std::vector<Entry> entries;
    int level = 9;
    uint32_t prefix = 0;
    std::optional<std::string> target;
    std::optional<std::string> magic;
    std::optional<uint32_t> reserved, version, count, nameLength, size, offsetWord, blockLength, truncate;
    // Index into the target's block length words. The value equal to the block count selects the
    // zero end marker.
    uint32_t block = 0;
    bool corruptZlib = false;
    bool oneBlock = false;
};

// compressBound gives the largest possible output for len bytes, so a single compress2 call is
// enough. On success bound holds the real size, and the string is cut down to it.
std::string compressBlock(const char* data, size_t len, int level) {
    uLongf bound = compressBound(len);
    std::string out(bound, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &bound, reinterpret_cast<const Bytef*>(data), len, level) != Z_OK)
        fail("zlib compression failed");
    out.resize(bound);
    return out;
}

// Where the fields of one entry ended up, for the damaging options.
struct Layout {
    // Byte positions within the archive as built, before any --prefix bytes are inserted in front.
    size_t nameLengthAt = 0, sizeAt = 0, offsetAt = 0;
    std::vector<size_t> blockAt;  // every block's length word, the end marker last
};

// Lays out the directory first with zero offset words, then writes the header and the directory,
// appends each entry's blocks and patches its offset word. Damage is applied only once every
// position is known, and the prefix is inserted last.
std::string buildArchive(const Options& o, size_t targetIndex) {
    const std::vector<Entry>& entries = o.entries;
    std::string directory;
    std::vector<Layout> layout(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // The 12 added to each position is the header that will precede the directory: three magic
        // bytes, the reserved byte, the version word and the count word. For example, a first
        // entry named "a.txt" has its name length at 12, its size at 21 and its offset at 25, and
        // the next record starts at 29.
        layout[i].nameLengthAt = 12 + directory.size();
        putLE32(directory, static_cast<uint32_t>(entries[i].name.size()));
        directory += entries[i].name;
        layout[i].sizeAt = 12 + directory.size();
        putLE32(directory, static_cast<uint32_t>(entries[i].data.size()));
        layout[i].offsetAt = 12 + directory.size();
        putLE32(directory, 0);  // filled below
    }
    std::string archive = "waf";
    archive.push_back('\0');
    putLE32(archive, waf_format::kVersion);
    putLE32(archive, static_cast<uint32_t>(entries.size()));
    archive += directory;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An entry's data starts where the archive currently ends, so its offset word can be
        // patched only now, after the directory and all earlier entries' blocks.
        setLE32(archive, layout[i].offsetAt, static_cast<uint32_t>(archive.size()));
        const std::string& data = entries[i].data;
        // Only the target with --one-block gets one block holding all its data; the max with 1
        // keeps that step nonzero. Other entries are cut into kBlockSize pieces. At 64 KiB, a
        // 150000-byte file becomes 65536, 65536 and 18928 bytes.
        size_t step = (o.oneBlock && i == targetIndex) ? std::max<size_t>(data.size(), 1) : waf_format::kBlockSize;
        for (size_t at = 0; at < data.size(); at += step) {
            std::string block = compressBlock(data.data() + at, std::min(step, data.size() - at), o.level);
            // The compressed-size limit is waived for the --one-block target, so that option can
            // write a block beyond it.
            if (block.size() > static_cast<size_t>(waf_format::kMaxCompressedBlock) && !(o.oneBlock && i == targetIndex))
                fail("block of " + entries[i].name + " does not compress below the format's limit");
            layout[i].blockAt.push_back(archive.size());
            putLE32(archive, static_cast<uint32_t>(block.size()));
            archive += block;
        }
        // Every entry, even an empty one with no blocks, ends with a zero length word. blockAt
        // records that word last, so blockAt.size() - 1 is the block count.
        layout[i].blockAt.push_back(archive.size());
        putLE32(archive, 0);
    }

    // Damaging options.
    if (o.magic) archive.replace(0, 3, (*o.magic + "\0\0\0").substr(0, 3));
    // Only the low byte of --reserved fits into header byte 3.
    if (o.reserved) archive[3] = static_cast<char>(*o.reserved);
    if (o.version) setLE32(archive, 4, *o.version);
    if (o.count) setLE32(archive, 8, *o.count);
    // With no entries there is no target, so the entry options are ignored.
    if (!entries.empty()) {
        const Layout& t = layout[targetIndex];
        if (o.nameLength) setLE32(archive, t.nameLengthAt, *o.nameLength);
        if (o.size) setLE32(archive, t.sizeAt, *o.size);
        if (o.offsetWord) setLE32(archive, t.offsetAt, *o.offsetWord);
        // --block may name the end marker (index equal to the block count) but nothing beyond it.
        // When neither block option is set, the index is only clamped on the next line.
        if ((o.blockLength || o.corruptZlib) && o.block >= t.blockAt.size())
            fail("--block " + std::to_string(o.block) + ": the target has " + std::to_string(t.blockAt.size() - 1) +
                 " blocks");
        const size_t at = t.blockAt[std::min<size_t>(o.block, t.blockAt.size() - 1)];
        if (o.corruptZlib) {
            // The corruption reads the block's real length, so it must run before --block-length
            // overwrites that word.
            uint32_t len = qzk_tool::getLE32(archive, at);
            if (len == 0) fail("--corrupt-zlib needs a block with data");
            // Break the deflate data and the Adler-32 check alike.
            for (uint32_t k = 2; k < len; k += 3) archive[at + 4 + k] ^= 0x5A;
        }
        if (o.blockLength) setLE32(archive, at, *o.blockLength);
    }
    // The prefix goes in last, so every position recorded above, including the offset words, stays
    // relative to the archive's own start. That is why readers must open the file at offset N.
    archive.insert(0, std::string(o.prefix, '\0'));
    // --truncate counts the prefix bytes and can only shorten the file; a value at or beyond the
    // size leaves the archive whole.
    if (o.truncate && *o.truncate < archive.size()) archive.resize(*o.truncate);
    return archive;
}

void collectFolder(const fs::path& folder, std::vector<Entry>& entries) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fail("not a folder: " + folder.string());
    std::vector<fs::path> files;
    // The walk stops at its first error and then fails. Folders and other entries that are not
    // regular files are left out.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) fail("cannot walk " + folder.string() + ": " + ec.message());
    std::vector<Entry> found;
    for (const fs::path& p : files) {
        Entry e;
        // Names are relative to the folder and use '/' separators, so FOLDER/tex/a.png becomes
        // "tex/a.png".
        e.name = p.lexically_relative(folder).generic_string();
        if (!readFile(p, e.data)) fail("cannot read " + p.string());
        found.push_back(std::move(e));
    }
    // Sorting with byte-wise std::string comparison makes the entry order independent of the
    // directory iteration order.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (Entry& e : found) entries.push_back(std::move(e));
}

int pack(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    // Arguments start at index 2 because argv[1] is the command.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--entry") {
            std::string spec = value();
            // Only the first '=' splits the spec, so the file path may contain '=' but the name
            // cannot.
            size_t eq = spec.find('=');
            if (eq == std::string::npos) fail("--entry needs NAME=FILE");
            Entry e;
            e.name = spec.substr(0, eq);
            if (!readFile(spec.substr(eq + 1), e.data)) fail("cannot read " + spec.substr(eq + 1));
            o.entries.push_back(std::move(e));
        } else if (a == "--level") {
            o.level = static_cast<int>(parseNumber(value()));
            if (o.level < 0 || o.level > 9) fail("--level must be 0..9");
        } else if (a == "--prefix") o.prefix = parseNumber(value());
        else if (a == "--target") o.target = value();
        else if (a == "--magic") o.magic = value();
        else if (a == "--reserved") o.reserved = parseNumber(value());
        else if (a == "--version") o.version = parseNumber(value());
        else if (a == "--count") o.count = parseNumber(value());
        else if (a == "--name-length") o.nameLength = parseNumber(value());
        else if (a == "--size") o.size = parseNumber(value());
        else if (a == "--offset-word") o.offsetWord = parseNumber(value());
        else if (a == "--block") o.block = parseNumber(value());
        else if (a == "--block-length") o.blockLength = parseNumber(value());
        else if (a == "--corrupt-zlib") o.corruptZlib = true;
        else if (a == "--one-block") o.oneBlock = true;
        else if (a == "--truncate") o.truncate = parseNumber(value());
        else if (!a.empty() && a[0] == '-' && a != "-") fail("unknown option " + a);
        else positional.push_back(a);
    }
    if (positional.empty() || positional.size() > 2) fail("pack needs OUT.waf and at most one FOLDER");
    o.out = positional[0];
    if (positional.size() == 2) {
        std::vector<Entry> folderEntries;
        collectFolder(positional[1], folderEntries);
        // Folder entries go before all --entry entries, whatever their order on the command line.
        o.entries.insert(o.entries.begin(), folderEntries.begin(), folderEntries.end());
    }
    // Names must be 1 to kMaxNameLength bytes long. With --name-length the check is skipped, so
    // names that break the limit can be packed.
    for (const Entry& e : o.entries)
        if (e.name.empty() || e.name.size() > static_cast<size_t>(waf_format::kMaxNameLength))
            if (!o.nameLength) fail("entry name must be 1 to 260 bytes: " + e.name);
    // Without --target, the first entry is the target. A --target name that no entry has fails
    // even when no damaging option uses it.
    size_t targetIndex = 0;
    if (o.target) {
        auto it = std::find_if(o.entries.begin(), o.entries.end(), [&](const Entry& e) { return e.name == *o.target; });
        if (it == o.entries.end()) fail("no entry named " + *o.target);
        targetIndex = static_cast<size_t>(it - o.entries.begin());
    }
    if (!qzk_tool::writeFile(o.out, buildArchive(o, targetIndex))) fail("cannot write " + o.out);
    return 0;
}

// Reads the names and sizes of the directory straight from the file, in order.
std::vector<std::pair<std::string, int32_t>> directoryOf(const std::string& path, uint32_t offset) {
    std::string image;
    if (!readFile(path, image)) fail("cannot read " + path);
    // Every word read is bounds-checked against the file, so a short or truncated directory fails
    // instead of reading past the image.
    auto word = [&](size_t at) {
        if (at + 4 > image.size()) fail("directory of " + path + " is truncated");
        return qzk_tool::getLE32(image, at);
    };
    // The count is taken as signed, so a count word of 0x80000000 or more is negative and the loop
    // lists nothing.
    int32_t count = static_cast<int32_t>(word(offset + 8));
    std::vector<std::pair<std::string, int32_t>> names;
    // Positions add offset, so an archive written with --prefix N is read with --offset N.
    size_t at = offset + 12;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t len = word(at);
        if (len < 1 || len > 260 || at + 4 + len > image.size()) fail("bad directory record in " + path);
        std::string name = image.substr(at + 4, len);
        // The size word follows the name and the offset word after it is skipped, so each record
        // spans 12 + len bytes.
        names.emplace_back(name, static_cast<int32_t>(word(at + 4 + len)));
        at += 12 + len;
    }
    return names;
}

bool extractEntry(waf_archive* arc, const std::string& name, std::ostream& out) {
    waf_file* f = waf_open(arc, name.c_str());
    if (f == nullptr) return false;
    std::vector<char> chunk(1 << 16);
    int64_t total = 0;
    bool ok = true;
    for (;;) {
        // Reads 64 KiB chunks until waf_read returns 0; a negative return counts as failure.
        int32_t got = waf_read(f, chunk.data(), static_cast<int32_t>(chunk.size()));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.write(chunk.data(), got);
        total += got;
    }
    // A read that ends early, below the directory size, is also a failure, even though each chunk
    // succeeded.
    if (ok && total != waf_size(f)) ok = false;
    waf_close(f);
    // A failed stream write, for example a full disk, makes the extraction fail too.
    return ok && static_cast<bool>(out);
}

struct ReadOptions {
    std::vector<std::string> positional;
    uint32_t offset = 0;
};

ReadOptions readOptions(int argc, char** argv) {
    ReadOptions r;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--offset") {
            if (i + 1 >= argc) fail("missing value after --offset");
            r.offset = parseNumber(argv[++i]);
        } else if (!a.empty() && a[0] == '-' && a != "-") fail("unknown option " + a);
        else r.positional.push_back(a);
    }
    return r;
}

waf_archive* openArchive(const std::string& path, uint32_t offset) {
    waf_archive* arc = waf_archive_open(path.c_str(), static_cast<int32_t>(offset));
    if (arc == nullptr) fail("cannot open archive " + path);
    return arc;
}

int list(int argc, char** argv) {
    ReadOptions r = readOptions(argc, argv);
    if (r.positional.size() != 1) fail("list needs ARCHIVE.waf");
    // The archive must open through the library before anything is printed. The listing itself
    // comes from directoryOf's raw reading of the file.
    waf_archive* arc = openArchive(r.positional[0], r.offset);
    // Sizes are printed as signed 32-bit values.
    for (const auto& [name, size] : directoryOf(r.positional[0], r.offset)) std::cout << size << "\t" << name << "\n";
    waf_archive_close(arc);
    return 0;
}

int extract(int argc, char** argv) {
    ReadOptions r = readOptions(argc, argv);
    if (r.positional.size() != 3) fail("extract needs ARCHIVE.waf NAME OUTFILE");
    waf_archive* arc = openArchive(r.positional[0], r.offset);
    bool ok;
    // "-" streams straight to stdout, so a failing entry may leave partial output there. Otherwise
    // the data is buffered, and the file is written only after a full read whose size matches.
    if (r.positional[2] == "-") {
        ok = extractEntry(arc, r.positional[1], std::cout);
    } else {
        std::ostringstream out;
        ok = extractEntry(arc, r.positional[1], out);
        if (ok && !writeFile(r.positional[2], out.str())) fail("cannot write " + r.positional[2]);
    }
    // The archive is closed before a failure is reported.
    waf_archive_close(arc);
    if (!ok) fail("cannot extract " + r.positional[1]);
    return 0;
}

int extractAll(int argc, char** argv) {
    ReadOptions r = readOptions(argc, argv);
    if (r.positional.size() != 2) fail("extract-all needs ARCHIVE.waf OUTFOLDER");
    waf_archive* arc = openArchive(r.positional[0], r.offset);
    fs::path folder = r.positional[1];
    for (const auto& entry : directoryOf(r.positional[0], r.offset)) {
        const std::string& name = entry.first;
        fs::path target = folder / fs::path(name).lexically_normal();
        // Absolute names and names that normalise to a path above the folder are refused. For
        // example, "a/../../x" normalises to "../x", whose path relative to the folder starts with
        // "..".
        if (fs::path(name).is_absolute() || target.lexically_relative(folder).string().rfind("..", 0) == 0)
            fail("entry name leaves the output folder: " + name);
        std::error_code ec;
        // The error code is not checked here; a folder that cannot be created shows up as a failed
        // write below.
        fs::create_directories(target.parent_path(), ec);
        std::ostringstream out;
        if (!extractEntry(arc, name, out) || !writeFile(target, out.str())) {
            // The archive is closed before the failure is reported, as in extract.
            waf_archive_close(arc);
            fail("cannot extract " + name);
        }
    }
    waf_archive_close(arc);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qzk_tool::setToolName("qzk_waf");
    if (argc < 2) {
        std::cerr << kUsage;
        return 1;
    }
    std::string command = argv[1];
    if (command == "-h" || command == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // A -h or --help anywhere after the command prints the usage and exits with 0 before the
    // command runs, so "pack OUT.waf --help" writes nothing.
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (command == "pack") return pack(argc, argv);
    if (command == "list") return list(argc, argv);
    if (command == "extract") return extract(argc, argv);
    if (command == "extract-all") return extractAll(argc, argv);
    fail("unknown command " + command + " (see --help)");
}
