#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::inline platform {

/// A row of assets/data/currencies.json.
struct Currency {
    std::string code, symbol;
    /// Where the number goes: "{0} €".
    std::string pattern;
    /// The rate at which prices are set, not that of any market.
    double perDollar = 1;
    bool hasCents = true, decimalComma = false;
    std::vector<std::string> countries;
    GLIMMER_JSON_FIELDS(code, symbol, pattern, perDollar, hasCents, decimalComma, countries)

    /// By a code such as "DE"; dollars where we know no better. Safe on any thread.
    static const Currency& OfCountry(std::string_view country);
    /// By an ISO code such as "JPY"; none for a currency that we don't know.
    static const Currency* OfCode(std::string_view code);

    std::string PriceText(double amount) const;
};

}  // namespace glimmer::inline platform
