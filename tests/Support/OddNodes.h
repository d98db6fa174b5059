// Nodes that are no regular files, put in the place of a file that the game
// reads: a FIFO (no writer ever comes), a folder and a Unix socket (bound,
// then left without its listener, as a socket of a program gone). Each is
// named as the readers name it ("a FIFO", "a folder", "a socket").
#pragma once
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qzk_test {

enum class OddNode { Fifo, Folder, Socket };

const OddNode kOddNodes[] = {OddNode::Fifo, OddNode::Folder, OddNode::Socket};

inline const char* oddNodeName(OddNode node) {
    switch (node) {
        case OddNode::Fifo: return "a FIFO";
        case OddNode::Folder: return "a folder";
        case OddNode::Socket: return "a socket";
    }
    return "?";
}

// What the readers say of it: "it is a FIFO, not a regular file".
inline std::string oddNodeRefusal(OddNode node) {
    return std::string("it is ") + oddNodeName(node) + ", not a regular file";
}

// Makes the node at path (its parent folders too, whatever was at path
// removed first); false with why set when it could not be made.
inline bool makeOddNode(const std::string& path, OddNode node, std::string& why) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    switch (node) {
        case OddNode::Fifo:
            if (::mkfifo(path.c_str(), 0644) == 0) return true;
            break;
        case OddNode::Folder:
            if (::mkdir(path.c_str(), 0755) == 0) return true;
            break;
        case OddNode::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.size() >= sizeof address.sun_path) {
                why = "the path is too long for a socket: " + path;
                return false;
            }
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) break;
            const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            const int error = errno;
            ::close(fd);
            if (bound) return true;
            errno = error;
            break;
        }
    }
    why = std::string("cannot make ") + oddNodeName(node) + " at " + path + ": " + std::strerror(errno);
    return false;
}

}  // namespace qzk_test
