// Removal of the temporary files that unfinished atomic writes left.
#include "Platform/AtomicFileSweep.h"

#include <cctype>
#include <filesystem>

namespace {

// fopenAtomic's temporary file: the target's name, ".tmp" and the six
// letters or digits that mkostemp chose.
const char kTempSuffix[] = ".tmp";
const size_t kTempRandom = 6;

bool isTempName(const std::string& name) {
    const size_t suffix = sizeof kTempSuffix - 1;
    if (name.size() <= suffix + kTempRandom) return false;
    const size_t at = name.size() - kTempRandom - suffix;
    if (name.compare(at, suffix, kTempSuffix) != 0) return false;
    for (size_t i = at + suffix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

std::vector<std::string> removeStaleAtomicTemps(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
        if (!isTempName(it->path().filename().string())) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) removed.push_back(it->path().string());
    }
    return removed;
}
