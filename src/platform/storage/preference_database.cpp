#include "platform/storage/preference_database.h"

#include <cmath>

#include <sqlite3.h>

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/sql_database.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;

class DamagedDatabase : public FileError {
public:
    using FileError::FileError;
};

fs::path WriteAheadLog(const fs::path& file) {
    return file.string() + "-wal";
}

/// The store holds the device's id, which signs in as the player. SQLite gives the log and its index the file's own
/// mode; files that an older version left readable by others are narrowed.
void KeepToOwner(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) Files::KeepToOwner(file.string() + suffix);
}

std::string TextAt(sqlite3_stmt* row, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : "";
}

PreferenceValue ValueAt(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(row, column);
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        case SQLITE_NULL: return NAN;  // SQLite's way of storing it
        default: return TextAt(row, column);
    }
}

int Bind(sqlite3_stmt* statement, int place, int value) {
    return sqlite3_bind_int(statement, place, value);
}

int Bind(sqlite3_stmt* statement, int place, float value) {
    return sqlite3_bind_double(statement, place, value);
}

int Bind(sqlite3_stmt* statement, int place, const std::string& value) {
    return sqlite3_bind_text64(statement, place, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

class PreferenceDatabase::Connection {
public:
    Connection(const fs::path& file, std::string_view options) : file(file) {
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2(SqlUri(file, options).c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        database.reset(opened);
        Check(result);
    }

    /// Touches nothing on the disk: no lock, no shared memory, no checkpoint. The folder's lock keeps others away.
    static PreferenceMap Read(const fs::path& file) {
        Connection reader(file, Files::Exists(WriteAheadLog(file)) ? "mode=ro&vfs=unix-none" : "mode=ro&immutable=1");
        sqlite3_db_config(reader.database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        reader.Run("PRAGMA locking_mode = EXCLUSIVE");
        const Statement check = reader.Prepare("PRAGMA integrity_check(1)");
        if (!reader.Step(check) || TextAt(check.get(), 0) != "ok") reader.Check(SQLITE_CORRUPT);

        PreferenceMap values;
        const Statement rows = reader.Prepare("SELECT key, value FROM preferences");
        while (reader.Step(rows)) values[TextAt(rows.get(), 0)] = ValueAt(rows.get(), 1);
        return values;
    }

    /// Builds the database in memory, so that it appears on the disk whole or not at all.
    static void Create(const fs::path& file, const PreferenceMap& values) {
        Connection memory(file, "mode=memory");
        memory.Run("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        for (const auto& [key, value] : values) memory.Put(key, value);
        sqlite3_int64 size = 0;
        const std::unique_ptr<unsigned char, Free> image(sqlite3_serialize(memory.database.get(), "main", &size, 0));
        if (!image) memory.Check(SQLITE_NOMEM);
        Files::Write(file, {reinterpret_cast<const char*>(image.get()), static_cast<size_t>(size)},
                     Files::Access::OwnerOnly);
    }

    void Run(const char* sql) { Check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr)); }

    void Put(const std::string& key, const PreferenceValue& value) {
        const Statement put = Prepare("REPLACE INTO preferences VALUES (?, ?)");
        Check(Bind(put.get(), 1, key));
        Check(std::visit([&](const auto& typed) { return Bind(put.get(), 2, typed); }, value));
        Step(put);
    }

    void Remove(const std::string& key) {
        const Statement remove = Prepare("DELETE FROM preferences WHERE key = ?");
        Check(Bind(remove.get(), 1, key));
        Step(remove);
    }

private:
    struct Free {
        void operator()(sqlite3* handle) const { sqlite3_close(handle); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
        void operator()(unsigned char* memory) const { sqlite3_free(memory); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Free>;

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    bool Step(const Statement& statement) {
        const int result = sqlite3_step(statement.get());
        Check(result);
        return result == SQLITE_ROW;
    }

    void Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
        // Our statements are fixed, so a plain error means that the table is not what we made.
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
            throw DamagedDatabase(fmt::format("{} is damaged", file.string()));
        }
        throw FileError(fmt::format("Cannot use {}: {}", file.string(), sqlite3_errstr(result)));
    }

    fs::path file;
    std::unique_ptr<sqlite3, Free> database;
};

PreferenceDatabase::PreferenceDatabase(const fs::path& folder, Clock now)
    : file(folder / "preferences.db"), backup(folder / "preferences.backup.db"), now(std::move(now)) {}

PreferenceDatabase::~PreferenceDatabase() = default;

PreferenceMap PreferenceDatabase::Load() {
    KeepToOwner(file);
    std::error_code ignored;
    needsRebuild = fs::status(file, ignored).type() == fs::file_type::not_found;
    if (needsRebuild) return LoadBackup();

    PreferenceMap values;
    try {
        values = Connection::Read(file);
    } catch (const DamagedDatabase& error) {
        Log::Error("Preferences | {}", error.what());
        needsRebuild = true;
        return LoadBackup();
    } catch (const FileError& error) {
        // Sound or not, it may hold all the player's progress: it is never written over, in this run or by the backup.
        Log::Error("Preferences | {}; nothing is saved in this run", error.what());
        unopened = true;
        return LoadBackup();
    }
    try {
        WriteBackup(values);
    } catch (const FileError& error) {
        Log::Warning("Preferences | No new backup: {}", error.what());
    }
    return values;
}

PreferenceMap PreferenceDatabase::LoadBackup() {
    if (!Files::Exists(backup)) return {};
    try {
        PreferenceMap values = Connection::Read(backup);
        Log::Warning("Preferences | Going on from the backup {}", backup.string());
        std::error_code unknown;
        const fs::file_time_type taken = fs::last_write_time(backup, unknown);
        restoredFrom = unknown ? now()
                               : std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                                     std::chrono::file_clock::to_sys(taken));
        return values;
    } catch (const DamagedDatabase& error) {
        Log::Error("Preferences | {}; starting afresh", error.what());
    }
    try {
        Files::SetAside(backup);
    } catch (const FileError& error) {
        Log::Error("Preferences | {}", error.what());
    }
    return {};
}

void PreferenceDatabase::BackUp(const PreferenceMap& values) {
    if (!unopened) WriteBackup(values);
}

void PreferenceDatabase::WriteBackup(const PreferenceMap& values) {
    Connection::Create(backup, values);
    std::error_code unstamped;  // then it keeps the disk's time, which is near enough
    fs::last_write_time(backup, std::chrono::file_clock::from_sys(now()), unstamped);
}

void PreferenceDatabase::Rebuild(const PreferenceMap& values) {
    // The old log must go too, or it would be played over the new file.
    for (const fs::path& old : {file, WriteAheadLog(file)}) {
        if (Files::Exists(old)) Log::Warning("Preferences | Set aside as {}", Files::SetAside(old).string());
    }
    Files::Delete(file.string() + "-shm");
    Connection::Create(file, values);
    needsRebuild = false;
}

void PreferenceDatabase::Store(const PreferenceMap& values, const PreferenceKeys& changed) {
    if (unopened) return;
    if (needsRebuild) return Rebuild(values);
    // A failure closes the connection, which rolls back, and lets the next try find a disk that is writable again.
    std::unique_ptr<Connection> connection = std::move(writer);
    try {
        if (!connection) {
            needsRebuild = !Files::Exists(file);
            SetAsideUnreadableIndex();
            connection = std::make_unique<Connection>(file, "mode=rw");
            connection->Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        }
        connection->Run("BEGIN IMMEDIATE");
        for (const std::string& key : changed) {
            const auto found = values.find(key);
            found == values.end() ? connection->Remove(key) : connection->Put(key, found->second);
        }
        connection->Run("COMMIT");
    } catch (const DamagedDatabase&) {
        needsRebuild = true;
        throw;
    }
    writer = std::move(connection);
    needsSync = true;
}

// The shared index of the log is made anew from the log, so nothing is lost with it; SQLite could open none while it
// stood in the way.
void PreferenceDatabase::SetAsideUnreadableIndex() const {
    const fs::path index = file.string() + "-shm";
    if (Files::Exists(index) && !Files::IsReadableFile(index)) {
        Log::Warning("Preferences | {} cannot be read, and is set aside as {}", index.string(),
                     Files::SetAside(index).string());
    }
}

void PreferenceDatabase::Sync() {
    if (needsSync && writer) writer->Run("PRAGMA wal_checkpoint(PASSIVE)");
    needsSync = false;
}

}  // namespace glimmer::inline platform
