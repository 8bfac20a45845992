#pragma once

#include <string>

#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace LogUtil {

/// Rich text: "True" in green or "False" in red.
inline std::string BoolToColoredString(bool value) {
    return fmt::format("<color={1}>{0}</color>", ToText(value), value ? "#00FF00" : "#FF0000");
}

}  // namespace LogUtil

}  // namespace glimmer::inline foundation
