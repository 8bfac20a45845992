#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/storage/sql_database.h"

namespace glimmer::standins {

/// A stand-in's SQLite file, with `schema` in place. What goes wrong is logged under `service`, which goes on: a file
/// that is damaged or emptied is set aside and begun anew, and so is a log beside it that cannot be read; one that
/// cannot be opened or written is left as it is, and the run keeps what it holds in memory.
SqlDatabase OpenRecordAt(const std::filesystem::path& file, std::string_view schema, std::string_view service);
/// The same for a file of the user folder, such as "stand_in_cloud.sqlite".
std::shared_ptr<SqlDatabase> OpenRecord(std::string_view fileName, std::string_view schema, std::string_view service);

}  // namespace glimmer::standins
