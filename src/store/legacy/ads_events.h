#pragma once

#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace glimmer::store {

enum class RewardedAdsType { GetLifes, GetGems, GetGoOn };
/// Two interstitial networks and a video one, as the older holder knew them.
enum class AdType { InterstitialFirst, InterstitialSecond, Video };
enum class GameState {
    Playing,
    Highscore,
    GameOver,
    Pause,
    Win,
    WaitForPopup,
    WaitAfterClose,
    WaitAfterClose2,
    BlockedGame,
    GameTutorial,
    Tutorial,
    PreTutorial,
    WaitForTarget2,
    PlayingTutorial,
    Crown,
};

struct AdEvents {
    GameState gameEvent{};
    AdType adType{};
    int everyLevel = 0;
};

/// An older holder of the ads that nothing of the game calls; a scene may still carry it. It pays a watched
/// rewarded ad only on the older map.
class AdsEvents final : public Component {
public:
    /// The last one made.
    static inline Ref<AdsEvents> THIS;

    std::string admobUIDAndroid, admobUIDIOS;
    std::string rewardedVideoZone, nonRewardedVideoZone;
    RewardedAdsType currentReward = RewardedAdsType::GetLifes;
    /// The reward icon's faces: coins first, then a life.
    std::vector<Art> rewardSprites{Art("icons/coin"), Art("icons/heart")};

    /// Only in the scene "map", where it shows the reward's icon.
    void CheckRewardedAds();
    static bool IsRewardedReady() { return false; }
    void CheckAdsEvents(GameState /*state*/) {}

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace glimmer::store
