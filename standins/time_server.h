#pragma once

#include <string>

#include "standins/stand_ins.h"

namespace glimmer::standins {

/// The service "time": NTP over UDP, telling the stand-ins' clock.
void ServeTime(StandIns& standIns);
/// A first-stratum server's answer to `question`, a whole NTP packet.
std::string NtpAnswer(std::string_view question, UtcTime now);

}  // namespace glimmer::standins
