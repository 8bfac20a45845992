#include "standins/record.h"

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"

namespace glimmer::standins {

std::shared_ptr<SqlDatabase> OpenRecord(std::string_view fileName, std::string_view schema, std::string_view service) {
    const std::filesystem::path file = Paths::UserData() / fileName;
    std::error_code error;
    const bool emptied = std::filesystem::exists(file) && std::filesystem::file_size(file, error) == 0 && !error;
    try {
        if (emptied) throw FileError(file.string() + " is empty");
        auto database = std::make_shared<SqlDatabase>(file);
        if (database->Query("PRAGMA quick_check").at(0).Text(0) != "ok") throw FileError(file.string() + " is damaged");
        database->Script(schema);
        return database;
    } catch (const FileError& damage) {
        Log::Error("{} | {}; set aside as {}", service, damage.what(), Files::SetAside(file).string());
    }
    auto database = std::make_shared<SqlDatabase>(file);
    database->Script(schema);
    return database;
}

}  // namespace glimmer::standins
