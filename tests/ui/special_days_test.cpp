/*
 * Checks that the date picks the right entry of the special days list and that the menu and a
 * level are dressed to match. The list tests ask the list directly through NameOn and a fixed
 * clock, first with a small handmade list and then with the shipped one. The parameterized test
 * sets the game's clock, starts the game and walks from the menu through the map into a level,
 * comparing texts and scene objects with its case.
 */
#include "ui/special_days/special_days.h"

#include <gmock/gmock.h>

#include "foundation/time/default_date_time_now_provider.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/paths.h"
#include "platform/widgets/image.h"
#include "tests/support/game_test.h"

namespace glimmer::ui {
namespace {

/// A clock that stands at one day.
class FixedClock final : public IDateTimeNowProvider {
public:
    explicit FixedClock(DateTime now) : now(now) {}
    DateTime UtcNow() const override { return now; }
    bool IsUsingNetworkTime() const override { return false; }

private:
    DateTime now;
};

SpecialDayData Day(std::string name, std::string start, std::string end, bool repeating) {
    SpecialDayData day;
    day.name = std::move(name);
    day.DateRange = DateRange(std::move(start), std::move(end), repeating);
    return day;
}

std::string NameOn(const SpecialDaysList& list, DateTime day) {
    // The list is asked at noon, so a range that ends on this very date is already over.
    const SpecialDayData* found = list.GetFirstAvailable(FixedClock(day.AddHours(12)));
    return found ? found->name : "none";
}

TEST(SpecialDaysList, TheFirstDayThatHoldsTodayWinsAndTheLastIsTheOrdinaryDay) {
    const SpecialDaysList list{{Day("Winter", "2025-12-20", "2026-01-06", true),
                                Day("Holidays", "2025-12-24", "2026-01-02", true),
                                Day("Ordinary", "2000-01-01", "2000-01-02", false)}};
    // 25 December lies in both winter ranges, and the earlier entry wins. 2 January 2031 shows the
    // range repeating across the turn of the year, and 1 January 2000 that it also holds before
    // its first year. 6 January is the end date and no longer counts. 1 July falls to the last
    // entry, although that entry's own range is long over.
    const std::vector<std::pair<DateTime, std::string>> cases{
        {DateTime(2026, 12, 25), "Winter"}, {DateTime(2031, 1, 2), "Winter"}, {DateTime(2026, 1, 6), "Ordinary"},
        {DateTime(2026, 7, 1), "Ordinary"}, {DateTime(2000, 1, 1), "Winter"},
    };
    for (const auto& [day, name] : cases) EXPECT_EQ(NameOn(list, day), name) << day.ToString();
    // An empty list has no last entry to fall back on, so it gives null instead of failing.
    EXPECT_EQ(SpecialDaysList{}.DefaultDay(), nullptr);
    EXPECT_EQ(NameOn(SpecialDaysList{}, DateTime(2026, 1, 1)), "none");
}

TEST(SpecialDaysList, TheShippedListKeepsNewYearAndTheLeapDay) {
    const auto list = FromJson<SpecialDaysList>(Resources::LoadText("SpecialDays"));
    // 29 February is found in 2028 and 2032, while in 2027 neither 28 February nor 1 March stands
    // in for it.
    const std::vector<std::pair<DateTime, std::string>> cases{
        {DateTime(2026, 12, 31), "NewYear"}, {DateTime(2027, 1, 2), "NewYear"},  {DateTime(2027, 1, 7), "Ordinary"},
        {DateTime(2028, 2, 29), "LeapDay"},  {DateTime(2032, 2, 29), "LeapDay"}, {DateTime(2027, 2, 28), "Ordinary"},
        {DateTime(2027, 3, 1), "Ordinary"},  {DateTime(2026, 7, 1), "Ordinary"},
    };
    for (const auto& [day, name] : cases) EXPECT_EQ(NameOn(list, day), name) << day.ToString();
    EXPECT_EQ(list.DefaultDay()->name, "Ordinary");
    // Every day names what the screens ask of it.
    for (const SpecialDayData& day : list.specialDays) {
        EXPECT_TRUE(day.images.contains("wall")) << day.name << " lacks the texture that the walls must have";
        EXPECT_TRUE(day.objectToggles.contains("decor")) << day.name;
    }
}

// An empty greeting marks the ordinary day, on which no garland or ornament picture may appear.
// Snow is a separate flag, since a day can be dressed without it.
struct DressingCase {
    const char* name;
    std::chrono::sys_days day;
    std::string greeting;
    bool snow;
};

// WithParamInterface adds only the parameter, as GameTest already brings the test base class that
// TestWithParam would add again.
class SpecialDays : public GameTest, public testing::WithParamInterface<DressingCase> {};

/// The texts that the menu shows.
std::vector<std::string> Texts(const Json& ui) {
    std::vector<std::string> texts;
    for (const Json& text : ui["texts"].Items()) texts.push_back(text["text"].AsString());
    return texts;
}

TEST_P(SpecialDays, DressTheMenuAndTheLevelOrLeaveThemOrdinary) {
    const DressingCase& c = GetParam();
    // The clock has to be set before the start command, because the day is checked once the menu
    // is up.
    options.now = c.day + std::chrono::hours(10);
    Do("set lastOpenedLevel int 3; set OpenLevel int 4; start; until button Play; run 1");
    const bool dressed = !c.greeting.empty();
    EXPECT_EQ(SpecialDayManager::Instance->CurrentSpecialDay->name, c.name);
    if (dressed) {
        EXPECT_THAT(Texts(Do("ui")), testing::Contains(c.greeting));
    } else {
        EXPECT_THAT(Texts(Do("ui")), testing::Not(testing::Contains(testing::HasSubstr("Happy"))));
    }
    const SceneObject* garland = Scenes::Find("Garland");
    EXPECT_EQ(garland != nullptr, dressed);
    if (garland) EXPECT_THAT(garland->Get<Image>()->Sprite().Name(), testing::StartsWith("special_days/garland"));
    EXPECT_EQ(Scenes::Find("Snowfall") != nullptr, c.snow);
    EXPECT_EQ(Scenes::Find("Fireflies") != nullptr, !c.snow) << "the snow takes the fireflies' place";

    Do("tap Play; until scene Map; until ready");
    Do("tap Level4; until popup MenuPlay; until ready; tap Play; until scene game; until ready");
    std::vector<std::string> hanging;
    for (const SpriteRenderer* sprite : Scenes::FindAll<SpriteRenderer>()) {
        // Ornaments without a picture are not counted, so an ordinary level may hold the objects
        // as long as their sprites are empty.
        if (sprite->Object().name == "Ornament" && sprite->sprite.Name().size())
            hanging.push_back(sprite->sprite.Name());
    }
    EXPECT_EQ(hanging.size(), dressed ? 4u : 0u);
    const SceneObject* bough = Scenes::Find("Bough");
    // A fatal check, because the pointer is used on the next line.
    ASSERT_NE(bough, nullptr);
    EXPECT_EQ(bough->Get<SpriteRenderer>()->sprite.Name(), c.snow ? "special_days/ceiling_snowy" : "field/ceiling");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

using std::chrono::year;
// The last argument names each run after its case, so case names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(, SpecialDays,
                         testing::Values(DressingCase{"NewYear", year(2026) / 12 / 31, "Happy New Year!", true},
                                         DressingCase{"LeapDay", year(2028) / 2 / 29, "Happy Leap Day!", false},
                                         DressingCase{"Ordinary", year(2027) / 2 / 28, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glimmer::ui
