/*
 * Matches the stored game language against two fixed lists, then writes the language of the texts
 * to a preference and switches on one of three intro pictures.
 */
#include "foundation/legacy/language.h"

#include <algorithm>

#include "foundation/language/language_setter.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline foundation {

namespace {

constexpr std::string_view WithOwnTexts[] = {"German", "English", "Russian", "Chinese", "Korean", "Turkish", "Arabic"};
constexpr std::string_view WithEnglishTexts[] = {"French", "Japanese", "Spanish", "Portuguese"};

}  // namespace

void Language::OnStart() {
    const std::string language = GameLanguage();
    const bool hasOwnTexts = std::ranges::count(WithOwnTexts, language);
    // A language in neither list, such as "Italian", leaves the preference and all three pictures
    // as they were.
    if (!hasOwnTexts && !std::ranges::count(WithEnglishTexts, language)) return;

    // Text and picture are chosen apart: "German" is stored as itself and "French" as "English",
    // yet both get the English picture.
    Preferences::SetString("language", hasOwnTexts ? language : "English");
    IntroImage_Turkish->SetActive(language == "Turkish");
    IntroImage_Chinese->SetActive(language == "Chinese");
    IntroImage_English->SetActive(language != "Turkish" && language != "Chinese");
}

}  // namespace glimmer::inline foundation
