/*
 * Checks how settings are layered and how a bad file is refused. The fixture writes the defaults
 * as an asset, Load puts a text into a second file and returns the complaint, and the tests read
 * the values that result.
 */
#include "platform/storage/settings.h"

#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

class SettingsTest : public RuntimeTest {
protected:
    // The defaults also fix which names exist and what kind of value each takes, which the tests
    // for bad files rely on.
    SettingsTest() {
        Paths::SetAssets(userFolder.Path());
        Files::Write(Paths::Assets() / "data/settings.json", R"({"shop.key":"a","shop.port":80,"shop.wait":1.5})");
    }

    /// Returns the complaint, if any.
    std::string Load(std::string_view text) {
        // The same file is rewritten for each load, so its name can be looked for in complaints.
        Files::Write(file, text);
        try {
            Settings::LoadFile(file);
        } catch (const SettingsError& error) {
            return error.what();
        }
        return "";
    }

    const std::filesystem::path file = userFolder.Path() / "mine.json";
};

TEST_F(SettingsTest, OverridesLieOverTheFileAndTheFileOverTheDefaults) {
    Settings::Override("shop.port", 1);
    // Nested objects and dotted names mean the same setting. The wait goes from 1.5 to the file's
    // 3, the key stays at the default "a", and the port stays at 1 because the override wins over
    // the file's 2.
    EXPECT_EQ(Load(R"({"shop":{"wait":3},"shop.port":2})"), "");
    EXPECT_EQ(Settings::GetString("shop.key"), "a");
    EXPECT_EQ(Settings::GetInt("shop.wait"), 3);
    EXPECT_EQ(Settings::GetInt("shop.port"), 1);
    EXPECT_TRUE(Settings::IsFromFile("shop.wait"));
    EXPECT_THROW(Settings::GetInt("shop.key"), SettingsError);
}

TEST_F(SettingsTest, ABadFileChangesNothingAndItsValuesAreNotQuoted) {
    // The first two texts hold a valid key beside the bad entry. The key must still be "a"
    // afterwards, so a file is taken whole or not at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shop.key":"secret","shop":{"prot":1}})", "no setting \"shop.prot\""},
        {R"({"shop.key":"b","shop.port":"secret"})", "\"shop.port\" must be a whole number"},
        {R"({"shop.key":"secret)", "not valid JSON"},
        {"[]", "expected an object"}};
    for (const auto& [text, cause] : cases) {
        const std::string complaint = Load(text);
        EXPECT_TRUE(Contains(complaint, cause) && Contains(complaint, "mine.json")) << complaint;
        // Settings may hold secrets, so a complaint names the setting and the file but not the
        // value.
        EXPECT_FALSE(Contains(complaint, "secret"));
        EXPECT_EQ(Settings::GetString("shop.key"), "a");
    }
    EXPECT_THROW(Settings::LoadFile(userFolder.Path() / "absent.json"), SettingsError);
}

}  // namespace
}  // namespace glimmer
