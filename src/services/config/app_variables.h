#pragma once

#include <string>
#include <string_view>

namespace glimmer::services {

/// The game's pages in the stores, read from the settings when first asked for.
struct AppVariables {
    struct Market {
        std::string Apple, Amazon, Android;

        /// The page of the store of `platform`; on a platform with no store of ours, an error in the log and nothing.
        std::string Current(std::string_view platform = RunningPlatform) const;
    };

    /// The game runs as its Android build everywhere.
    static constexpr std::string_view RunningPlatform = "Android";

    static const Market& MarketUri();
};

}  // namespace glimmer::services
