#pragma once

namespace glimmer::inline foundation {

/// The managed preferences. A member's name is its stored key, misspellings included, and its value is its row in
/// assets/data/PlayerPrefsEditJson.json: never rename or reorder, and add to the end of both.
enum class PlayerPrefsEnums {
    lastOpenedLevel,
    automatedTest,
    rewardNot,
    Sound,
    Gems,
    ExtraSwitchBallsBoost,
    CampaignSessionCheck,
    FirstPlay,  // no longer used
    crownNumber,
    OneSessionOpen,  // no longer used
    ColorballTutorial,
    BoostTutorial,
    OpenLevel,
    remainingCampaignDateTime,
    ChangeBall,
    LevelStarsEnd,
    AimBoost,
    LastPassedLevel,
    Level_2_FirstTry,  // no longer used
    adShowFunc,        // no longer used
    ColorBallBoost,
    LevelStars,
    lastPosMapCam,
    GameLanguage,
    remainingCampaignTime,
    MainMenuToMap,
    LevelStartEventStartCount,
    PlayerStatusActive,
    SessionCrown,  // no longer used
    campaignGroup,
    CampaignWindowOpen,
    FireBallBoost,
    gdpr,
    openMenuPlay,
    MenuPlayOpen,
    buyer,
    Lifes,
    FiveBallsBoost,
    LevelStartEventFailCount,
    UnlimitedTimeEndDate,
    RewadLevels,  // no longer used
    ExitDateTime,
    FirstTimeLaunch,
    PlayOnScreen,  // no longer used
    remove_ads,
    returnToMapLevel,
    Music,
    currentCampaingType,
    RG_number,
    CrownTimeEndDate,  // no longer used
    ConsecutiveLevelPlay,
    RewardGameEndDate,
    lastOpenedLevel_rewarded,  // no longer used
    OpenLevel_reward,          // no longer used
    gameVersionUpdated,
    dailyInterstitialCheck,  // no longer used
    ExitDateTimeV2,          // no longer used
    PiggyLevel,
    PiggyProgress,
    IsPiggyTutorialShown,
    PiggyExpireTimeStamp,
    battlePassLastOpenStage,
    battlePassTutorial,  // no longer used
    battlePassKeyAmount,
    KeyIsIncremented,         // no longer used
    ClaimedBatllePassStages,  // no longer used
    BattlePassTimer,          // no longer used
    BattlePassExpireTimeStamp,
    IsBattlePassTutorialShown,
    CurrentEndlessPackageId,
    EndlessTutorial,  // no longer used
    LastDayOpenedEndlessTreasure,
    DisplayedEndlessTreasurePopupOnce,
    DisplayedEndlessTreasurePopupAt,
    MapRewardButton,
    BattlePassLockAnimPlayed,  // no longer used
    BattlePassBought,
    BattlePassIsAvailableOnRemote,  // no longer used
    LifeRefillMinutes,
    PiggyOpeningLevel,
    EndlessOpeningLevel,
    BattlePassOpeningLevel,
    ChestFirstFiveLevels,
    DailyEventOpeningLevel,
    DailyRewardOpeningLevel,
    CrownOpeningLevel,
    AimBoostSavedTime,
    ExtraSwitchBallsBoostSavedTime,
    ClaimedBattlePassStages,
    FireballTutorial,
    RewardMapIndex,
    RewardMapExpireTime,
    IsRewardMapTutorialShown,
    RewardMapProgress,
    SegmentLevel,
    SegmentID,
    SideBoosterTutorial_Red,
    SideBoosterTutorial_Blue,
    SideBoosterTutorial_Yellow,
    SideBoosterTutorial_Green,
    OldSchoolPlayer,
    BigUpdatePopupShown,
    OldSchoolPlayerMenuPlayTutorial,
    sessionCount,
    lastOpenedLevelRevisionNumber,
    openLevelRevisionNumber,
    NewDailyEventProgress,
    NewDailyEventHasPlayerViewed,
    NewDailyEventStep,
    NewDailyEventType,
    crownFirstTimeSet,
    InterstitialAdCount,
    isRemoveAdsShown,
    TotalPlayOnLotteryCount,
    RewardedCampaignRewardCount,
    RewardedHasPlayerFinishedCurrentCampaign,
    FirstTryWin,
    IsAnyIAPlayOnBannerBought,
    PlayOnBannerNumberOfViewsCount,
};

enum class PlayerPrefsEntryType { Int, Float, String };

}  // namespace glimmer::inline foundation
