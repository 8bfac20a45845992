/*
 * Reads and writes preferences by enum member, converting between the caller's type and the
 * storage type that a JSON table gives for the member. The table is loaded on first use, and the
 * member's value is its row number. A read goes from key to stored value to conversion; a write
 * converts, stores and then raises PlayerPrefsSetActions. Adding to a value is a read and a sum
 * passed to the same write. Without a table, reads give empty results and writes do nothing.
 */
#include "foundation/preferences/player_prefs_manager.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "foundation/preferences/player_prefs_actions.h"
#include "platform/runtime/log.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/text/json.h"

namespace glimmer::inline foundation {

namespace {

using Value = PlayerPrefsManager::Value;

struct PlayerPrefsSingleEntry {
    /// For whoever reads the file: rows are found by position.
    std::string EntryName;
    PlayerPrefsEntryType EntryType{};
    GLIMMER_JSON_FIELDS(EntryName, EntryType)
};

struct PlayerPrefsEntries {
    std::vector<PlayerPrefsSingleEntry> EntryList;
    GLIMMER_JSON_FIELDS(EntryList)
};

PlayerPrefsEntries entries;
// Stays false when the table's text isn't found, so the next call that needs the table tries to
// load it again.
bool isInitialized = false;

bool HasTypeTable() {
    if (!isInitialized) PlayerPrefsManager::InitializePlayerPrefsManager();
    if (!entries.EntryList.empty()) return true;
    Log::Error("PlayerPrefsManager/PlayerPrefsEntries.Count is zero! No Entry type found! Returning default");
    return false;
}

// The caller must have checked HasTypeTable first. A table that is present but too short throws
// here instead of falling back to a default.
PlayerPrefsEntryType StorageTypeOf(PlayerPrefsEnums member) {
    const auto row = static_cast<size_t>(member);
    if (row >= entries.EntryList.size()) {
        throw std::out_of_range(fmt::format("PlayerPrefsEditJson has no row for {}", member));
    }
    return entries.EntryList[row].EntryType;
}

// Throws when the value doesn't fit, so a number is never wrapped or cut to the range.
template <std::integral To, class From>
To ToInteger(From value) {
    if constexpr (std::integral<From>) {
        if (std::in_range<To>(value)) return static_cast<To>(value);
    } else {
        // Rounds to the nearest whole number, with halves going to the even one in the default
        // rounding mode: 2.5 gives 2 and 3.5 gives 4.
        const double whole = std::nearbyint(value);
        // The limit is one past the maximum, 2147483648 for a 32-bit int. Being a power of two it
        // is exact as a double, which the 64-bit maximum is not; hence the lower bound is included
        // and the upper one isn't. NaN fails both comparisons and throws.
        const double limit = -static_cast<double>(std::numeric_limits<To>::min());
        if (whole >= -limit && whole < limit) return static_cast<To>(whole);
    }
    throw std::overflow_error(fmt::format("{} is too large for this preference", value));
}

// Text is parsed and anything can become text; only a conversion to an integer checks the range
// through ToInteger.
template <PrefType To>
To Convert(const Value& value) {
    return std::visit(
        []<class From>(const From& from) -> To {
            if constexpr (std::same_as<To, std::string>) {
                return ToText(from);
            } else if constexpr (std::same_as<From, std::string>) {
                return Parse<To>(from);
            } else if constexpr (std::integral<To>) {
                return ToInteger<To>(from);
            } else {
                return static_cast<To>(from);
            }
        },
        value);
}

/// Nothing for a storage type that we don't know.
std::optional<Value> Read(const std::string& key, PlayerPrefsEntryType type) {
    switch (type) {
        case PlayerPrefsEntryType::Int: return Preferences::GetInt(key);
        case PlayerPrefsEntryType::Float: return Preferences::GetFloat(key);
        case PlayerPrefsEntryType::String: return Preferences::GetString(key);
    }
    return std::nullopt;
}

void Write(const std::string& key, PlayerPrefsEntryType type, const Value& value) {
    switch (type) {
        case PlayerPrefsEntryType::Int: return Preferences::SetInt(key, Convert<int>(value));
        case PlayerPrefsEntryType::Float: return Preferences::SetFloat(key, Convert<float>(value));
        case PlayerPrefsEntryType::String: return Preferences::SetString(key, Convert<std::string>(value));
    }
}

Value Sum(const std::string& key, PlayerPrefsEntryType type, const Value& value) {
    switch (type) {
        // Added in 64 bits, so 2147483647 plus 1 gives 2147483648 without overflow. Write then
        // refuses it with an exception, and the stored value stays as it was.
        case PlayerPrefsEntryType::Int: return std::int64_t{Preferences::GetInt(key)} + Convert<int>(value);
        case PlayerPrefsEntryType::Float: return Preferences::GetFloat(key) + Convert<float>(value);
        // Strings are joined, not added up: a stored 12 plus 5 becomes 125.
        case PlayerPrefsEntryType::String: return Preferences::GetString(key) + Convert<std::string>(value);
    }
    return value;
}

// Nothing means that the key is absent. A key whose row has an unknown storage type counts as
// present and gives unknownTypeValue, so GetOrSetPrefValue doesn't write over it.
template <PrefType T>
std::optional<T> ReadIfPresent(PlayerPrefsEnums member, KeySuffix suffix, const T& unknownTypeValue) {
    const std::string key = PlayerPrefsManager::GetKeyFor(member, suffix);
    if (!Preferences::HasKey(key)) return std::nullopt;
    const auto stored = Read(key, StorageTypeOf(member));
    return stored ? Convert<T>(*stored) : unknownTypeValue;
}

}  // namespace

bool PlayerPrefsManager::InitializePlayerPrefsManager() {
    // Runs on every attempt, so even a failed load turns the coin text's automatic update on.
    PlayerPrefsActions::InitializeAllActions();
    const auto text = Resources::TryLoadText("PlayerPrefsEditJson");
    isInitialized = text.has_value();
    if (text) {
        entries = FromJson<PlayerPrefsEntries>(*text);
    } else {
        Log::Error(
            "There is no PlayerPrefsEditJson to red from! PlayerPrefsManager cannot function properly! Please open "
            "Window/PlayerPrefsEdit one to create necessary files!");
    }
    return isInitialized;
}

std::string PlayerPrefsManager::GetKeyFor(PlayerPrefsEnums member, KeySuffix suffix) {
    // The members count from 0 without gaps, so a name needs no search.
    const auto members = EnumMembers<PlayerPrefsEnums>();
    const auto index = static_cast<size_t>(member);
    // A value outside the enum's members gets its name from EnumName instead of an index past the
    // end.
    std::string key = index < members.size() ? std::string(members[index].name) : EnumName(member);
    key += suffix.text;
    return key;
}

bool PlayerPrefsManager::HasPrefValue(PlayerPrefsEnums member, KeySuffix suffix) {
    return HasTypeTable() && Preferences::HasKey(GetKeyFor(member, suffix));
}

bool PlayerPrefsManager::HasPrefValue(std::string_view plainKey, KeySuffix suffix) {
    return HasTypeTable() && Preferences::HasKey(std::string(plainKey).append(suffix.text));
}

// Needs no type table, unlike HasPrefValue, and takes the key exactly as given.
bool PlayerPrefsManager::CheckIfKeyExists(std::string_view key) {
    return Preferences::HasKey(key);
}

template <PrefType T>
T PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums member, T defaultValue, KeySuffix suffix) {
    // Without the table the result is an empty T, such as 0, and not defaultValue.
    if (!HasTypeTable()) return {};
    return ReadIfPresent(member, suffix, defaultValue).value_or(defaultValue);
}

template <PrefType T>
std::optional<T> PlayerPrefsManager::TryGetPrefValue(PlayerPrefsEnums member, KeySuffix suffix) {
    return HasTypeTable() ? ReadIfPresent(member, suffix, T{}) : std::nullopt;
}

template <PrefType T>
T PlayerPrefsManager::GetOrSetPrefValue(PlayerPrefsEnums member, T defaultValue, KeySuffix suffix) {
    if (!HasTypeTable()) return {};
    if (const auto stored = ReadIfPresent(member, suffix, defaultValue)) return *stored;
    // Goes through the normal write, so storing the default is announced like any other change.
    SetPrefValue(member, defaultValue, suffix);
    return defaultValue;
}

void PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums member, const Value& value, KeySuffix suffix) {
    if (!HasTypeTable()) return;
    const PlayerPrefsEntryType type = StorageTypeOf(member);
    // Stored before the event, so a listener that reads the preference finds the new value. If the
    // conversion throws, nothing is stored or announced. The event's text is made from the value
    // as passed in, before any rounding to the storage type.
    Write(GetKeyFor(member, suffix), type, value);
    PlayerPrefsSetActions.Raise(member, Convert<std::string>(value), suffix.text, type);
}

void PlayerPrefsManager::AddValueToPrefValue(PlayerPrefsEnums member, const Value& value, KeySuffix suffix) {
    if (HasTypeTable()) SetPrefValue(member, Sum(GetKeyFor(member, suffix), StorageTypeOf(member), value), suffix);
}

// The reader templates are defined in this source file, so each type that other files read must be
// instantiated here or their calls won't link. Writes take a Value and need no entry.
#define GLIMMER_PREF_READERS(T)                                                                 \
    template T PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums, T, KeySuffix);                \
    template std::optional<T> PlayerPrefsManager::TryGetPrefValue(PlayerPrefsEnums, KeySuffix); \
    template T PlayerPrefsManager::GetOrSetPrefValue(PlayerPrefsEnums, T, KeySuffix);

GLIMMER_PREF_READERS(int)
GLIMMER_PREF_READERS(std::int64_t)
GLIMMER_PREF_READERS(float)
GLIMMER_PREF_READERS(std::string)

}  // namespace glimmer::inline foundation
