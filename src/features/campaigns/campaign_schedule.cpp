/*
 * Holds the campaign's rules apart from its widgets: which group is on offer and until when, which
 * type a buyer gets, which special day it is, and the texts and names shown. The functions work
 * from their arguments and keep no state between calls. Types pair up as size * 2 plus the group,
 * and hero numbers start at 1; the tables here depend on both.
 */
#include "features/campaigns/campaign_schedule.h"

#include <array>
#include <cmath>

#include "economy/config/game_economy.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/text/localization.h"
#include "platform/text/strings.h"

namespace glimmer::features {

using economy::CampaignTypes;
using economy::SpecialDaysEnum;

// The cycle is A, a gap, B, a gap, counted in hours from the start date. With a = 72, b = 48 and w
// = 24 it lasts 168: hour 200 gives p = 32, group A, with 40 hours left. A start date that can't
// be parsed gives no window at all, which differs from a window that is waiting.
std::optional<CampaignWindow> FindCampaignWindow(const economy::GameEconomy& economy, DateTime now) {
    const std::optional<DateTime> start = DateTime::TryParseExact(economy.campaignDate, "dd/MM/yyyy");
    if (!start) return std::nullopt;
    const std::int64_t a = economy.campaingGroupALifeTime, b = economy.campaingGroupBLifeTime,
                       w = economy.campaignWaitingTime, cycle = a + b + 2 * w;
    // Part hours are dropped. A cycle of zero skips the modulo, which would otherwise divide by
    // zero.
    const auto hours = static_cast<std::int64_t>((now - *start).TotalHours());
    // With the sign of the hours, as the cycle's day zero may lie ahead.
    const std::int64_t p = cycle == 0 ? hours : hours % cycle;

    const bool inFirstGap = p >= a && p < a + w, inSecondGap = p >= a + w + b && p < cycle;
    if (economy.campaignWaitingActive && (inFirstGap || inSecondGap)) return CampaignWindow{.waiting = true};

    CampaignWindow window;
    std::int64_t left = 0;
    // Also takes the time before the start date: p = -5 with a = 72 leaves 77 hours of group A.
    if (p < a) {
        window.group = "A";
        left = a - p;
    } else {
        // With waiting switched off the first gap goes to B as well: for the lengths above, p = 80
        // leaves 72 + 48 + 24 - 80 = 64 hours.
        window.group = "B";
        // Group B's own end lies behind a moment in the second gap; the offer runs on to the cycle's end instead.
        left = inSecondGap ? cycle - p : a + b + w - p;
    }
    // What is left counts whole hours, so the minutes are cut here too; at 14:35 the count runs
    // from 14:00.
    const DateTime hour = now.Date() + TimeSpan::FromTicks(now.Hour() * TimeSpan::TicksPerHour);
    window.end = hour.AddHours(static_cast<double>(left));
    return window;
}

// Tier 3 gives 7 for group B and 6 for group A, so tiers 0 to 5 cover types 0 to 11. Another tier
// or group has no type.
std::optional<CampaignTypes> CampaignTypeFor(int buyerTier, std::string_view group) {
    if (buyerTier < 0 || buyerTier > 5) return std::nullopt;
    const int typeB = 2 * buyerTier + 1;
    if (group == "B") return static_cast<CampaignTypes>(typeB);
    if (group == "A") return static_cast<CampaignTypes>(typeB - 1);
    return std::nullopt;
}

namespace {

std::optional<DateTime> DayOf(int day, int month, int year) {
    // The month is tested first, so DaysInMonth is never asked about one that doesn't exist. 29
    // February in a common year gives nothing.
    if (month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    return DateTime(year, month, day);
}

}  // namespace

std::optional<SpecialDaysEnum> FindSpecialDay(const std::vector<economy::SpecialDays>& days, DateTime today) {
    std::optional<SpecialDaysEnum> found;
    const DateTime date = today.Date();
    for (const economy::SpecialDays& day : days) {
        if (!day.active) continue;
        // New Year's window ends in the year after its start, so January lies in the window that began last year.
        const bool overNewYear = day.specialDaySelect == SpecialDaysEnum::NewYear;
        std::vector<int> startYears{date.Year()};
        // On 3 January 2024, a window from 20 December to 5 January is found only through the
        // start year 2023.
        if (overNewYear) startYears.insert(startYears.begin(), date.Year() - 1);
        for (const int year : startYears) {
            const auto start = DayOf(day.startAppearDateDay, day.startAppearDateMonth, year);
            const auto end = DayOf(day.endAppearDateDay, day.endAppearDateMonth, overNewYear ? year + 1 : year);
            if (!start || !end) {
                Log::Info("Special day {} has a date that {} lacks, and is passed over", EnumName(day.specialDaySelect),
                          year);
                continue;
            }
            // Both end days count in full, as the time of day was cut off. The search goes on, so
            // of overlapping days the last in the list wins.
            if (*start <= date && date <= *end) found = day.specialDaySelect;
        }
    }
    return found;
}

std::string CampaignHeaderKey(CampaignTypes type, Heroes hero) {
    // By size, then by hero from Chicken to Rake.
    static const std::array<std::array<Phrase, 6>, 6> Headers{{
        {Phrase("BEAR WELCOMES YOU"), Phrase("SQUIRREL WELCOMES YOU"), Phrase("FOX WELCOMES YOU"),
         Phrase("RABBIT WELCOMES YOU"), Phrase("HEDGEHOG WELCOMES YOU"), Phrase("BABIES WELCOME YOU")},
        {Phrase("THE OFFER OF BEAR"), Phrase("THE OFFER OF SQUIRREL"), Phrase("THE OFFER OF FOX"),
         Phrase("THE OFFER OF RABBIT"), Phrase("THE OFFER OF HEDGEHOG"), Phrase("THE OFFER OF BABIES")},
        {Phrase("THE SUPRISE OF BEAR"), Phrase("THE SUPRISE OF SQUIRREL"), Phrase("THE SUPRISE OF FOX"),
         Phrase("THE SUPRISE OF RABBIT"), Phrase("THE SUPRISE OF HEDGEHOG"), Phrase("THE SUPRISE OF BABIES")},
        {Phrase("BEAR LIKED YOU"), Phrase("SQUIRREL LIKED YOU"), Phrase("FOX LIKED YOU"), Phrase("RABBIT LIKED YOU"),
         Phrase("HEDGEHOG LIKED YOU"), Phrase("BABIES LIKED YOU")},
        {Phrase("BEAR'S GENEROUS OFFER"), Phrase("SQUIRREL'S GENEROUS OFFER"), Phrase("FOX'S GENEROUS OFFER"),
         Phrase("RABBIT'S GENEROUS OFFER"), Phrase("HEDGEHOG'S GENEROUS OFFER"), Phrase("BABIES' GENEROUS OFFER")},
        {Phrase("BIG BEAR DISCOUNT"), Phrase("BIG SQUIRREL DISCOUNT"), Phrase("BIG FOX DISCOUNT"),
         Phrase("BIG RABBIT DISCOUNT"), Phrase("BIG HEDGEHOG DISCOUNT"), Phrase("BIG BABIES DISCOUNT")},
    }};
    // Type 7 with Heroes::Cow gives size 3 and column 2, "FOX LIKED YOU".
    const int size = static_cast<int>(type) / 2, who = static_cast<int>(hero) - 1;
    if (type == CampaignTypes::Blank || size < 0 || size > 5 || who < 0 || who > 5) return {};
    return Headers.at(static_cast<std::size_t>(size)).at(static_cast<std::size_t>(who)).key;
}

std::string UndiscountedPrice(double price, int discountPercentage) {
    // From 100 percent on, the divisor would be zero or negative, so there is no price to show.
    // Below that, 9.99 at 50 percent gives "19.98".
    if (discountPercentage >= 100) return {};
    return FormatNumber(static_cast<float>(price * 100 / (100 - discountPercentage)), "##.00");
}

std::string CampaignCountdownText(TimeSpan left) {
    // Total hours are used, so days run into them: two days and three hours read "51:00:00".
    return fmt::format("{:02}:{:02}:{:02}", static_cast<std::int64_t>(left.TotalHours()), left.Minutes(),
                       left.Seconds());
}

Heroes HeroOf(int number) {
    // Shifts 0 to 5 onto Chicken to Rake; other numbers become Blank.
    return number >= 0 && number <= 5 ? static_cast<Heroes>(number + 1) : Heroes::Blank;
}

std::string_view HeroName(Heroes hero) {
    static constexpr std::array<std::string_view, 7> Names{"",       "bear",     "squirrel", "fox",
                                                           "rabbit", "hedgehog", "babies"};
    // Indexed by the hero's own number, hence the empty first entry.
    return Names.at(static_cast<std::size_t>(hero));
}

}  // namespace glimmer::features
