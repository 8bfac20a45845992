#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/event.h"
#include "platform/text/date_time.h"

/// What reports and logs read of the game above them. The game answers in `Links`, which `src/app` fills in from the
/// parts that own each fact; until then each answers as a game without that part would.
namespace glimmer::services::facts {

struct RewardMapPlace {
    int rewardIndex = 0, progress = 0;
};

struct Score {
    int points = 0, stars = 0;
};

/// The wallet and the lives, read at one moment.
struct Holdings {
    int coins = 0, fireballs = 0, colorBalls = 0, aims = 0, extraSwitches = 0, singleLives = 0;
    /// By the wallet's clock.
    DateTime now, unlimitedLifeEnd, unlimitedAimEnd, unlimitedExtraSwitchEnd;
    bool unlimitedLifeActive = false;
    /// Zero unless unlimited lives are on.
    TimeSpan unlimitedLifeLeft;
};

/// The level that is played, for the testers' log.
struct LevelPlay {
    /// The mode and revision count only once the level is loaded.
    bool loaded = false;
    std::string gameMode;
    int revision = 0;
    /// Nothing while there is no mission.
    std::optional<int> targetCount;
    bool playing = false;
};

/// The counters of the attempt that ends, for its design report.
struct Attempt {
    float playSeconds = 0;
    int totalMoves = 0, calculatedMoves = 0, moveRevision = 0, moveSegment = 0, previousCrown = 0, revision = 0;
    std::string gameMode;
    /// Nothing while there is no mission.
    std::optional<int> targetAmount, collectedAmount;
};

/// A product of the economy's list, with what a purchase of it reports.
struct ListedProduct {
    std::string productId;
    int star = 0, unlimitedLife = 0, fireBall = 0, colorBall = 0, buyerCondition = 0;
    std::string firebaseEventId;
    double revenueAmount = 0;
};

/// What the store tells of a purchase besides its id.
struct PurchaseDetails {
    std::string currencyCode;
    double localizedPrice = 0;
    std::string receipt;
};

struct GameFactsLinks {
    std::function<Score()> levelScore = [] { return Score{}; };
    std::function<std::string()> openLevelType = [] { return std::string("Normal"); };
    std::function<std::optional<RewardMapPlace>()> rewardMap = [] { return std::nullopt; };
    std::function<std::optional<int>()> crownNumber = [] { return std::nullopt; };
    std::function<int()> segmentID = [] { return 0; };
    /// The pre-level boosters that are switched on.
    std::function<bool()> isAimOn = [] { return false; }, isExtraSwitchOn = [] { return false; };
    std::function<bool()> isRewardedBoostClaimed = [] { return false; };
    std::function<Holdings()> holdings = [] { return Holdings{}; };
    std::function<LevelPlay()> levelPlay = [] { return LevelPlay{}; };
    std::function<Attempt()> attempt = [] { return Attempt{}; };
    std::function<int()> playAttempt = [] { return 0; };
    std::function<std::optional<ListedProduct>(const std::string& productId)> listedProduct = [](const std::string&) {
        return std::nullopt;
    };
    /// A product of the store's own that is not listed: its seller reports the sale.
    std::function<bool(const std::string& productId)> soldByAFeature = [](const std::string&) { return false; };
    std::function<PurchaseDetails(const std::string& productId)> purchaseDetails = [](const std::string&) {
        return PurchaseDetails{};
    };
    /// The days that the player was away, and the versions before and after an update.
    std::function<int()> welcomeBackReturnDay = [] { return 0; };
    std::function<std::pair<std::string, std::string>()> updatedVersions = [] {
        return std::pair<std::string, std::string>{};
    };
    /// The store's moments of a purchase. Empty where there is no store.
    Event<>* purchaseStarted = nullptr;
    Event<const std::string&>*purchaseSucceeded = nullptr, *purchaseFailed = nullptr;
};

inline GameFactsLinks Links;

inline Score LevelScore() {
    return Links.levelScore();
}
inline std::string OpenLevelType() {
    return Links.openLevelType();
}
/// Nothing unless the player is on the reward map.
inline std::optional<RewardMapPlace> RewardMap() {
    return Links.rewardMap();
}
inline std::optional<int> CrownNumber() {
    return Links.crownNumber();
}
inline int SegmentID() {
    return Links.segmentID();
}
inline bool IsAimOn() {
    return Links.isAimOn();
}
inline bool IsExtraSwitchOn() {
    return Links.isExtraSwitchOn();
}
inline bool IsRewardedBoostClaimed() {
    return Links.isRewardedBoostClaimed();
}

}  // namespace glimmer::services::facts
