#include "standins/record.h"

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::standins {
namespace {

namespace fs = std::filesystem;

/// A write-ahead log, synced at checkpoints: a killed run loses nothing, and a first start does not wait on the disk
/// for each table it makes. The switch to it is not synced either: a file that a crash of the machine left damaged is
/// set aside at the next start, as any other.
SqlDatabase Prepared(SqlDatabase database, std::string_view schema) {
    database.Script("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    database.Script(schema);
    // A file, log or folder that refuses writes may still pass all the above, which writes nothing to a made file.
    database.Script("BEGIN IMMEDIATE; ROLLBACK");
    return database;
}

/// SQLite refuses a sound file whose log or shared index it cannot read: only they are set aside.
void SetAsideUnreadableLogs(const fs::path& file, std::string_view service) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path log = file.string() + suffix;
        if (!Files::Exists(log) || Files::IsReadableFile(log)) continue;
        try {
            Log::Error("{} | {} cannot be read; set aside as {}", service, log.string(), Files::SetAside(log).string());
        } catch (const FileError& error) {
            Log::Error("{} | {}", service, error.what());
        }
    }
}

/// For a file that is sound but cannot be opened for writing, as on a full or read-only disk: the service goes on
/// with what it holds, and the file stays as it is.
SqlDatabase InMemory(const fs::path& file, std::string_view schema, std::string_view service, std::string_view why) {
    try {
        SqlDatabase copy = Prepared(SqlDatabase::CopyInMemory(file), schema);
        Log::Error("{} | {}; this run keeps its records in memory, from {}", service, why, file.string());
        return copy;
    } catch (const SqlError& error) {
        Log::Error("{} | {}; this run keeps its records in memory, from nothing: {}", service, why, error.what());
    }
    return Prepared(SqlDatabase::InMemory(), schema);
}

}  // namespace

SqlDatabase OpenRecordAt(const fs::path& file, std::string_view schema, std::string_view service) {
    SetAsideUnreadableLogs(file, service);
    std::error_code error;
    const bool emptied = fs::is_regular_file(file) && fs::file_size(file, error) == 0 && !error;
    try {
        if (emptied) throw SqlError(file.string() + " is empty", true);
        SqlDatabase database(file);
        if (database.Query("PRAGMA quick_check").at(0).Text(0) != "ok") {
            throw SqlError(file.string() + " is damaged", true);
        }
        return Prepared(std::move(database), schema);
    } catch (const SqlError& refused) {
        if (!refused.damaged) return InMemory(file, schema, service, refused.what());
        try {
            Log::Error("{} | {}; set aside as {}", service, refused.what(), Files::SetAside(file).string());
        } catch (const FileError& kept) {
            Log::Error("{} | {}", service, kept.what());
            return Prepared(SqlDatabase::InMemory(), schema);
        }
    }
    // What the damaged file left in its logs would otherwise be laid over the new one.
    for (const char* extra : {"-journal", "-wal", "-shm"}) Files::Delete(file.string() + extra);
    try {
        return Prepared(SqlDatabase(file), schema);
    } catch (const SqlError& refused) {
        return InMemory(file, schema, service, refused.what());
    }
}

std::shared_ptr<SqlDatabase> OpenRecord(std::string_view fileName, std::string_view schema, std::string_view service) {
    return std::make_shared<SqlDatabase>(OpenRecordAt(Paths::UserData() / fileName, schema, service));
}

}  // namespace glimmer::standins
