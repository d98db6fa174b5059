// Fuzzes the language-file reader: the input becomes the English language
// file of a temporary title folder, is loaded, and every text is read whole.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "General/Base/XLocalisationManager.h"
#include "fuzz/Support/ScratchFolder.h"

namespace {
char sFolder[128];

// Removes the language file and the temporary title folder at exit.
void removeTempFolder() {
    std::remove(XLocalisationManager::languageFile(0));
    rmdir("Data/Languages");
    rmdir("Data");
    if (chdir("/") == 0) rmdir(sFolder);
}

bool enterTempFolder() {
    if (!qzk_fuzz::scratchPath(sFolder, sizeof sFolder, "qzk-langfuzz-XXXXXX")) return false;
    if (mkdtemp(sFolder) == nullptr || chdir(sFolder) != 0) return false;
    std::atexit(removeTempFolder);
    return mkdir("Data", 0700) == 0 && mkdir("Data/Languages", 0700) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = enterTempFolder();
    if (!ready) return 0;
    FILE* f = std::fopen(XLocalisationManager::languageFile(0), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    XLocalisationManager loc;
    loc.loadLangage(0);
    // Every text must end inside the loaded buffer.
    std::size_t total = 0;
    for (int id = 0; id < XLocalisationManager::kTextCount; ++id)
        if (const char* text = loc.getText(id)) total += std::strlen(text);
    if (total > size * XLocalisationManager::kTextCount) std::abort();
    return 0;
}
