/*
 * Connects the reports and the testers' log to the game by filling one shared table of links.
 * AnswerGameFacts stores readers there, and they look up the managers when a report asks, not when
 * the table is filled. Several managers exist only in some scenes, so some readers return an empty
 * or default answer without them, while others may be called only when their manager stands.
 */
#include "app/game_facts.h"

#include "content/levels/level_system_finder.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/comeback/game_update_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/crown/crown_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/score/score_manager.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "services/attribution/product_tables.h"
#include "services/game_facts.h"
#include "services/test_log/logging_manager.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/booster_manager.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"

namespace glimmer::app {
namespace {

using namespace services::facts;

// Collects one snapshot of what the player owns. The current time comes from the gifts' own clock
// and travels with the end times, so the receiver can compare them without asking another clock.
Holdings ReadHoldings() {
    using economy::LifeManager;
    const economy::GiftsStored& gifts = economy::GiftManager::Instance->ActualUserGifts();
    // Asked once, so the flag and the time left in the same snapshot can't disagree. The time left
    // stays at its default unless unlimited life is active and the manager exists.
    const bool unlimited = LifeManager::UnlimitedLifeActive();
    return {.coins = gifts.coin,
            .fireballs = gifts.gamePlayBoosterFireball,
            .colorBalls = gifts.gamePlayBoosterColorBall,
            .aims = gifts.menuPlayBoosterAimBoost,
            .extraSwitches = gifts.menuPlayBoosterExtraSwitchBall,
            .singleLives = LifeManager::SingleLifeCount(),
            .now = gifts.DateTimeNowProvider().UtcNow(),
            .unlimitedLifeEnd = gifts.UnlimitedLife(),
            .unlimitedAimEnd = gifts.UnlimitedMenuPlayBoosterAimBoost(),
            .unlimitedExtraSwitchEnd = gifts.UnlimitedMenuPlayBoosterExtraSwitchBall(),
            .unlimitedLifeActive = unlimited,
            .unlimitedLifeLeft =
                unlimited && LifeManager::Instance ? LifeManager::Instance->RemainingUnlimitedTime() : TimeSpan()};
}

// Can be called anywhere. Each manager is checked separately, so outside a level the answer is a
// default LevelPlay.
LevelPlay ReadLevelPlay() {
    using namespace gameplay;
    LevelPlay play;
    // The instance alone isn't enough: the mode and revision are read only once a level has been
    // loaded.
    if (const Ref<LevelInitializer> level = LevelInitializer::Instance; level && level->IsLevelLoaded()) {
        play = {.loaded = true,
                .gameMode = std::string(EnumName(level->levelInfo.GameMode)),
                .revision = level->RevisionNumber};
    }
    if (MissionManager::Instance) play.targetCount = MissionManager::Instance->GetMaxMissionAmount();
    play.playing = InGameManager::Instance && InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing);
    return play;
}

// To be called only while a level stands: the data manager and the level initializer are
// dereferenced without a check. Only the mission manager may be absent, which leaves both amounts
// at their defaults.
Attempt ReadAttempt() {
    using namespace gameplay;
    const GameplayDataManager& data = *GameplayDataManager::Instance;
    const LevelInitializer& level = *LevelInitializer::Instance;
    Attempt attempt{.playSeconds = data.GameTimeCount,
                    .totalMoves = data.MoveModifierData.TotalMove,
                    .calculatedMoves = data.MoveModifierData.CalculatedMove,
                    .moveRevision = data.MoveModifierData.LevelMoveModifier.move_revision_no,
                    .moveSegment = data.MoveModifierData.LevelMoveModifier.segment_no,
                    .previousCrown = data.PreviousCrownNumber,
                    .revision = level.RevisionNumber,
                    .gameMode = std::string(EnumName(level.levelInfo.GameMode))};
    if (const Ref<MissionManager> mission = MissionManager::Instance) {
        attempt.targetAmount = mission->GetMaxMissionAmount();
        attempt.collectedAmount = mission->GetCurrentMissionAmount();
    }
    return attempt;
}

ListedProduct Listing(const economy::InApp& product) {
    // The values are matched by position, so their order must follow the fields of ListedProduct.
    return ListedProduct{product.productId, product.star,           product.unlimitedLife,   product.fireBall,
                         product.colorBall, product.buyerCondition, product.firebaseEventId, product.revenueAmount};
}

/// A product of the economy's list, or a campaign's pack: the list holds no pack, since the campaign's own gifts are
/// what it grants. A pack is named in reports as the list's products are, and its revenue is its list price.
std::optional<ListedProduct> FindListedProduct(const std::string& id) {
    // The economy's list is searched first, so its entry wins even if the id would also pass as a
    // campaign's.
    const economy::GameEconomy& economy = economy::GameEconomyInitializer::Current();
    if (const auto found = economy.InApps().find(id); found != economy.InApps().end()) return Listing(found->second);
    // A pack counts only if the shop exists and has the id in its catalogue. The campaign itself
    // is then looked up in the current economy, and a missing one also gives no product.
    if (!store::IsCampaignProduct(id) || !store::PurchasingManager::Instance ||
        !store::PurchasingManager::Instance->IsInAppIdExists(id)) {
        return std::nullopt;
    }
    const auto campaign = economy.Campaigns().find(store::ProductIdToCampaign(id));
    if (campaign == economy.Campaigns().end()) return std::nullopt;
    // The pack is a local object, so the id, event name and price set below don't alter the
    // campaign's entry.
    economy::InApp pack = campaign->second.GetGiftValuesAssInApp();
    pack.productId = id;
    // Drops the first eight characters, the length of the prefix: "whistle_spring" is reported as
    // "spring". The prefix itself isn't compared here, so this relies on the campaign check above.
    pack.firebaseEventId = id.substr(std::string_view("whistle_").size());
    pack.revenueAmount = services::InappProducts::ProductList().GetProductPriceUSD(id);
    return Listing(pack);
}

/// The rest of the store's catalogue is sold by the timed features, which report their sales themselves.
bool IsSoldByAFeature(const std::string& id) {
    // Decided by exclusion: the shop knows the id, yet no listed product is found for it. A pack
    // whose campaign the current economy lacks therefore also gives true. With no shop the answer
    // is false.
    return store::PurchasingManager::Instance && store::PurchasingManager::Instance->IsInAppIdExists(id) &&
           !FindListedProduct(id);
}

// Unlike the two lookups above, this needs the shop to exist already.
PurchaseDetails ReadPurchaseDetails(const std::string& id) {
    const store::PurchasingManager& shop = *store::PurchasingManager::Instance;
    return {shop.GetIsoCurrencyCode(id).Data(), shop.GetLocalizedPrice(id).Data(), shop.GetReceipt(id).Data()};
}

}  // namespace

// Meant to run once. A second call would merely assign the links again, but it would add another
// booster handler, and each purchase would then be counted twice.
void AnswerGameFacts() {
    GameFactsLinks& links = Links;
    links.levelScore = [] {
        const auto score = gameplay::ScoreManager::Instance;
        return score ? Score{score->totalScore, score->passedThreshold} : Score{};
    };
    // Wrapped in a function so the level type is read at the time of the question. Storing the
    // text itself would freeze the value held at start-up.
    links.openLevelType = [] { return std::string(EnumName(content::LevelSystemFinder::LevelTypeEnum)); };
    links.rewardMap = []() -> std::optional<RewardMapPlace> {
        if (!features::RewardMapManager::IsOnRewardMap()) return std::nullopt;
        const features::RewardMapModel& map = features::RewardMapManager::Instance()->RewardMapData();
        return RewardMapPlace{map.rewardIndex, map.progress};
    };
    // No crown manager gives an empty answer, which a report can tell apart from a crown number of
    // 0.
    links.crownNumber = [] {
        return features::CrownManager::Instance ? std::optional(features::CrownManager::CrownNumber()) : std::nullopt;
    };
    links.segmentID = content::SegmentationController::CurrentSegmentID;
    links.isAimOn = shooting::BoostVariables::AimBoost;
    links.isExtraSwitchOn = shooting::BoostVariables::ExtraSwitchBallsBoost;
    links.isRewardedBoostClaimed = [] { return popups::PreTutorial::RewardButton; };
    links.holdings = ReadHoldings;
    links.levelPlay = ReadLevelPlay;
    links.attempt = ReadAttempt;
    links.playAttempt = [] { return gameplay::GameplayDataManager::PlayAttempt; };
    links.listedProduct = FindListedProduct;
    links.soldByAFeature = IsSoldByAFeature;
    links.purchaseDetails = ReadPurchaseDetails;
    // Valid only while the manager exists, as is the next reader.
    links.welcomeBackReturnDay = [] { return economy::WelcomeBackGiftsManager::Instance->returnDay; };
    // The previous version comes first in the pair and the current one second. Both are texts or
    // numbers of the same role, so swapping them would go unnoticed by a reader that relies on
    // position.
    links.updatedVersions = [] {
        const economy::GameUpdateManager& update = *economy::GameUpdateManager::Instance;
        return std::pair(update.PreviousVersion, update.CurrentVersion);
    };
    // These three links hold addresses, not copies, so whoever uses them reaches the shop's own
    // members.
    links.purchaseStarted = &store::PurchasingManager::OnPurchaseStart;
    links.purchaseSucceeded = &store::PurchasingManager::OnPurchaseSuccess;
    links.purchaseFailed = &store::PurchasingManager::OnPurchaseFail;

    // The testers' log counts the boosters bought in a level.
    shooting::BoosterManager::OnBoosterBought.Subscribe(Forever(), [](economy::BoostType type, int, int count) {
        // Without a testers' log the purchase goes uncounted. The handler's middle argument isn't
        // used.
        if (services::LoggingManager::Instance) {
            services::LoggingManager::Instance->CountBoughtBooster(std::string(EnumName(type)), count);
        }
    });
}

}  // namespace glimmer::app
