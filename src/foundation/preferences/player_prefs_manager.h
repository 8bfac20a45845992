#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/preferences/player_prefs_enums.h"
#include "platform/runtime/event.h"

namespace glimmer::inline foundation {

/// Follows a member's name in its key, so that one member can stand for several values.
struct KeySuffix {
    std::string_view text;
};

template <class T>
concept PrefType =
    std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, std::string>;

/// The typed layer over `Preferences`. Callers use the type that suits them, and the store converts to and from the
/// member's storage type. A text that is no number throws `FormatError`, a number too large `std::overflow_error`.
///
///     const int coins = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Gems);
///     PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Gems, coins + 10);
///
/// Without its type table it logs an error, reads zeros and writes nothing.
class PlayerPrefsManager {
public:
    using Value = std::variant<int, std::int64_t, float, std::string>;

    /// After every managed write: the member, the value as text, the suffix and the storage type.
    static inline Event<PlayerPrefsEnums, const std::string&, std::string_view, PlayerPrefsEntryType>
        PlayerPrefsSetActions;

    /// Loads the type table; the first access does so by itself. False if the resource is missing.
    static bool InitializePlayerPrefsManager();

    static std::string GetKeyFor(PlayerPrefsEnums member, KeySuffix suffix = {});
    static bool HasPrefValue(PlayerPrefsEnums member, KeySuffix suffix = {});
    static bool HasPrefValue(std::string_view plainKey, KeySuffix suffix = {});
    static bool CheckIfKeyExists(std::string_view key);

    template <PrefType T>
    static T GetPrefValue(PlayerPrefsEnums member, T defaultValue = {}, KeySuffix suffix = {});
    template <PrefType T>
    static std::optional<T> TryGetPrefValue(PlayerPrefsEnums member, KeySuffix suffix = {});
    /// Stores the default when the key is absent.
    template <PrefType T>
    static T GetOrSetPrefValue(PlayerPrefsEnums member, T defaultValue, KeySuffix suffix = {});

    static void SetPrefValue(PlayerPrefsEnums member, const Value& value, KeySuffix suffix = {});
    /// Adds to a number, appends to a text.
    static void AddValueToPrefValue(PlayerPrefsEnums member, const Value& value, KeySuffix suffix = {});
};

}  // namespace glimmer::inline foundation
