/*
 * Picks language-dependent scene objects at start: one of two logos, and one banner out of an
 * array that runs parallel to a list of names.
 */
#include "foundation/legacy/language_objects.h"

#include <algorithm>

#include "foundation/language/language_setter.h"
#include "platform/text/localization.h"

namespace glimmer::inline foundation {

void Logo::OnStart() {
    const std::string language = GameLanguage();
    // Here neither logo is touched, so both keep the state they have in the scene.
    if (language == "Italian" || !std::ranges::count(Localization::Languages, language)) return;
    LogoJap->SetActive(language == "Japanese");
    LogoOrg->SetActive(language != "Japanese");
}

void ComingSoon::OnStart() {
    auto found = std::ranges::find(BannerLanguages, GameLanguage());
    // "Chinese" has no banner, so it takes index 6, that of "English". The entry must stay in the
    // list, or the index below would run past the array.
    if (found == BannerLanguages.end()) found = std::ranges::find(BannerLanguages, "English");
    comingSoonObj[found - BannerLanguages.begin()]->SetActive(true);
}

}  // namespace glimmer::inline foundation
