#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text/json_value.h"

namespace glimmer::inline platform {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Addresses, keys and links, by dotted name such as "links.privacyPolicy". assets/data/settings.json declares every
/// setting with its default, as a flat object. The player's file lies over that, and overrides over both.
/// An undeclared name or a wrong type throws SettingsError. Values may be secrets: they are never logged.
class Settings {
public:
    static std::string GetString(std::string_view name);
    static int GetInt(std::string_view name);
    static bool GetBool(std::string_view name);
    static Json Get(std::string_view name);
    static bool Has(std::string_view name);

    /// Takes all of the file or none of it. Names may be dotted or nested.
    static void LoadFile(const std::filesystem::path& file);
    /// Whether the player's file gives the setting, so that a stand-in's address need not replace it.
    static bool IsFromFile(std::string_view name);
    static void Override(std::string_view name, Json value);
};

}  // namespace glimmer::inline platform
