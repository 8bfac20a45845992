#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/widgets/widget.h"

namespace glimmer::qa {

/// The pages of the test panel, in the order of its strip of section buttons.
enum class PanelPage {
    Map,
    Game,
    Language,
    Reward,
    Campaigns,
    PiggyBank,
    EndlessTreasure,
    CrownTest,
    BattlePass,
    DailyEvent,
    Segmentation,
    WelcomeBackGift,
    IAPTest,
    Attribution,
    AdsInterstitial,
    ChangeLocalTime,
    RewardedCampaign,
    LevelSegment,
    ShopRewards,
    /// The development page of the game-server tester.
    Server,
};

inline constexpr int PanelPageCount = static_cast<int>(PanelPage::Server) + 1;

/// One part of a page. It is built anew each time the panel opens, so it may read the game as it is then.
using PagePart = std::function<Widget()>;

/// Puts a tester's controls on a page, at its top, after the parts added before and above the panel's own controls.
/// Call it before the first scene, from a setup function composed in src/app, so that the panel needs to know no tester
/// by name.
void AddToPage(PanelPage page, PagePart part);
/// In the order they were added.
const std::vector<PagePart>& PartsOf(PanelPage page);

/// The object name of the page's section button, such as "MapGeneric".
std::string_view SectionButtonName(PanelPage page);
/// The page that a section button of this name shows; none for a name that is not in the strip.
std::optional<PanelPage> PageOfSectionButton(std::string_view name);
/// A short caption for the page's section button.
std::string_view SectionCaption(PanelPage page);

}  // namespace glimmer::qa
