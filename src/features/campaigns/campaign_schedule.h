#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/config/products.h"
#include "platform/text/date_time.h"

namespace glimmer::economy {
struct GameEconomy;
}

namespace glimmer::features {

/// The characters that take turns presenting the offers, one campaign window after another.
enum class Heroes { Blank, Chicken, Rooster, Cow, Bull, DonkeyAndSheep, Rake };

/// Where a moment falls in the cycle of group A, a wait, group B and a wait. All in local time.
struct CampaignWindow {
    /// In a wait, no offer is shown.
    bool waiting = false;
    /// "A" or "B".
    std::string group;
    DateTime end;
};

/// Nothing when the cycle's first day is not "dd/MM/yyyy". With waiting off, the waits belong to group B, which then
/// runs to the end of the cycle.
std::optional<CampaignWindow> FindCampaignWindow(const economy::GameEconomy& economy, DateTime now);

/// The offer's size for a buyer tier (0 to 5) in a group; nothing for any other tier or group.
std::optional<economy::CampaignTypes> CampaignTypeFor(int buyerTier, std::string_view group);

/// The last special day whose window holds `today`; New Year's window runs over the turn of the year. An entry whose
/// dates this year lacks (29 February in most years) is passed over.
std::optional<economy::SpecialDaysEnum> FindSpecialDay(const std::vector<economy::SpecialDays>& days, DateTime today);

/// The offer's header for a size and the presenting hero; empty for `Blank` either way.
std::string CampaignHeaderKey(economy::CampaignTypes type, Heroes hero);

/// The price before the discount, "##.00"; empty when the discount leaves nothing to divide by.
std::string UndiscountedPrice(double price, int discountPercentage);

/// "hh:mm:ss", counting whole hours past a day.
std::string CampaignCountdownText(TimeSpan left);

/// The stored hero number (0 to 5) as a hero.
Heroes HeroOf(int number);
std::string_view HeroName(Heroes hero);

}  // namespace glimmer::features
