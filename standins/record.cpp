#include "standins/record.h"

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::standins {
namespace {

/// A write-ahead log, synced at checkpoints: a killed run loses nothing, and a first start does not wait on the disk
/// for each table it makes. The switch to it is not synced either: a file that a crash of the machine left damaged is
/// set aside at the next start, as any other.
std::shared_ptr<SqlDatabase> Prepared(std::shared_ptr<SqlDatabase> database, std::string_view schema) {
    database->Script("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    database->Script(schema);
    return database;
}

}  // namespace

std::shared_ptr<SqlDatabase> OpenRecord(std::string_view fileName, std::string_view schema, std::string_view service) {
    const std::filesystem::path file = Paths::UserData() / fileName;
    std::error_code error;
    const bool emptied = std::filesystem::exists(file) && std::filesystem::file_size(file, error) == 0 && !error;
    try {
        if (emptied) throw FileError(file.string() + " is empty");
        auto database = std::make_shared<SqlDatabase>(file);
        if (database->Query("PRAGMA quick_check").at(0).Text(0) != "ok") throw FileError(file.string() + " is damaged");
        return Prepared(std::move(database), schema);
    } catch (const FileError& damage) {
        Log::Error("{} | {}; set aside as {}", service, damage.what(), Files::SetAside(file).string());
    }
    // What the damaged file left in its logs would otherwise be laid over the new one.
    for (const char* extra : {"-journal", "-wal", "-shm"}) Files::Delete(file.string() + extra);
    return Prepared(std::make_shared<SqlDatabase>(file), schema);
}

}  // namespace glimmer::standins
