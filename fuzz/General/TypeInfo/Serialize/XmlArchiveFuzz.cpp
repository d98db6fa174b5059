// Fuzzes the XML archive loader: the input becomes an archive document that is
// read and loaded object by object, with the same checks as the binary one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzClasses.h"
#include "General/TypeInfo/Serialize/XmlArchive.h"
#include "fuzz/Support/ScratchFolder.h"

namespace {
char sPath[128];

void removeFile() { std::remove(sPath); }

bool makeFile() {
    if (!qzk_fuzz::scratchPath(sPath, sizeof sPath, "qzk-xmlarchive-fuzz-XXXXXX")) return false;
    int fd = mkstemp(sPath);
    if (fd < 0) return false;
    close(fd);
    std::atexit(removeFile);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = makeFile();
    if (!ready) return 0;
    FILE* f = std::fopen(sPath, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    {
        XmlArchive ar(sPath, false);
        fuzz_archive::loadAll(ar);
    }
    fuzz_archive::freeAll();
    return 0;
}
