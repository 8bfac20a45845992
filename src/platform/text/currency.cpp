/*
 * Looks currencies up in one table, parsed from JSON on first use and kept until exit so that the
 * references and pointers handed out stay valid, and writes amounts in a currency's own style.
 */
#include "platform/text/currency.h"

#include <algorithm>
#include <cmath>

#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {

namespace {

const std::vector<Currency>& All() {
    static const auto all = FromJson<std::vector<Currency>>(Resources::LoadText("currencies"));
    return all;
}

}  // namespace

const Currency& Currency::OfCountry(std::string_view country) {
    const auto found = std::ranges::find_if(
        All(), [country](const Currency& currency) { return std::ranges::count(currency.countries, country) > 0; });
    // The fallback is the first row, so the table's order matters.
    return found == All().end() ? All().front() : *found;
}

const Currency* Currency::OfCode(std::string_view code) {
    const auto found = std::ranges::find(All(), code, &Currency::code);
    return found == All().end() ? nullptr : &*found;
}

std::string Currency::PriceText(double amount) const {
    // Rounding to whole cents first lets a carry reach the units: 1.999 gives 200 cents and so
    // 2.00.
    const int64_t cents = hasCents ? std::llround(amount * 100) : std::llround(amount) * 100;
    std::string number = GroupThousands(cents / 100, decimalComma ? "." : ",");
    if (hasCents) number += fmt::format("{}{:02}", decimalComma ? ',' : '.', cents % 100);
    return Format(pattern, number);
}

}  // namespace glimmer::inline platform
