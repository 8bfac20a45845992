#pragma once

#include <string_view>

namespace glimmer::inline foundation {

/// The older notifications carry their own texts.
struct PluginNotificationTexts {
    std::string_view language;
    std::string_view lifeTitle;
    std::string_view lifeText;
    std::string_view unlimitedText;
    std::string_view rewardText;
    bool hasUnlimitedTitle = true;
    bool hasRewardTitle = true;

    /// For the stored language; null if that is none of the twelve.
    static const PluginNotificationTexts* Current();
};

}  // namespace glimmer::inline foundation
