#include "platform/text/currency.h"

#include <algorithm>
#include <cmath>

#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {

const Currency& Currency::OfCountry(std::string_view country) {
    static const auto All = FromJson<std::vector<Currency>>(Resources::LoadText("currencies"));
    const auto found = std::ranges::find_if(
        All, [country](const Currency& currency) { return std::ranges::count(currency.countries, country) > 0; });
    return found == All.end() ? All.front() : *found;
}

std::string Currency::PriceText(double amount) const {
    const int64_t cents = std::llround(amount * 100);
    std::string number = GroupThousands(cents / 100, decimalComma ? "." : ",");
    if (hasCents) number += fmt::format("{}{:02}", decimalComma ? ',' : '.', cents % 100);
    return Format(pattern, number);
}

}  // namespace glimmer::inline platform
