/*
 * Takes the device's language when the component is created, turns it into an English name and
 * stores that as a preference, which GameLanguage reads back.
 */
#include "foundation/language/language_setter.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/text/localization.h"

namespace glimmer::inline foundation {

std::string GameLanguage() {
    return PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::GameLanguage);
}

void LanguageSetter::SetLanguage() {
    switch (const SystemLanguage language = Localization::DeviceLanguage()) {
        // Simplified Chinese is stored as plain "Chinese", while traditional, unspecified and
        // unknown all become "English". Other languages keep their enumerator's name.
        case SystemLanguage::ChineseSimplified: CurrentLanguage = "Chinese"; break;
        case SystemLanguage::ChineseTraditional:
        case SystemLanguage::Chinese:
        case SystemLanguage::Unknown: CurrentLanguage = "English"; break;
        default: CurrentLanguage = EnumName(language);
    }
}

void LanguageSetter::OnCreate() {
    SetLanguage();
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::GameLanguage, CurrentLanguage);
}

}  // namespace glimmer::inline foundation
