// The working folder over the C++ file-system library, which grows its buffer
// to any path length.
#include "Platform/WorkingPath.h"

#include <filesystem>
#include <system_error>

namespace Platform {
namespace WorkingPath {

std::string current() {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

bool change(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::current_path(path, error);
    return !error;
}

}  // namespace WorkingPath
}  // namespace Platform
