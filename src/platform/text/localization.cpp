/*
 * Picks the current language, from an explicit choice or else from the device locale, and looks
 * phrases up in its table. One shared state object holds the locale, the choice, the table and the
 * revision. The locale is read from the environment when first needed, and the table is loaded by
 * the first lookup. A change of language raises the revision and drops the table, so the next
 * lookup loads the new one.
 */
#include "platform/text/localization.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/runtime/log.h"
#include "platform/storage/paths.h"

namespace glimmer::inline platform {
namespace {

using PhraseTable = std::map<std::string, std::string, std::less<>>;

/// In the order of `Localization::Languages`, which `SystemLanguage` also starts with.
constexpr std::array<std::string_view, Localization::Languages.size()> LanguageCodes = {
    "en", "tr", "fr", "es", "ja", "pt", "zh", "ko", "ru", "ar", "de", "it"};

struct State {
    std::string locale;
    // Points into Localization::Languages, so it stays valid. Empty means that the device's
    // language is followed.
    std::string_view chosenLanguage;
    int revision = 0;
    std::optional<PhraseTable> table;
    std::set<std::string, std::less<>> reportedMissing;

    void LanguageChanged() {
        ++revision;
        table.reset();
        reportedMissing.clear();
    }
};

State& TheState() {
    static State state;
    return state;
}

/// "pt-BR" and "pt_BR.UTF-8" both give "pt_BR".
std::string BareLocale(std::string_view locale) {
    const std::string bare = Replace(locale.substr(0, locale.find_first_of(".@")), "-", "_");
    // "C.UTF-8" has been cut to "C" by now, so it counts as no locale too.
    return bare.empty() || bare == "C" || bare == "POSIX" ? "en_US" : bare;
}

std::string_view LocaleOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over in favour of the next.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

std::optional<size_t> DeviceLanguageIndex() {
    // Only the part before the first underscore counts: "zh_Hans_CN" gives "zh", index 6, which is
    // "Chinese" in Languages and ChineseSimplified in SystemLanguage.
    const auto found = std::ranges::find(LanguageCodes, ToLower(Split(Localization::DeviceLocale(), '_').front()));
    if (found == LanguageCodes.end()) return std::nullopt;
    return found - LanguageCodes.begin();
}

std::string Unescaped(std::string_view cell) {
    std::string text;
    for (size_t at = 0; at < cell.size(); ++at) {
        // A backslash that ends the cell has nothing to escape and is kept as it is.
        if (cell[at] != '\\' || at + 1 == cell.size()) {
            text += cell[at];
        } else {
            const char escaped = cell[++at];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
    }
    return text;
}

PhraseTable LoadTable(std::string_view language) {
    const std::string name = fmt::format("text/{}.tsv", ToLower(language));
    const auto content = Resources::TryLoadText(name);
    // A missing file still gives an empty table, which TryTr keeps, so loading is not tried again
    // until the language changes.
    if (!content) Log::Error("Localization | {} is missing", name);
    PhraseTable table;
    for (const std::string& line : SplitLines(content.value_or(""))) {
        const size_t tab = line.find('\t');
        // Split before unescaping, so an escaped tab inside the key does not end it. Lines without
        // a tab are skipped, and the last of repeated keys holds.
        if (tab != line.npos) table[Unescaped(line.substr(0, tab))] = Unescaped(line.substr(tab + 1));
    }
    return table;
}

}  // namespace

const std::string& Localization::DeviceLocale() {
    std::string& locale = TheState().locale;
    if (locale.empty()) locale = BareLocale(LocaleOfEnvironment());
    return locale;
}

void Localization::SetDeviceLocale(std::string_view locale) {
    const std::string_view before = CurrentLanguage();
    TheState().locale = BareLocale(locale);
    // Going from "en_US" to "en_GB", or changing the locale after a language was chosen, leaves
    // the language alone, so the table and revision stay.
    if (CurrentLanguage() != before) TheState().LanguageChanged();
}

std::string Localization::DeviceCountry() {
    const auto parts = Split(DeviceLocale(), '_');
    // The country is the last part, if it has two letters: "zh_Hans_CN" gives "CN", while
    // "zh_Hans" and "de" give nothing.
    return parts.size() > 1 && parts.back().size() == 2 ? ToUpper(parts.back()) : "";
}

SystemLanguage Localization::DeviceLanguage() {
    const auto index = DeviceLanguageIndex();
    if (!index) return SystemLanguage::Unknown;
    const auto language = static_cast<SystemLanguage>(*index);
    if (language != SystemLanguage::ChineseSimplified) return language;

    const std::string country = DeviceCountry();
    // The simplified script is tested before the traditional countries, so "zh_Hans_HK" is
    // simplified. A plain "zh" matches neither test and ends as Chinese.
    if (Contains(DeviceLocale(), "Hans") || country == "CN" || country == "SG") return language;
    const bool traditional = Contains(DeviceLocale(), "Hant") || country == "TW" || country == "HK" || country == "MO";
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::Chinese;
}

std::string_view Localization::CurrentLanguage() {
    const std::string_view chosen = TheState().chosenLanguage;
    return chosen.empty() ? Languages[DeviceLanguageIndex().value_or(0)] : chosen;
}

void Localization::SetCurrentLanguage(std::string_view name) {
    const auto found = std::ranges::find(Languages, name);
    if (found == Languages.end()) return Log::Error("Localization | There is no language \"{}\"", name);
    // Compared before the assignment, because CurrentLanguage reads the choice. The choice is
    // stored even when it equals the current language, so later locale changes no longer affect
    // it.
    if (*found != CurrentLanguage()) TheState().LanguageChanged();
    TheState().chosenLanguage = *found;
}

bool Localization::IsRightToLeft() {
    return CurrentLanguage() == "Arabic";
}

int Localization::Revision() {
    return TheState().revision;
}

std::optional<std::string> TryTr(std::string_view key) {
    std::optional<PhraseTable>& table = TheState().table;
    if (!table) table = LoadTable(Localization::CurrentLanguage());
    const auto found = table->find(key);
    if (found == table->end()) return std::nullopt;
    return found->second;
}

std::string Tr(std::string_view key) {
    if (auto text = TryTr(key)) return std::move(*text);
    // `emplace` succeeds only the first time, so a label drawn repeatedly logs its missing key
    // once until the language changes. An empty key is returned without a log entry.
    if (!key.empty() && TheState().reportedMissing.emplace(key).second) {
        Log::Error("Localization | \"{}\" is missing in {}", key, Localization::CurrentLanguage());
    }
    return std::string(key);
}

}  // namespace glimmer::inline platform
