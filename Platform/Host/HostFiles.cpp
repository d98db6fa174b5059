// Checks and tidying of the files the host writes or hands to the game.
#include "Platform/Host/HostFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileSweep.h"

using Platform::writeDestinationName;

namespace {

// Whether a new file can be made in folder: one is made and removed again
// (permission bits alone do not say it, e.g. for root or a read-only
// mount). On failure errno says why.
bool folderTakesFiles(const std::string& folder) {
    std::string probe = folder + "/.qzk-write-test-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

bool canWriteFile(const std::string& path, const char* what, std::string& error) {
    Platform::WriteDestination destination;
    const bool found = Platform::findWriteDestination(path, destination);
    const int why = errno;
    // The message names where a link leads as well as the path given.
    const std::string refused = std::string("cannot write the ") + what + " " + writeDestinationName(path) + ": ";
    if (!found) {
        error = refused + std::strerror(why);
        return false;
    }
    // The host's own output or error stream is written through it, when it
    // was opened for writing.
    if (destination.way == Platform::WriteDestination::Way::Stream) {
        const int flags = ::fcntl(destination.streamFd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) return true;
        error = refused + (flags < 0 ? std::strerror(errno) : "it is open for reading only");
        return false;
    }
    // A pipe, a terminal, a character device or a FIFO is written in place;
    // a socket takes no file, and a block device (a disk) is never written.
    if (destination.way == Platform::WriteDestination::Way::InPlace) {
        if (!Platform::takesWritesInPlace(destination.type)) error = refused + "it is a block device";
        else if (destination.type == S_IFSOCK) error = refused + "it is a socket";
        else if (::access(path.c_str(), W_OK) != 0) error = refused + std::strerror(errno);
        else return true;
        return false;
    }
    // A regular file, or none yet: a link is checked as the file it names,
    // which the write replaces.
    const std::string& target = destination.file;
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = refused + "it is a folder";
        return false;
    }
    const std::string folder = Platform::folderOf(target);
    errno = 0;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !folderTakesFiles(folder)) {
        error = refused + std::strerror(errno != 0 ? errno : ENOTDIR);
        return false;
    }
    return true;
}

void preparePlayersFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // What is true as the run starts: the game saves at its end, into the
    // folder as it is then, and the host names a save that was not written.
    if (ec) {
        std::fprintf(stderr,
                     "qzk_host: the players' folder %s cannot be made (%s): the game's save is kept only if the "
                     "folder is there and takes files when the game saves\n",
                     folder.c_str(), ec.message().c_str());
        return;
    }
    if (!folderTakesFiles(folder))
        std::fprintf(stderr,
                     "qzk_host: the players' folder %s cannot be written now (%s): the game's save is kept only if "
                     "the folder takes files when the game saves\n",
                     folder.c_str(), std::strerror(errno));
}

void removeUnfinishedWrites(const std::string& root) {
    for (const std::string& path : removeStaleAtomicTemps(root))
        std::printf("qzk_host: removed %s, left by a write that never finished\n", path.c_str());
}
