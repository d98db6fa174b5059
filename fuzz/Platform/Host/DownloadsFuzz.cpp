// Feeds arbitrary bytes as the package name file of one downloaded content
// folder: the folder is a download exactly when its first line (without a
// closing carriage return) is not empty and no longer than the longest name
// the title handed down (here 20 characters, as the game's
// "KART_TRACK_EXPANSION"), and then carries that name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/HostDownloads.h"

namespace {

const size_t kLongestName = 20;

const std::string& mdlsFolder();
void removeFolder() { std::filesystem::remove_all(mdlsFolder()); }

// One folder for the whole run, with the download "p" below it; removed at
// exit (the name is never destroyed, so the exit handler can still read it).
const std::string& mdlsFolder() {
    static const std::string* folder = [] {
        char pattern[] = "/tmp/qzk_fuzz_mdls_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) __builtin_trap();
        auto* root = new std::string(made);
        std::filesystem::create_directories(*root + "/p");
        std::atexit(removeFolder);
        return root;
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(mdlsFolder() + "/p/package", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string err;
    const int found = readDownloads(mdlsFolder(), 1, kLongestName, err);
    const std::vector<std::string> list = LTM::CMicroDownloads().get(1);
    if (found != static_cast<int>(list.size())) __builtin_trap();
    if (line.empty() || line.size() > kLongestName) {
        if (found != 0 || err.empty()) __builtin_trap();
        return 0;
    }
    if (found != 1 || !err.empty()) __builtin_trap();
    if (LTM::CMetaInfo(list[0]).GetPackageName().raw() != line) __builtin_trap();
    return 0;
}
