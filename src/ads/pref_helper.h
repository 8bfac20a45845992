#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

/// A list of texts under one key of the settings store, each followed by a comma.
namespace glimmer::store::PrefHelper {

inline std::vector<std::string> GetAllValues(std::string_view key) {
    return Split(Preferences::GetString(key), ',', EmptyPieces::Skip);
}

inline void SaveValuesToPlayerPrefs(const std::vector<std::string>& values, std::string_view key) {
    std::string text;
    for (const std::string& value : values) text += value + ',';
    Preferences::SetString(key, text);
}

/// Appends, even a value that is there already.
inline void SaveValueToPlayerPrefs(std::string value, std::string_view key) {
    std::vector<std::string> values = GetAllValues(key);
    values.push_back(std::move(value));
    SaveValuesToPlayerPrefs(values, key);
}

}  // namespace glimmer::store::PrefHelper
