// A thin VFS over the default one whose open refuses pipes, devices and folders at the store's paths.
#include "engine/prefs/regular_files_vfs.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

// The copy of the default VFS comes first, so SQLite's pointer to it is a pointer to the whole.
struct RegularFilesVfs {
    sqlite3_vfs vfs;
    sqlite3_vfs* base;
};

bool nonRegularAt(const std::string& path) {
    struct stat info {};
    // Followed like the open would follow it; nothing there is fine: SQLite creates it.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// Stat before open leaves a moment for a swap, but what is guarded against is a file left or made by
// mistake, not a race run on purpose.
int openRegular(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* base = reinterpret_cast<RegularFilesVfs*>(vfs)->base;
    constexpr int kGuarded = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL;
    if (name != nullptr && (flags & kGuarded) != 0) {
        const std::string path(name);
        bool refuse = nonRegularAt(path);
        // The log's shared memory is opened by the database file itself, beyond this layer: a log is only
        // opened when what lies beside it as "-shm" is a regular file too.
        constexpr std::string_view kWal = "-wal";
        if (!refuse && (flags & SQLITE_OPEN_WAL) != 0 && path.ends_with(kWal))
            refuse = nonRegularAt(path.substr(0, path.size() - kWal.size()) + "-shm");
        if (refuse) {
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

RegularFilesVfs makeVfs() {
    RegularFilesVfs made{};
    made.base = sqlite3_vfs_find(nullptr);
    // Every other entry point is the default VFS's own: they read only the fields copied with them.
    made.vfs = *made.base;
    made.vfs.pNext = nullptr;
    made.vfs.zName = "astrobrick-regular-files";
    made.vfs.xOpen = openRegular;
    return made;
}

}  // namespace

const char* regularFilesVfs() {
    // SQLite keeps the pointer for the life of the process, so the VFS lives as long.
    static RegularFilesVfs vfs = makeVfs();
    static const bool registered = sqlite3_vfs_register(&vfs.vfs, 0) == SQLITE_OK;
    return registered ? vfs.vfs.zName : nullptr;
}

}  // namespace engine
