/*
 * Turns a daily event's goal, gifts and remaining time into the pictures and texts that the player
 * sees. Goals are matched one by one, and an unknown goal falls through to a neutral picture or
 * phrase instead of failing. The functions hold no state and can be called in any order.
 */
#include "features/daily_event/daily_event_looks.h"

#include <fmt/format.h>

#include "economy/gifts/gift_look.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::features {
namespace {

using Goals = NewDailyEventTypesPlaceHolder;

}  // namespace

// A new goal needs a branch here, in Header and, unless it is a colour, in Description; otherwise
// it shows the blank picture and the general texts.
Art DailyEventLooks::GoalArt(NewEventType goal) {
    if (goal == Goals::threeStars) return "events/three_stars";
    if (goal == Goals::firstTry) return "events/first_try";
    if (goal == Goals::remainingMoves) return "events/remaining_moves";
    if (goal == Goals::collectFlower) return "events/flower";
    if (goal == Goals::blueColor) return "balls/blue";
    if (goal == Goals::greenColor) return "balls/green";
    if (goal == Goals::redColor) return "balls/red";
    if (goal == Goals::violetColor) return "balls/violet";
    if (goal == Goals::yellowColor) return "balls/yellow";
    return "events/blank";
}

Phrase DailyEventLooks::Header(NewEventType goal) {
    if (goal == Goals::threeStars) return Phrase("STAR HUNT");
    if (goal == Goals::firstTry) return Phrase("FIRST TRY");
    if (goal == Goals::remainingMoves) return Phrase("SPARE MOVES");
    if (goal == Goals::collectFlower) return Phrase("FLOWER PICKING");
    if (goal == Goals::blueColor) return Phrase("BLUE BALLS");
    if (goal == Goals::greenColor) return Phrase("GREEN BALLS");
    if (goal == Goals::redColor) return Phrase("RED BALLS");
    if (goal == Goals::violetColor) return Phrase("VIOLET BALLS");
    if (goal == Goals::yellowColor) return Phrase("YELLOW BALLS");
    return Phrase("DAILY EVENT");
}

Phrase DailyEventLooks::Description(NewEventType goal) {
    if (goal == Goals::threeStars) return Phrase("Win new levels with three stars!");
    if (goal == Goals::firstTry) return Phrase("Win new levels on the first try!");
    if (goal == Goals::remainingMoves) return Phrase("Win new levels with moves to spare: each one counts!");
    if (goal == Goals::collectFlower) return Phrase("Pick the flowers in new levels!");
    // The colours share one text, so a new colour needs no branch here as long as IsTypeColorBall
    // knows it.
    if (Goals::IsTypeColorBall(goal)) return Phrase("Pop balls of this colour in new levels and win!");
    return Phrase("A new event starts soon.");
}

Art DailyEventLooks::Sprites(economy::GiftType type) {
    return economy::GiftIcon(type);
}

std::string DailyEventLooks::AmountText(const economy::GiftClass& gift, bool plain) {
    // For unlimited kinds the amount is a length of time, so it is formatted as one. With `plain`
    // set, the bare number is returned for them too.
    if (!plain && economy::GiftTypeExtension::IsUnlimited(gift.giftType)) {
        return shooting::BoosterManager::GetFormattedTimeForReward(gift.amount, false);
    }
    return std::to_string(gift.amount);
}

std::string DailyEventLooks::RemainingTimeText(TimeSpan remaining) {
    // The two largest units are shown and the rest is cut off, not rounded: 1 day, 2 hours and 59
    // minutes reads "1d 02h", and 65 seconds reads "01m 05s". The unit letters are translated.
    if (remaining.Days() > 0) {
        return fmt::format("{}{} {:02}{}", remaining.Days(), Tr(Phrase("d")), remaining.Hours(), Tr(Phrase("h")));
    }
    if (remaining.Hours() > 0) {
        return fmt::format("{:02}{} {:02}{}", remaining.Hours(), Tr(Phrase("h")), remaining.Minutes(), Tr(Phrase("m")));
    }
    return fmt::format("{:02}{} {:02}{}", remaining.Minutes(), Tr(Phrase("m")), remaining.Seconds(), Tr(Phrase("s")));
}

}  // namespace glimmer::features
