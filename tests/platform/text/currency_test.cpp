/*
 * Checks that prices are written with the symbol, separators and number of decimals of their
 * currency, and that unknown codes give no currency.
 */
#include "platform/text/currency.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Currency, APriceShowsTheDecimalsOfItsCurrencyAndNoOthers) {
    // Amounts are rounded to the decimals shown: yen have none, so 1999.6 becomes 2,000 and 333.33
    // becomes 333.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"USD", 1.98, "$1.98"},    {"USD", 1234.5, "$1,234.50"}, {"EUR", 19.98, "19,98 €"}, {"JPY", 2000, "¥2,000"},
        {"JPY", 1999.6, "¥2,000"}, {"JPY", 333.33, "¥333"},      {"KRW", 13500, "₩13,500"}, {"HUF", 1499.5, "1.500 Ft"},
    };
    for (const auto& [code, amount, text] : cases) {
        const Currency* currency = Currency::OfCode(code);
        // An unknown code gives null, so this must stop the test before the pointer is used.
        ASSERT_NE(currency, nullptr) << code;
        EXPECT_EQ(currency->PriceText(amount), text) << code << " " << amount;
    }
    EXPECT_EQ(Currency::OfCode("XYZ"), nullptr);
    EXPECT_EQ(Currency::OfCountry("JP").code, "JPY");
}

}  // namespace
}  // namespace glimmer
