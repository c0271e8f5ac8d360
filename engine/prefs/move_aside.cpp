// Moving a damaged file out of the way without ever deleting or overwriting anything.
#include "engine/prefs/move_aside.hpp"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

std::string stamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// renameat2 refuses to replace an existing name atomically; where the file system lacks it, check first.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (taken(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                std::string& why) {
    const std::string base = file.string() + ".bad-" + stamp(when);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool free = !taken(target);
        for (const char* suffix : kSideSuffixes) free = free && !taken(target + suffix);
        if (!free) continue;
        // Side files first: a journal left behind would be replayed into the fresh file made in its place.
        for (const char* suffix : kSideSuffixes) {
            const std::filesystem::path side = file.string() + suffix;
            if (!taken(side)) continue;
            if (const int err = renameNoReplace(side, target + suffix); err != 0) {
                why = "cannot move " + side.string() + ": " + std::strerror(err);
                return {};
            }
        }
        if (const int err = renameNoReplace(file, target); err != 0) {
            if (err == EEXIST) continue;  // someone took the name between our check and the rename
            why = std::strerror(err);
            return {};
        }
        return target;
    }
    why = "no free name beside it";
    return {};
}

}  // namespace engine
