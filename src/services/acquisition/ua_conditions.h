/*
 * Describes the rules that decide whether a player is worth a marketing event, and the player data
 * that they are measured against. Each rule holds thresholds that can be read from JSON and
 * answers yes or no for a given player. Most share a base that adds a latest day to the threshold,
 * so a late achiever doesn't count. The rules are gathered in one set of optionals, and the rule
 * that is met supplies the parameters of the event.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/text/json.h"

namespace glimmer::services {

/// How many different rewarded placements the player has completed: up to one, two, or more.
enum class RewardedCombinations { Single, Double, Multiple };

/// What the conditions are measured against.
struct UAEventDataProvider {
    TimeSpan CohortDays;
    int SessionCount = 0;
    /// Whole minutes.
    float GameplayDuration = 0;
    // Value initialisation gives the first enumerator, Single.
    RewardedCombinations CombinationOfRewardeds{};
    int CompletedRewardedVideo = 0;
    int LastOpenedLevel = 0;
    float TotalRevenue = 0;
    bool IsPurchaser = false;
};

/// The player as they are now.
struct UAEventDefaultDataProvider : UAEventDataProvider {
    UAEventDefaultDataProvider();
};

class IUACondition {
public:
    virtual ~IUACondition() = default;
    virtual bool IsUAConditionMet(const UAEventDataProvider& player) const = 0;
    // The name ends up in the analytics data, for example as "From ARPU", so changing what Name
    // returns changes the reported value.
    AnalyticsParameters Parameters() const { return {{"IsCustomEvent", "True"}, {"ConditionName", "From " + Name()}}; }

private:
    virtual std::string Name() const = 0;
};

/// A threshold that must be reached by a given day after the first session.
struct CohortCondition : IUACondition {
    int CohortDay = 0;

    bool IsUAConditionMet(const UAEventDataProvider& player) const final {
        // The day is inclusive and acts as a deadline: with CohortDay 3, a player on day 3 can
        // still pass, while on day 4 even a reached threshold fails. The default of 0 leaves just
        // the first day.
        return IsReached(player) && CohortDay >= player.CohortDays.Days();
    }
    virtual bool IsReached(const UAEventDataProvider& player) const = 0;
};

// Both flags must be true, so a condition with isPurchaser false is met by nobody, buyer or not.
struct PurchaserCondition : IUACondition {
    bool isPurchaser = false;
    GLIMMER_JSON_FIELDS(isPurchaser)
    bool IsUAConditionMet(const UAEventDataProvider& p) const override { return p.IsPurchaser && isPurchaser; }
    std::string Name() const override { return "Purchaser"; }
};

struct ARPUCondition : CohortCondition {
    // The bound is inclusive, so at the default of 0 a total revenue of 0 already reaches it.
    double ARPU = 0;
    GLIMMER_JSON_FIELDS(ARPU, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override { return p.TotalRevenue >= ARPU; }
    std::string Name() const override { return "ARPU"; }
};

struct LevelCondition : CohortCondition {
    int LevelAchievement = 0;
    GLIMMER_JSON_FIELDS(LevelAchievement, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override { return p.LastOpenedLevel >= LevelAchievement; }
    std::string Name() const override { return "LevelAchievement"; }
};

struct SessionCondition : CohortCondition {
    int SessionCount = 0;
    GLIMMER_JSON_FIELDS(SessionCount, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override { return p.SessionCount >= SessionCount; }
    std::string Name() const override { return "SessionCount"; }
};

struct RewardedShowCondition : CohortCondition {
    int RewardedShow = 0;
    GLIMMER_JSON_FIELDS(RewardedShow, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override { return p.CompletedRewardedVideo >= RewardedShow; }
    std::string Name() const override { return "RewardedShow"; }
};

struct RewardedCombinationCondition : CohortCondition {
    // Compared by enumerator order, so Double is reached by Double and Multiple. Reordering the
    // enum would change which players pass.
    RewardedCombinations CombinationOfRewardeds{};
    GLIMMER_JSON_FIELDS(CombinationOfRewardeds, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override {
        return p.CombinationOfRewardeds >= CombinationOfRewardeds;
    }
    std::string Name() const override { return "CombinationOfRewardeds"; }
};

// Has no deadline, unlike the cohort conditions: the day is a minimum. Retention 7 fails on day 6,
// and holds on day 7 and on later days.
struct RetentionCondition : IUACondition {
    int Retention = 0;
    GLIMMER_JSON_FIELDS(Retention)
    bool IsUAConditionMet(const UAEventDataProvider& p) const override { return p.CohortDays.Days() >= Retention; }
    std::string Name() const override { return "Retention"; }
};

struct GameplayDurationCondition : CohortCondition {
    // In minutes, since it is compared with the whole minutes of the player data: 30 is reached at
    // 1800 seconds, not at 1799.
    int Duration = 0;
    GLIMMER_JSON_FIELDS(Duration, CohortDay)
    bool IsReached(const UAEventDataProvider& p) const override {
        return p.GameplayDuration >= static_cast<float>(Duration);
    }
    std::string Name() const override { return "Duration"; }
};

// An absent condition is skipped, and a set with none present is never met. The members bear the
// names of their types, so the types are written with services:: to keep the two apart.
struct UAEventCondition {
    std::optional<services::PurchaserCondition> PurchaserCondition;
    std::optional<services::ARPUCondition> ARPUCondition;
    std::optional<services::LevelCondition> LevelCondition;
    std::optional<services::SessionCondition> SessionCondition;
    std::optional<services::RewardedShowCondition> RewardedShowCondition;
    std::optional<services::RewardedCombinationCondition> RewardedCombinationCondition;
    std::optional<services::RetentionCondition> RetentionCondition;
    std::optional<services::GameplayDurationCondition> GameplayDurationCondition;
    GLIMMER_JSON_FIELDS(PurchaserCondition, ARPUCondition, LevelCondition, SessionCondition, RewardedShowCondition,
                        RewardedCombinationCondition, RetentionCondition, GameplayDurationCondition)

    /// The first, in the order above, that is present and met; null if none is.
    const IUACondition* FirstMet(const UAEventDataProvider& player) const;
};

}  // namespace glimmer::services
