#pragma once

#include <optional>

namespace glimmer::inline foundation {

/// The most used preferences by name, with their defaults and flag encodings.
class StaticPlayerPref {
public:
    /// What the older flags, such as `remove_ads` and `gdpr`, store for true.
    static constexpr int OldTrue = 5;

    /// The level chosen for the current play; never stored.
    static inline int SelectedLevel = 0;

    /// The map's levels. A stored or downloaded level is held to them: none beyond exists, and looping up to one would
    /// never end.
    static constexpr int MapLevels = 10'000;

    /// The highest completed level, 0 to `MapLevels`. Cached: call `ClearCache` after writing its member any other way.
    static int LastOpenedLevel();
    static void SetLastOpenedLevel(int level);
    static void ClearCache() { cachedLastOpenedLevel.reset(); }

    /// The level to play next.
    static int OpenLevel();
    static void SetOpenLevel(int level);

    /// Both are -2 until set.
    static int OpenLevelRevisionNumber();
    static void SetOpenLevelRevisionNumber(int revision);
    static int LastOpenLevelRevisionNumber();
    static void SetLastOpenLevelRevisionNumber(int revision);

    static int LevelStartEventStartCount();
    static int LevelStartEventFailCount();
    static void SetLevelStartEventFailCount(int count);

    /// 1 for a new level won at the first try, 0 after a fail, -1 for a win of a completed level.
    static int FirstTryWin();
    static void SetFirstTryWin(int value);

    static bool RemoveAdsActive();
    static void SetRemoveAdsActive(bool value);
    static bool IsRemoveAdsShown();
    static void SetIsRemoveAdsShown(bool value);
    static int InterstitialAdCount();
    static void SetInterstitialAdCount(int count);

    /// Once true, it stays true.
    static bool HasChangedNameOnce();
    static void SetHasChangedNameOnce(bool value);

    static bool IsRewardMapTutorialShown();
    static void SetIsRewardMapTutorialShown(bool value);
    static bool RewardedHasPlayerFinishedCurrentCampaign();
    static void SetRewardedHasPlayerFinishedCurrentCampaign(bool value);

    static bool IsAnyIAPlayOnBannerBought();
    static void SetIsAnyIAPlayOnBannerBought(bool value);
    static int PlayOnBannerNumberOfViewsCount();
    static void SetPlayOnBannerNumberOfViewsCount(int count);

private:
    static inline std::optional<int> cachedLastOpenedLevel;
};

}  // namespace glimmer::inline foundation
