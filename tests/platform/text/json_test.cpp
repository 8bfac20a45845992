/*
 * Reads JSON into records and into free-form values, writes it back and compares exact text. Chest
 * gathers many kinds of field, so one round trip covers them together, and ErrorOf turns a failed
 * read into its message for the table of errors. The last two tests use Json values without a
 * record.
 */
#include "platform/text/json.h"

#include <gtest/gtest.h>

#include "platform/text/ordered_map.h"

namespace glimmer {
namespace {

enum class Kind { Coin, Life };
enum class Role { Member, Leader };
// Makes Role go out by name. Kind has no such function and goes out as a number, yet as a map key
// it is written by name too.
constexpr bool JsonByName(Role) {
    return true;
}

struct Gift {
    Kind kind{};
    int amount = 1;
    GLIMMER_JSON_FIELDS(kind, amount)
};

struct Chest {
    std::string name = "wooden";
    // Must be written as a float: 0.3 widened to a double would come out as 0.30000001192092896.
    float chance = 0.1f;
    Role role{};
    std::vector<Gift> gifts;
    // While it is empty its key is left out of the text, which the round trip relies on.
    std::optional<Gift> bonus;
    std::shared_ptr<Gift> rare;
    OrderedMap<Kind, int> counts;
    DateTime opened;
    GLIMMER_JSON_FIELDS(name, JsonKey("_chance", chance), role, gifts, bonus, rare, counts, opened)
};

std::string ErrorOf(std::string_view text) {
    try {
        FromJson<Chest>(text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Json, ARecordRoundTripsInDeclaredOrder) {
    const std::string text = R"({"name":"é\"\n","_chance":0.3,"role":"Leader","gifts":[{"kind":1,"amount":2}],)"
                             R"("rare":{"kind":0,"amount":9},"counts":{"Life":1,"Coin":2},)"
                             R"("opened":"2026-01-05T12:00:00.0000001Z"})";
    EXPECT_EQ(ToJson(FromJson<Chest>(text)), text);
    EXPECT_EQ(ToJson(FromJson<Chest>(ToJson(FromJson<Chest>(text), JsonStyle::Indented))), text);
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownOnesAreIgnored) {
    // Of a repeated key the last value counts, and Role is also read from a number.
    const auto chest = FromJson<Chest>(R"({"later":[1],"name":null,"gifts":[{}],"rare":null,"role":0,"role":1})");
    EXPECT_EQ(chest.name, "wooden");
    EXPECT_EQ(chest.gifts.at(0).amount, 1);
    EXPECT_EQ(chest.role, Role::Leader);
    EXPECT_FALSE(chest.bonus);
    EXPECT_FALSE(chest.rare);
}

TEST(Json, AnErrorNamesThePlace) {
    // List places count from zero, bytes from one: the x in "{} x" is byte 4. 2147483648 is one
    // more than an int holds, and the deep nesting must meet a limit before the stack runs out.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"gifts":[{},{"amount":"3"}]})", "gifts[1].amount: expected a number, found a text"},
        {R"({"bonus":{"amount":1.5}})", "bonus.amount: expected a whole number"},
        {R"({"bonus":{"amount":2147483648}})", "bonus.amount: number out of range"},
        {R"({"bonus":{"amount":18446744073709551615}})", "bonus.amount: number out of range"},
        {R"({"_chance":1e300})", "_chance: number out of range"},
        {R"({"opened":"soon"})", "opened: expected a date"},
        {"[]", "expected an object"},
        {"{} x", "not valid JSON at byte 4"},
        {"", "not valid JSON at byte 1"},
        {std::string(100'000, '['), "nested too deeply"}};
    for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text), error);
}

TEST(Json, ValuesKeepEveryDigitAndAlwaysWriteValidText) {
    const Json json = Json::Parse(R"({"ticks":638000000000000001,"list":[1.0,true]})");
    // Doubles of this size lie 128 apart, so the last digit survives only if whole numbers are
    // kept as integers.
    EXPECT_EQ(json["ticks"].AsInt64(), 638000000000000001);
    EXPECT_TRUE(json["list"][5]["absent"].IsNull());
    // Neither the order of members nor 1.0 against 1 makes a difference to equality.
    EXPECT_EQ(json, Json::Object({{"list", Json::Array({1, true})}, {"ticks", 638000000000000001}}));
    EXPECT_NE(Json(1), Json(true));
    EXPECT_EQ(Json::Array({3.0, NAN, "\xFF"}).ToString(), "[3.0,null,\"\uFFFD\"]");
}

TEST(Json, PartsOfATemporaryOutliveItInALoop) {
    // A range-for keeps only the last temporary alive, so the answer's parts must not point into it.
    int sum = 0;
    for (const Json& item : Json::Parse(R"({"a":{"list":[1,2,3]}})")["a"]["list"].Items()) sum += item.AsInt();
    std::string keys;
    for (const Json::Member& member : Json::Parse(R"([{"x":1,"y":2}])")[0].Members()) keys += member.key;
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(keys, "xy");
    EXPECT_TRUE(Json::Parse("{}")["none"]["deeper"].IsNull());
}

}  // namespace
}  // namespace glimmer
