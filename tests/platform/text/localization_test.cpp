/*
 * Follows the language from the device's locale to the phrases shown. The first test feeds in
 * locale texts and reads back what they choose; the second writes small tables of its own and
 * switches between them; the last goes through the list of languages.
 */
#include "platform/text/localization.h"

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using LocalizationTest = RuntimeTest;

TEST_F(LocalizationTest, TheDeviceLocaleChoosesTheFirstLanguage) {
    // A language that isn't known falls back to English, but the country is still read:
    // "fi_FI@euro" gives FI. For Chinese, the country tells the script.
    const std::tuple<const char*, SystemLanguage, const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese, "Portuguese", "BR"},
        {"it", SystemLanguage::Italian, "Italian", ""},
        {"zh-TW", SystemLanguage::ChineseTraditional, "Chinese", "TW"},
        {"fi_FI@euro", SystemLanguage::Unknown, "English", "FI"},
        {"C.UTF-8", SystemLanguage::English, "English", "US"}};
    for (const auto& [locale, device, language, country] : cases) {
        Localization::SetDeviceLocale(locale);
        EXPECT_EQ(Localization::DeviceLanguage(), device) << locale;
        EXPECT_EQ(Localization::CurrentLanguage(), language);
        EXPECT_EQ(Localization::DeviceCountry(), country);
    }
}

TEST_F(LocalizationTest, PhrasesFollowTheLanguageAndAMissingOneIsLoggedOnce) {
    Paths::SetAssets(userFolder.Path());
    Files::Write(userFolder.Path() / "text/english.tsv", "days\t{0} days\n");
    // The later of two rows with one key wins. The file holds a backslash and an n, which reading
    // turns into a line break.
    Files::Write(userFolder.Path() / "text/german.tsv", "days\told\ndays\t{0}\\nTage\n");
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(Tr("days", 3), "3 days");

    const int revision = Localization::Revision();
    Localization::SetCurrentLanguage("German");
    // A language that doesn't exist leaves German in place.
    Localization::SetCurrentLanguage("Elvish");
    EXPECT_NE(Localization::Revision(), revision);
    EXPECT_EQ(Tr(Phrase("days"), 3), "3\nTage");
    // A missing phrase shows its key; two lookups must still make one log line.
    EXPECT_EQ(Tr("weeks") + Tr("weeks"), "weeksweeks");
    EXPECT_EQ(Logged("\"weeks\" is missing"), 1);
}

TEST_F(LocalizationTest, EveryLanguageShipsATable) {
    for (const std::string_view language : Localization::Languages) {
        Localization::SetCurrentLanguage(language);
        EXPECT_TRUE(TryTr("OK")) << language;
    }
}

}  // namespace
}  // namespace glimmer
