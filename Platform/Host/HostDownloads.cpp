// Reading the downloaded content folder into the device's download list.
#include "Platform/Host/HostDownloads.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "Platform/FileSystem.h"

namespace {

// The package name on the first line of nameFile, when it is no longer than
// longestName; empty with the problem in why otherwise. At most the longest
// name and its line end are read, so a huge file costs nothing, and only a
// regular file is opened at all.
std::string packageName(const std::string& nameFile, size_t longestName, std::string& why) {
    std::string start;
    Platform::FileSystem::ReadResult read;
    if (!Platform::FileSystem::readStart(nameFile.c_str(), longestName + 2, start, read)) {
        why = read.error == ENOENT ? "no package name" : read.why;
        return std::string();
    }
    const size_t end = start.find('\n');
    std::string name = start.substr(0, end);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.size() > longestName) {
        why = "its first line is longer than any package name (" + std::to_string(longestName) + " characters)";
        return std::string();
    }
    if (start.empty()) why = "no package name";
    else if (name.empty()) why = "empty package name";
    return name;
}

}  // namespace

int readDownloads(const std::string& folder, LTM::tPlayerID player, size_t longestName, std::string& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders.push_back(it->path());
    // No folder at all is a title without downloads; anything else in its
    // place (a file, a folder that cannot be read) is said.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        const fs::path named = fs::path(folder).has_filename() ? fs::path(folder) : fs::path(folder).parent_path();
        const std::string why = ec == std::errc::not_a_directory ? "not a folder" : ec.message();
        err += named.string() + ": " + why + "; no downloads are listed\n";
    }
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> packages;
    for (const fs::path& package : folders) {
        const fs::path nameFile = package / "package";
        std::string why;
        const std::string name = packageName(nameFile.string(), longestName, why);
        if (name.empty()) {
            err += nameFile.string() + ": " + why + "; the folder is not a download\n";
            continue;
        }
        LTM::CMetaInfo::SetPackageName(package.string(), name);
        packages.push_back(package.string());
    }
    LTM::CMicroDownloads::SetDownloads(player, packages);
    return static_cast<int>(packages.size());
}
