#pragma once

#include <string>

#include "platform/text/json.h"

namespace glimmer::content {

/// The schedule on which levels open.
struct LevelUnlockConfig {
    /// "dd/MM/yyyy HH:mm", read as UTC.
    std::string initialDateTime;
    int initialLevelCount = 0;
    int maximumLevelCount = 100000;
    int levelsPerWeek = 0;
    bool disableNewLevelUnlock = false;
    GLIMMER_JSON_FIELDS(initialDateTime, initialLevelCount, maximumLevelCount, levelsPerWeek, disableNewLevelUnlock)

    bool operator==(const LevelUnlockConfig&) const = default;

    /// Throws `FormatError`.
    DateTime InitialDateTime() const;
    void SetInitialDateTime(DateTime start);
};

}  // namespace glimmer::content
