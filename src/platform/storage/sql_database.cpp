/*
 * Wraps a SQLite connection so that failures come out as SqlError, marked by whether the file
 * itself is damaged. A Handle owns the connection and turns result codes into exceptions; Query,
 * Script and the opening paths go through its Check. Opening a file narrows its permissions, then
 * checks its content before it is used. CopyInMemory reads a file through a second, short-lived
 * connection and returns an in-memory database that no longer depends on it.
 */
#include "platform/storage/sql_database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

bool IsDamage(int code) {
    // Extended codes keep the primary one in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// A new file is the owner's from its first moment, and an older one is narrowed. SQLite gives a file's logs the file's
/// own mode as it makes them.
void KeepToOwner(const std::filesystem::path& file) {
    // O_EXCL makes this fail harmlessly when the file exists. The empty file it leaves is one that
    // SQLite accepts as a new database.
    if (const int made = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); made >= 0) close(made);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) Files::KeepToOwner(file.string() + suffix);
}

}  // namespace

std::string SqlUri(const std::filesystem::path& file, std::string_view options) {
    std::string path = std::filesystem::absolute(file).string();
    // The percent sign must go first, or the escapes of the others would be escaped again: "a?b%c"
    // becomes "a?b%25c" and then "a%3Fb%25c".
    for (const char reserved : {'%', '?', '#'}) path = Replace(path, {&reserved, 1}, fmt::format("%{:X}", +reserved));
    return fmt::format("file://{}?{}", path, options);
}

// A real is not rounded but refused, and a column beyond the row throws std::out_of_range from
// at().
int64_t SqlRow::Int(size_t column) const {
    const SqlValue& value = values.at(column);
    if (IsNull(column)) return 0;
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    throw SqlError(fmt::format("column {} holds no integer", column), false);
}

std::string SqlRow::Text(size_t column) const {
    const SqlValue& value = values.at(column);
    if (IsNull(column)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    throw SqlError(fmt::format("column {} holds no text", column), false);
}

// Owns the connection from before it is opened, because SQLite can hand one back even when opening
// fails, and that one must be closed too. Closing null does nothing.
struct SqlDatabase::Handle {
    ~Handle() { sqlite3_close_v2(database); }

    void Check(int code) const {
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
        throw SqlError(fmt::format("{}: {}", file.filename().string(), sqlite3_errmsg(database)), IsDamage(code));
    }

    std::filesystem::path file;
    sqlite3* database = nullptr;
};

SqlDatabase::SqlDatabase(const std::filesystem::path& file) : handle(std::make_unique<Handle>()) {
    handle->file = file;
    // Before SQLite opens the file, so that it never creates one with wider permissions itself.
    KeepToOwner(file);
    const int opened = sqlite3_open_v2(file.c_str(), &handle->database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    handle->Check(opened);
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(handle->database, 2000);
    // SQLite reads little on opening, so a file that is no database is first noticed here, and
    // Check reports it as damaged. The 1 ends the search at the first problem.
    const std::vector<SqlRow> check = Query("PRAGMA quick_check(1)");
    if (check.empty() || check.front().Text(0) != "ok") {
        throw SqlError(fmt::format("{} is damaged", file.filename().string()), true);
    }
    // SQLite keeps this switch per connection, not in the file, so both constructors set it.
    Script("PRAGMA foreign_keys = ON");
}

SqlDatabase::SqlDatabase(std::unique_ptr<Handle> handle) : handle(std::move(handle)) {
    Script("PRAGMA foreign_keys = ON");
}

SqlDatabase SqlDatabase::InMemory() {
    auto memory = std::make_unique<Handle>();
    memory->file = ":memory:";
    memory->Check(sqlite3_open_v2(":memory:", &memory->database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    return SqlDatabase(std::move(memory));
}

SqlDatabase SqlDatabase::CopyInMemory(const std::filesystem::path& file) {
    // Read only, and with no lock and no shared index, which would need files of their own.
    Handle source;
    source.file = file;
    source.Check(sqlite3_open_v2(SqlUri(file, "mode=ro").c_str(), &source.database,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, "unix-none"));
    // Otherwise closing the last connection could write the log back into the file and delete it.
    sqlite3_db_config(source.database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read, so that SQLite keeps the log's index in its own memory.
    source.Check(sqlite3_exec(source.database, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr));

    SqlDatabase memory = InMemory();
    sqlite3_backup* copy = sqlite3_backup_init(memory.handle->database, "main", source.database, "main");
    // A failed init leaves its error on the destination connection, hence the check against
    // `memory`; it throws before the null `copy` is used.
    if (!copy) memory.handle->Check(sqlite3_errcode(memory.handle->database));
    // -1 copies the remaining pages in one step. Finishing comes before the check, so that the
    // backup is released on failure too.
    const int copied = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (copied != SQLITE_DONE) source.Check(copied);
    const std::vector<SqlRow> check = memory.Query("PRAGMA quick_check(1)");
    if (check.empty() || check.front().Text(0) != "ok") {
        throw SqlError(fmt::format("{} is damaged", file.filename().string()), true);
    }
    return memory;
}

// Defaulted here, where Handle is complete, as the unique_ptr needs that to delete it. A
// moved-from database has no handle and may only be assigned to or destroyed.
SqlDatabase::~SqlDatabase() = default;
SqlDatabase::SqlDatabase(SqlDatabase&&) noexcept = default;
SqlDatabase& SqlDatabase::operator=(SqlDatabase&&) noexcept = default;

std::vector<SqlRow> SqlDatabase::Query(std::string_view sql, std::initializer_list<SqlValue> values) {
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement of the text is prepared; whatever follows it is ignored. The length
    // is passed because a string_view need not end in a null.
    handle->Check(sqlite3_prepare_v2(handle->database, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    // SQLite counts placeholders from 1. A null value needs no bind call, since an unbound place
    // reads as NULL; for the same reason missing values become NULL, while a surplus one fails
    // with a range error.
    int place = 1;
    for (const SqlValue& value : values) {
        int bound = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&value)) bound = sqlite3_bind_int64(prepared, place, *number);
        if (const auto* real = std::get_if<double>(&value)) bound = sqlite3_bind_double(prepared, place, *real);
        if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT has SQLite copy the text, so it need not outlive the call.
            bound = sqlite3_bind_text64(prepared, place, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        handle->Check(bound);
        ++place;
    }
    std::vector<SqlRow> rows;
    while (true) {
        const int stepped = sqlite3_step(prepared);
        handle->Check(stepped);
        if (stepped == SQLITE_DONE) return rows;
        SqlRow& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            switch (sqlite3_column_type(prepared, column)) {
                case SQLITE_INTEGER: row.values.emplace_back(int64_t{sqlite3_column_int64(prepared, column)}); break;
                case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(prepared, column)); break;
                case SQLITE_NULL: row.values.emplace_back(nullptr); break;
                // Text and blobs both end up as strings. The length is asked for after the text,
                // since that call may convert the value, and it keeps embedded zero bytes.
                default: {
                    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
                    row.values.emplace_back(std::string(bytes, sqlite3_column_bytes(prepared, column)));
                }
            }
        }
    }
}

// Stops at the first statement that fails; earlier ones stay in force unless the script runs in a
// transaction. Rows are discarded.
void SqlDatabase::Script(std::string_view sql) {
    const std::string text(sql);
    handle->Check(sqlite3_exec(handle->database, text.c_str(), nullptr, nullptr, nullptr));
}

// Counts the latest INSERT, UPDATE or DELETE, so a SELECT run in between leaves the number as it
// was.
int64_t SqlDatabase::Changes() const {
    return sqlite3_changes64(handle->database);
}

}  // namespace glimmer::inline platform
