#pragma once

#include <memory>
#include <string_view>

#include "platform/storage/sql_database.h"

namespace glimmer::standins {

/// A stand-in's SQLite file in the user folder, such as "stand_in_cloud.sqlite", with `schema` in place. One that is
/// damaged or emptied is logged under `service`, set aside and begun anew, and the service goes on without it.
std::shared_ptr<SqlDatabase> OpenRecord(std::string_view fileName, std::string_view schema, std::string_view service);

}  // namespace glimmer::standins
