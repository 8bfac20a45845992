#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/strings.h"

namespace glimmer::inline platform {

/// What the device's locale asks for. Anything else is Unknown.
enum class SystemLanguage {
    English,
    Turkish,
    French,
    Spanish,
    Japanese,
    Portuguese,
    ChineseSimplified,
    Korean,
    Russian,
    Arabic,
    German,
    Italian,
    ChineseTraditional,
    Chinese,
    Unknown,
};

/// The key of a phrase in assets/text, for tables and widgets that translate it later. Written with a literal,
/// Phrase("LIVES"), it is seen by scripts/phrases.
struct Phrase {
    Phrase() = default;
    explicit Phrase(std::string_view key) : key(key) {}
    bool operator==(const Phrase&) const = default;

    std::string key;
};

class Localization {
public:
    /// Languages go by their English names.
    static constexpr std::array<std::string_view, 12> Languages = {"English",  "Turkish",    "French",  "Spanish",
                                                                   "Japanese", "Portuguese", "Chinese", "Korean",
                                                                   "Russian",  "Arabic",     "German",  "Italian"};

    /// Such as "de_DE": from LC_ALL, LC_MESSAGES or LANG unless set here, and "en_US" when those name none.
    static const std::string& DeviceLocale();
    static void SetDeviceLocale(std::string_view locale);
    static std::string DeviceCountry();  ///< "DE", or empty
    static SystemLanguage DeviceLanguage();

    /// The device's language until set, or English where we lack that. An unknown name is logged and changes nothing.
    static std::string_view CurrentLanguage();
    static void SetCurrentLanguage(std::string_view name);
    static bool IsRightToLeft();
    /// Changes whenever the language does, so a label knows when to translate again.
    static int Revision();
};

std::optional<std::string> TryTr(std::string_view key);
/// The phrase in the current language. A missing one is logged as an error and shown as its key.
std::string Tr(std::string_view key);
inline std::string Tr(const Phrase& phrase) {
    return Tr(phrase.key);
}
/// Also fills the phrase's places: Tr("{0} days", 3).
template <class Key, class... Args>
    requires(sizeof...(Args) > 0)
std::string Tr(const Key& key, const Args&... arguments) {
    return Format(Tr(key), arguments...);
}

}  // namespace glimmer::inline platform
