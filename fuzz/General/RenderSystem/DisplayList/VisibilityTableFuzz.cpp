// Fuzzes the ".pvsi" visibility-table reader: the input becomes the one
// entry of an archive image in memory, which the loader reads from.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"

namespace {

void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

// An archive holding the bytes as "t.pvsi", in blocks of 64 KiB.
std::string archiveOf(const uint8_t* data, size_t size) {
    const std::string name = "t.pvsi";
    std::string a = "waf";
    a.push_back('\0');
    put32(a, waf_format::kVersion);
    put32(a, 1);
    put32(a, static_cast<uint32_t>(name.size()));
    a += name;
    put32(a, static_cast<uint32_t>(size));
    put32(a, static_cast<uint32_t>(a.size() + 4));
    for (size_t at = 0; at < size; at += waf_format::kBlockSize) {
        const size_t n = std::min<size_t>(waf_format::kBlockSize, size - at);
        uLongf bound = compressBound(n);
        std::string block(bound, '\0');
        compress2(reinterpret_cast<Bytef*>(block.data()), &bound, data + at, n, 1);
        block.resize(bound);
        put32(a, static_cast<uint32_t>(block.size()));
        a += block;
    }
    put32(a, 0);
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string image = archiveOf(data, size);
    const int fd = memfd_create("pvs", 0);
    if (fd < 0) return 0;
    if (write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size())) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        waf_archive* archive = waf_archive_open(path.c_str(), 0);
        if (archive != nullptr) {
            std::unique_ptr<PVS::Table> table(PVS::RunTimePVS::load(archive, "t.pvsi"));
            // Counts are bounded by the words the file holds.
            size_t entries = 0;
            if (table)
                for (const auto& cell : *table) entries += cell.size();
            if (table && (entries * 4 > size || table->size() * 4 > size)) __builtin_trap();
            waf_archive_close(archive);
        }
    }
    close(fd);
    return 0;
}
