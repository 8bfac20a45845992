#pragma once

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "userreports": takes players' problem reports and their screenshots, and keeps them in
/// "stand_in_user_reports.sqlite".
void ServeUserReports(StandIns& standIns);

}  // namespace glimmer::standins
