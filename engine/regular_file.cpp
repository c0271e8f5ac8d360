// Reading files that come from outside: regular files only, never blocking, never larger than a cap.
#include "engine/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Turns file modes into words and reads a file through one descriptor: open, fstat on that
// descriptor, then a loop that runs only while no check has failed. The path query and the reader
// share the same wording, in which an empty string stands for a regular file. Every failure after
// the open falls through to the single close.
std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string nonRegularKind(const std::filesystem::path& path) {
    struct stat info {};
    // A failed stat() gives the same empty answer as a regular file, so an empty result does not
    // prove that the path can be opened.
    if (::stat(path.c_str(), &info) != 0) return {};
    return kindOf(info.st_mode);
}

// A unit is used only when it divides evenly, so nothing is rounded: 65536 gives "64 KiB" but 1536
// stays "1536 bytes".
std::string byteSize(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                     std::string& why) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) why = std::strerror(errno);
    if (ok && !S_ISREG(info.st_mode)) {
        why = "it is " + kindOf(info.st_mode) + ", not a regular file";
        ok = false;
    }
    if (ok && static_cast<std::size_t>(info.st_size) > maxBytes) {
        why = "it is larger than " + byteSize(maxBytes);
        ok = false;
    }
    std::string bytes;
    if (ok) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any bytes arrived, so trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // The file grew while it was read.
            why = "it is larger than " + byteSize(maxBytes);
            ok = false;
        } else {
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // The caller's text changes only after a complete read; on failure it keeps its earlier
    // contents.
    if (ok) text = std::move(bytes);
    return ok;
}

}  // namespace engine
