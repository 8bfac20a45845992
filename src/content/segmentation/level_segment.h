#pragma once

#include <string>
#include <string_view>

#include "platform/storage/preferences.h"

namespace glimmer::content {

/// An A/B label that only testers set. It lasts until the next launch.
class LevelSegment {
public:
    static constexpr std::string_view ValueA = "A", ValueB = "B", PlayerPrefsKey = "labseg";

    static const std::string& CurrentValue() { return currentValue; }
    static void Set(std::string_view value) {
        currentValue = value;
        Preferences::SetString(PlayerPrefsKey, value);
    }
    static void SetA() { Set(ValueA); }
    static void SetB() { Set(ValueB); }
    /// Only the stored copy.
    static void Clear() { Preferences::DeleteKey(PlayerPrefsKey); }

private:
    static inline std::string currentValue;
};

}  // namespace glimmer::content
