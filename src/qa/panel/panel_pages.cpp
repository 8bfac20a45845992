/*
 * Holds two tables with one entry for each page of the test panel: the fixed names and captions of
 * the buttons, and the parts that AddToPage collects and PartsOf returns. Lookups by page go
 * through IndexOf, which rejects a value outside the strip.
 */
#include "qa/panel/panel_pages.h"

#include <array>
#include <stdexcept>

namespace glimmer::qa {
namespace {

// The rows below are matched to PanelPage by position alone. A missing row would still compile and
// leave the last page without a name.
struct Section {
    std::string_view buttonName, caption;
};

// The names are the ones testers' scripts tap; keep them.
constexpr std::array<Section, PanelPageCount> Sections{{
    {"MapGeneric", "Map"},
    {"GameGeneric", "Game"},
    {"LanguageGeneric", "Language"},
    {"RewardGeneric", "Reward"},
    {"CampaignsGeneric", "Campaigns"},
    {"PiggyBankGeneric", "Piggy bank"},
    {"EndlessTreasureGeneric", "Endless"},
    {"CrownTestGeneric", "Crown"},
    {"BattlePassGeneric", "Pass"},
    {"DailyEventGeneric", "Daily event"},
    {"SegmentationGeneric", "Segments"},
    {"WelcomeBackGiftGeneric", "Welcome back"},
    {"IAPTest", "Purchases"},
    {"AttributionGeneric", "Attribution"},
    {"AdsInterstitialGeneric", "Ads"},
    {"ChangeLocalTimeGeneric", "Clock"},
    {"RewardedCampaignGeneric", "Rewarded"},
    {"LevelSegmentGeneric", "A / B"},
    {"ShopRewardsGeneric", "Shop rewards"},
    {"ServerGeneric", "Server"},
}};

std::array<std::vector<PagePart>, PanelPageCount>& Parts() {
    // Created at the first call, so parts can be added however early the setup runs.
    static std::array<std::vector<PagePart>, PanelPageCount> parts;
    return parts;
}

size_t IndexOf(PanelPage page) {
    // A negative value becomes a huge index, so one comparison covers both ends.
    const auto index = static_cast<size_t>(page);
    if (index >= Sections.size()) throw std::out_of_range("no such page of the test panel");
    return index;
}

}  // namespace

void AddToPage(PanelPage page, PagePart part) {
    // An empty function would otherwise fail later, when the panel calls it, far from the caller
    // that added it.
    if (!part) throw std::invalid_argument("a page part must build something");
    Parts()[IndexOf(page)].push_back(std::move(part));
}

const std::vector<PagePart>& PartsOf(PanelPage page) {
    return Parts()[IndexOf(page)];
}

std::string_view SectionButtonName(PanelPage page) {
    return Sections[IndexOf(page)].buttonName;
}

std::optional<PanelPage> PageOfSectionButton(std::string_view name) {
    for (size_t index = 0; index < Sections.size(); ++index) {
        // The match is exact: "MapGeneric" gives Map, while the caption "Map" gives none.
        if (Sections[index].buttonName == name) return static_cast<PanelPage>(index);
    }
    return std::nullopt;
}

std::string_view SectionCaption(PanelPage page) {
    return Sections[IndexOf(page)].caption;
}

}  // namespace glimmer::qa
