// The SQLite file layer the preferences store opens through: the platform's own, refusing anything at the
// store's paths that is not a regular file.
#pragma once

namespace engine {

/// Name of a SQLite VFS that forwards everything to the default one, except that opening the database, its
/// rollback journal or its write-ahead log (or the shared-memory file beside that log) fails with
/// SQLITE_CANTOPEN when something other than a regular file is there. SQLite looks for a hot journal at
/// every transaction and reads it with a blocking open, so a named pipe made beside the store while the game
/// runs would otherwise hang the next save for ever. Registered on first use; never the default VFS.
const char* regularFilesVfs();

}  // namespace engine
