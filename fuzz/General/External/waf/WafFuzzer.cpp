// Fuzzes the waf reader: the input is an archive image, opened from an
// in-memory file; every entry named in its directory is read whole and then
// seeked, seeked before any read, and loaded as XML.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "General/External/waf/WafXml.h"
#include "General/External/waf/wafexp.h"

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Names in the directory as far as it can be walked, at most 16.
std::vector<std::string> candidateNames(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    size_t at = 12;
    while (names.size() < 16 && at + 4 <= size) {
        uint32_t len = le32(data + at);
        if (len == 0 || len > 260 || at + 4 + len > size) break;
        names.emplace_back(reinterpret_cast<const char*>(data + at + 4), len);
        at += 12 + len;
    }
    return names;
}

char buffer[1 << 17];

void readAll(waf_file* f) {
    for (int i = 0; i < 64; ++i) {
        int32_t n = waf_read(f, buffer, sizeof buffer);
        if (n <= 0) break;
    }
}

// A few seeks and short reads steered by the input bytes.
void seekAround(waf_file* f, const uint8_t* data, size_t size) {
    int32_t total = waf_size(f);
    for (size_t k = 0; k + 4 <= size && k < 64; k += 8) {
        int32_t where = static_cast<int32_t>(le32(data + k) % (uint32_t(total) + 70000u + 1u));
        int whence = data[k] % 4;
        waf_seek(f, whence == 0 ? where : where - 70000, whence);
        waf_read(f, buffer, static_cast<int32_t>(data[k + 1]) * 300);
        waf_tell(f);
    }
}

}  // namespace

// The reader's diagnostics go to standard output; keep them out of the way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = memfd_create("waf", 0);
    if (fd < 0) return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    waf_archive* arc = waf_archive_open(path.c_str(), 0);
    if (arc != nullptr) {
        for (const std::string& name : candidateNames(data, size)) {
            waf_file* f = waf_open(arc, name.c_str());
            if (f == nullptr) continue;
            readAll(f);
            seekAround(f, data, size);
            waf_close(f);
            // Seeks on a fresh entry, before any block was loaded.
            waf_file* s = waf_open(arc, name.c_str());
            waf_seek(s, waf_size(s) / 2, 0);
            seekAround(s, data, size);
            readAll(s);
            waf_close(s);
            waf_file* x = waf_open(arc, name.c_str());
            TiXmlDocument doc;
            waf_load_xml(doc, x);
            waf_close(x);
        }
        waf_archive_close(arc);
    }
    close(fd);
    return 0;
}
