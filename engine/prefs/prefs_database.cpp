// The preferences file on disk: opening and checking it, loading its rows, writing changes in one
// transaction.
#include "engine/prefs/prefs_database.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/prefs/regular_files_vfs.hpp"
#include "engine/regular_file.hpp"

namespace engine {
namespace {

constexpr int kApplicationId = 0x41535442;  // "ASTB" in the header marks the file as ours
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;  // a second copy of the game may hold the lock for a moment

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";

// Only these say the file itself is bad; busy, I/O and permission errors must never cost the player the file.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

struct SchemaRow {
    std::string type;
    std::string name;
    std::string sql;
    bool operator==(const SchemaRow&) const = default;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// A row's value as its kind says, or nothing when the stored value does not fit that kind.
std::optional<PrefValue> decodeValue(sqlite3_stmt* stmt, sqlite3_int64 kind) {
    const int type = sqlite3_column_type(stmt, 2);
    switch (kind) {
        case 0: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return PrefValue(static_cast<std::int32_t>(v));
        }
        case 1: {
            // SQLite has no NaN: binding one stores NULL, so NULL reads back as the NaN it was.
            if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            const double v = sqlite3_column_double(stmt, 2);
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                return std::nullopt;
            return PrefValue(static_cast<float>(v));
        }
        case 2:
            if (type != SQLITE_TEXT) return std::nullopt;
            return PrefValue(columnText(stmt, 2));
        default:
            return std::nullopt;
    }
}

enum class Head { kMissing, kEmpty, kDatabase, kOther };

// Up to `size` bytes from the file's start, never blocking on a pipe; nothing when it cannot be opened.
std::optional<std::size_t> readHead(const std::filesystem::path& path, void* into, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char* const bytes = static_cast<char*>(into);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got;
}

// SQLite takes a file too short for its header as an empty database and would write over it; anything
// non-empty that does not start like a database is somebody's data, so it is checked before SQLite sees it.
// Opened without blocking: the caller has made sure it is a regular file, but it could be swapped meanwhile.
Head sniffHead(const std::filesystem::path& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char head[16] = {};
    const std::optional<std::size_t> got = readHead(path, head, sizeof head);
    if (!got) return Head::kMissing;  // missing or unreadable: SQLite creates it or says why it cannot
    if (*got == 0) return Head::kEmpty;
    return std::string_view(head, *got) == kMagic ? Head::kDatabase : Head::kOther;
}

// SQLite opens these beside the store by itself, read-only and blocking when it looks for a hot journal:
// a named pipe there would hang the start before the first frame, out of reach of SIGTERM's flag.
constexpr const char* kBesideSuffixes[] = {"-journal", "-wal", "-shm"};

std::filesystem::path beside(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// A rollback journal starts with a magic (zeros until the journal is first synced), the record count, a
// checksum seed and the page count the database had before the transaction (big-endian).
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeadBytes = 20;

// True when the journal beside an empty store records no earlier content: the first creation of the store
// was cut short (its journal is written before any page of the file), so nothing was ever saved there.
bool journalOfAnEmptyStore(const std::filesystem::path& path) {
    const std::filesystem::path journal = beside(path, "-journal");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(journal, ec)) return false;
    unsigned char head[kJournalHeadBytes] = {};
    const std::optional<std::size_t> read = readHead(journal, head, sizeof head);
    if (!read) return false;
    const std::size_t got = *read;
    // Killed before the header reached the disk: a journal of nothing.
    if (got < sizeof head) return std::all_of(head, head + got, [](unsigned char c) { return c == 0; });
    const bool synced = std::equal(std::begin(kJournalMagic), std::end(kJournalMagic), head);
    const bool unsynced =
        std::all_of(head, head + sizeof kJournalMagic, [](unsigned char c) { return c == 0; });
    if (!synced && !unsynced) return false;
    return head[16] == 0 && head[17] == 0 && head[18] == 0 && head[19] == 0;
}

// What lies beside the store that SQLite must not open, in the words the player reads; empty when nothing.
std::string besideProblem(const std::filesystem::path& path) {
    for (const char* suffix : kBesideSuffixes) {
        const std::filesystem::path side = beside(path, suffix);
        if (const std::string kind = nonRegularKind(side); !kind.empty())
            return side.filename().string() + " beside it is " + kind +
                   ", not a regular file; remove it to keep progress";
    }
    return {};
}

// Error text on one line and of a sane length: a page check can list hundreds of problems.
std::string oneLine(std::string text) {
    if (const auto end = text.find('\n'); end != std::string::npos) text = text.substr(0, end) + " ...";
    if (text.size() > 200) text = text.substr(0, 200) + " ...";
    return text;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& path) {
    Opened out;
    // A pipe, a device or a folder is nobody's damaged store: say what it is and leave it alone.
    if (const std::string kind = nonRegularKind(path); !kind.empty()) {
        out.status = Status::kUnusable;
        out.reason = "it is " + kind + ", not a regular file";
        return out;
    }
    if (std::string problem = besideProblem(path); !problem.empty()) {
        out.status = Status::kUnusable;
        out.reason = std::move(problem);
        return out;
    }
    switch (sniffHead(path)) {
        case Head::kMissing:
        case Head::kDatabase:
            break;
        case Head::kEmpty:
            // SQLite drops a journal beside an empty file, and the store is then made afresh.
            if (journalOfAnEmptyStore(path)) break;
            // We never leave an empty store behind on purpose; one is a save cut short or a file wiped.
            out.status = Status::kDamaged;
            out.reason = "the file is empty";
            return out;
        case Head::kOther:
            out.status = Status::kDamaged;
            out.reason = "not a database file";
            return out;
    }
    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, regularFilesVfs());
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, path));
    auto fail = [&](int code, std::string reason) {
        out.status = isDamage(code) ? Status::kDamaged : Status::kUnusable;
        out.reason = oneLine(std::move(reason));
        out.values.clear();
        return std::move(out);
    };
    auto failSqlite = [&](int code) { return fail(code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)); };
    if (openCode != SQLITE_OK) return failSqlite(openCode);

    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    for (const char* pragma : {"PRAGMA trusted_schema = OFF", "PRAGMA synchronous = FULL"}) {
        if (const int rc = sqlite3_exec(raw, pragma, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return failSqlite(rc);
    }

    // Reading the schema is the first real read: a hot journal left by a killed save is rolled back here.
    std::vector<SchemaRow> schema;
    {
        Statement read(raw, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
        if (!read.ok()) return failSqlite(read.code());
        int rc;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
            schema.push_back(
                {columnText(read.get(), 0), columnText(read.get(), 1), columnText(read.get(), 2)});
        if (rc != SQLITE_DONE) return failSqlite(rc);
    }

    if (schema.empty()) {
        const std::string init =
            "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(kApplicationId) +
            "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; " + std::string(kCreateTable) +
            "; COMMIT";
        if (const int rc = sqlite3_exec(raw, init.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            Opened failed = failSqlite(rc);
            if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    } else {
        auto readInt = [&](const char* sql, int& value) {
            Statement s(raw, sql);
            if (!s.ok()) return s.code();
            const int rc = sqlite3_step(s.get());
            if (rc != SQLITE_ROW) return rc;
            value = sqlite3_column_int(s.get(), 0);
            return SQLITE_OK;
        };
        int appId = 0;
        int version = 0;
        if (const int rc = readInt("PRAGMA application_id", appId); rc != SQLITE_OK) return failSqlite(rc);
        if (const int rc = readInt("PRAGMA user_version", version); rc != SQLITE_OK) return failSqlite(rc);
        const std::vector<SchemaRow> expected = {{"table", "prefs", std::string(kCreateTable)},
                                                 {"index", "sqlite_autoindex_prefs_1", ""}};
        if (appId != kApplicationId || version != kSchemaVersion || schema != expected)
            return fail(SQLITE_NOTADB, "it holds other data than Astrobrick preferences");
    }

    // Only now that the file is known to be ours: switching a foreign file's journal mode would write to it.
    if (const int rc = sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return failSqlite(rc);

    {
        // integrity_check, not quick_check: only it compares each index with its table, and a stale index
        // would send saves to the wrong key. The store is a few pages, so the full check costs nothing.
        Statement check(raw, "PRAGMA integrity_check");
        if (!check.ok()) return failSqlite(check.code());
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failSqlite(rc);
        if (const std::string verdict = columnText(check.get(), 0); verdict != "ok")
            return fail(SQLITE_CORRUPT, "damaged pages (" + verdict + ")");
    }

    {
        Statement rows(raw, "SELECT key, kind, value FROM prefs");
        if (!rows.ok()) return failSqlite(rows.code());
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::optional<PrefValue> value;
            if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT)
                value = decodeValue(rows.get(), sqlite3_column_int64(rows.get(), 1));
            if (value)
                out.values.insert_or_assign(columnText(rows.get(), 0), std::move(*value));
            else
                ++out.skippedRows;
        }
        if (rc != SQLITE_DONE) return failSqlite(rc);
    }

    out.readOnly = sqlite3_db_readonly(raw, "main") == 1;
    if (!out.readOnly) {
        std::string reason;
        if (!db->prepare(reason)) return fail(SQLITE_ERROR, reason);
    }
    out.status = Status::kOk;
    out.db = std::move(db);
    return out;
}

bool PrefsDatabase::prepare(std::string& reason) {
    if (sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kEraseSql, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PrefsDatabase::write(std::span<const PrefChange> changes, std::string& reason) {
    auto abandon = [&] {
        // The file layer refuses a pipe made beside the store since it was opened; name it, as open does.
        reason = besideProblem(path_);
        if (reason.empty()) reason = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return abandon();
    for (const PrefChange& change : changes) {
        sqlite3_stmt* stmt = change.value ? upsert_ : erase_;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text64(stmt, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (change.value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(change.value->index()));
            std::visit(
                [stmt](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>)
                        sqlite3_bind_int(stmt, 3, v);
                    else if constexpr (std::is_same_v<T, float>)
                        sqlite3_bind_double(stmt, 3, static_cast<double>(v));
                    else
                        sqlite3_bind_text64(stmt, 3, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                },
                *change.value);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return abandon();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return abandon();
    return true;
}

}  // namespace engine
