// File-system queries over the C++ file-system library.
#include "Platform/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace Platform {
namespace FileSystem {

bool exists(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

bool isFolder(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    return std::filesystem::is_directory(path, error) && !error;
}

bool makeFolder(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    std::error_code error;
    std::filesystem::create_directory(path, error);
    return !error && std::filesystem::is_directory(path, error) && !error;
}

}  // namespace FileSystem
}  // namespace Platform
