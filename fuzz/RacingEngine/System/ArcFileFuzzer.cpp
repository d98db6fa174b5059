// Fuzzes the engine data archive. The input holds the three table images:
// two little-endian 16-bit lengths (Data.gdt, Data.gdf), then the Data.gdt
// bytes, the Data.gdf bytes and the rest as Data.gda. They are packed into a
// fresh "Data/main.waf" (so mutations reach the tables rather than zlib's
// checksums), opened, and every id is asked for its size, bytes and name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "RacingEngine/System/ArcFileManager.h"

namespace {

constexpr int32_t kMaxInput = 70000;

void putLE32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void appendChain(std::string& out, const uint8_t* data, size_t size) {
    for (size_t at = 0; at < size; at += 65536) {
        size_t n = size - at < 65536 ? size - at : 65536;
        uLongf bound = compressBound(n);
        std::string block(bound, '\0');
        compress2(reinterpret_cast<Bytef*>(block.data()), &bound, data + at, n, 1);
        putLE32(out, static_cast<uint32_t>(bound));
        out.append(block.data(), bound);
    }
    putLE32(out, 0);
}

std::string buildArchive(const uint8_t* parts[3], const size_t sizes[3]) {
    const char* names[3] = {"Data.gdt", "Data.gdf", "Data.gda"};
    std::string dir;
    size_t dirSize = 0;
    for (const char* n : names) dirSize += 12 + std::string(n).size();
    std::string chains;
    for (int i = 0; i < 3; ++i) {
        std::string name = names[i];
        putLE32(dir, static_cast<uint32_t>(name.size()));
        dir += name;
        putLE32(dir, static_cast<uint32_t>(sizes[i]));
        putLE32(dir, static_cast<uint32_t>(12 + dirSize + chains.size()));
        appendChain(chains, parts[i], sizes[i]);
    }
    std::string out = "waf";
    out.push_back('\0');
    putLE32(out, 0x10000);
    putLE32(out, 3);
    return out + dir + chains;
}

char gWorkFolder[64];

void removeWorkFolder() {
    std::string folder = gWorkFolder;
    std::remove((folder + "/Data/main.waf").c_str());
    rmdir((folder + "/Data").c_str());
    rmdir(folder.c_str());
}

bool enterWorkFolder() {
    static bool done = false;
    if (done) return true;
    // A memory-backed folder keeps the per-input file writes cheap.
    char tmpl[] = "/dev/shm/qzk_fuzz_gdaXXXXXX";
    if (access("/dev/shm", W_OK) != 0) std::snprintf(tmpl, sizeof tmpl, "%s", "/tmp/qzk_fuzz_gdaXXXXXX");
    if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) return false;
    std::snprintf(gWorkFolder, sizeof gWorkFolder, "%s", tmpl);
    std::atexit(removeWorkFolder);
    mkdir("Data", 0700);
    done = true;
    return true;
}

}  // namespace

// The reader's diagnostics go to standard output; keep them out of the way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > static_cast<size_t>(kMaxInput) || !enterWorkFolder()) return 0;
    size_t gdt = data[0] | data[1] << 8;
    size_t gdf = data[2] | data[3] << 8;
    data += 4;
    size -= 4;
    if (gdt > size) gdt = size;
    if (gdf > size - gdt) gdf = size - gdt;
    const uint8_t* parts[3] = {data, data + gdt, data + gdt + gdf};
    const size_t sizes[3] = {gdt, gdf, size - gdt - gdf};
    std::string image = buildArchive(parts, sizes);
    FILE* f = std::fopen("Data/main.waf", "wb");
    if (f == nullptr) return 0;
    std::fwrite(image.data(), 1, image.size(), f);
    std::fclose(f);

    if (ArcFileManager::open()) {
        int count = ArcFileManager::fileCount();
        // No file can hold more than the input, so larger sizes are skipped
        // rather than given a buffer of that size.
        static std::vector<char> buffer(kMaxInput + 1);
        for (int id = -1; id <= count && id < 256; ++id) {
            int32_t n = ArcFileManager::size(id);
            if (n >= 0 && n <= kMaxInput) ArcFileManager::read(id, buffer.data());
            const char* name = ArcFileManager::filename(id);
            if (name != nullptr) (void)std::string(name).size();
            ArcFileManager::isCompressed(id);
            ArcFileManager::exists(id);
            ArcFileManager::isTwoFileSame(id, 0);
        }
    }
    ArcFileManager::close();
    return 0;
}
