// The app's data folder: whole-file blobs by plain file name, written atomically.
#include "engine/prefs/data_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Temporary files of a write in progress; the writer holds a lock on its file until the rename.
constexpr std::string_view kTempPrefix = ".astro-tmp-";

// Closes a descriptor when the scope ends, whatever path leaves it.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root, std::ostream& err) : root_(std::move(root)), err_(&err) {}

bool DataFolder::isSafeName(std::string_view name) {
    return !name.empty() && name != "." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool DataFolder::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    if (!isSafeName(name)) return false;
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) return reportFailure("cannot create the folder", ec.value(), name);
    // The temporary name is short so that a long blob name still fits the file system's limit.
    std::string temp = (root_ / (std::string(kTempPrefix) + "XXXXXX")).string();
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return reportFailure("cannot create a temporary file", errno, name);
    // The lock tells a cleanup at start that this file is in use; a killed writer's lock goes with it.
    ::flock(fd.get(), LOCK_EX);
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!written) {
        ::unlink(temp.c_str());
        return reportFailure("cannot write the temporary file", writeError, name);
    }
    // Renamed while still open and locked, so no cleanup can take it between the last write and the rename.
    if (::rename(temp.c_str(), (root_ / std::string(name)).c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        return reportFailure("cannot put the new file in place", renameError, name);
    }
    if (::close(fd.release()) != 0) return reportFailure("cannot close the new file", errno, name);
    // The rename is durable only once the folder's entry is on disk; a failure here still left a whole file.
    if (Fd dir(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.get() >= 0) ::fsync(dir.get());
    failureReported_ = false;
    return true;
}

bool DataFolder::reportFailure(std::string_view what, int error, std::string_view name) {
    if (!failureReported_) {
        *err_ << "data folder: cannot save " << name << " in " << root_.string() << ": " << what << " ("
              << std::strerror(error) << ")\n";
    }
    failureReported_ = true;
    return false;
}

std::optional<std::vector<std::uint8_t>> DataFolder::read(std::string_view name) const {
    if (!isSafeName(name)) return std::nullopt;
    const std::filesystem::path source = root_ / std::string(name);
    // O_NONBLOCK: a named pipe under a blob's name must not hang the game.
    Fd fd(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::size_t DataFolder::removeStaleTemporaries() {
    std::error_code ec;
    std::size_t removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (!name.starts_with(kTempPrefix) || !entry.is_regular_file(typeError)) continue;
        // A lock we can take means no writer holds it: the write that made this file was killed.
        Fd fd(::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool DataFolder::exists(std::string_view name) const {
    if (!isSafeName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / std::string(name), ec);
}

std::filesystem::path defaultDataDir(const EnvLookup& env) {
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "astrobrick";
    // A relative HOME would put the store wherever the game happens to be started; ignored like XDG's.
    if (const char* home = env("HOME"); home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "astrobrick";
    return {};
}

std::filesystem::path defaultDataDir() {
    return defaultDataDir([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace engine
