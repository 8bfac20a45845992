#pragma once

#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"
#include "foundation/preferences/player_prefs_enums.h"
#include "platform/graphics/art.h"
#include "platform/text/localization.h"
#include "platform/widgets/widget.h"
#include "screens/reward_map/reward_manager.h"
#include "shooting/boosters/boost_type.h"

namespace glimmer::inline platform {
class Animator;
}

/// The older reward game's screens, which no flow opens any more. Each part runs when an object carrying it is made
/// or shown, or when its button is pressed.
namespace glimmer::ui::legacy {

/// Whether the reward index is one of the odd rounds that show the first or the second dress.
bool IsFirstDress(int rewardIndex);
bool IsSecondDress(int rewardIndex);

/// The older gift of a completed reward game, read from one of the economy's sets.
struct RewardGameGift {
    int unlimitedLife = 0, fireball = 0, colorBall = 0, fiveBalls = 0, aim = 0, extraSwitch = 0, coin = 0;
    int unlimitedAimMinutes = 0, unlimitedExtraSwitchMinutes = 0;

    /// A kind that occurs twice keeps its last amount.
    static RewardGameGift Of(const economy::GiftClassList& set);
};

/// The older menu buttons, with the gift claim that the reward game's last screen had.
class LegacyRewardManager final : public RewardManager {
public:
    bool buttonPress = false;
    int maxLevelCount = 0;
    /// The ball last shown in the launcher; the plain "Ball" opens no booster shop.
    std::string lastBallColor;
    /// Played for each star that the older count adds.
    Ref<Animator> star;

    /// Once for each component, however often its button is pressed.
    void getRewardGameGifts();
    /// Five more moves from the older pre-game-over offer.
    void Text5Anim();
    /// Play goes on; the older pre-game-over offer closes.
    void LifeStarAnim();
    void ShowGameOver();
    /// From the older level start: marks the first play and starts the level.
    void Play();
    void BuyGems();
    void MenuSettings();
    /// In a level it asks first; in the menu it ends the game; elsewhere it goes to the world map.
    void Quit();
    void CloseMenuBoostShopSingle() { Object().SetActive(false); }
    /// What closing means depends on the object it sits on; then the level, or the map, comes back.
    void CloseMenu();
    /// Out of lives and tired of waiting: the coin shop instead of the remove-ads offer.
    void TiredOpen();
    /// The older settings switch: shows or hides the given panel and pauses the level meanwhile.
    void ShowSettings(SceneObject& settings);
    void ZendeskLink();
    /// The older switches flip by the off mark in the reward map's settings.
    void SoundOff();
    void MusicOff();
    void Info();
    /// The oldest way into a level: straight to the scene, with no curtain.
    void GotoGame();
    /// Spends a five-balls booster, or offers one for sale when there is none.
    void FiveBallsBoost();
    void OpenBoostShop(shooting::BoostType type);
    /// The older win screen's stars and coins: each star under "Image" in turn, then the coins for the new ones.
    Routine MenuComplete();
    /// The older win screen's score, counted up to the level's total.
    Routine MenuCompleteScoring();

    void OnCreate() override;
    void Update() override;

private:
    void FillSettings();
    void FlipSwitch(PlayerPrefsEnums pref, bool music);
};

/// Shows the first or the second picture by the round.
class RewardButtons final : public Component {
public:
    Ref<Button> button;
    std::vector<Ref<SceneObject>> objects;

    void OnEnable() override;
};

class RewardPopupGift final : public Component {
public:
    Ref<Button> button;
    std::vector<Ref<SceneObject>> objects;

    void OnEnable() override;
};

/// "Game 7".
class rewardname final : public Component {
public:
    Ref<Label> text;

    void OnStart() override;
};

/// The older count of stars for the social network's app events.
class RewardEvent final : public Component {
public:
    void OnEnable() override;
};

/// The seven gift pictures of the older gift screen: five balls, unlimited life, colour ball, aim, extra switch,
/// fire ball and coin.
class RewardGifts final : public Component {
public:
    Ref<SceneObject> rewardgift1;
    std::vector<Ref<SceneObject>> gifts;
    Ref<SceneObject> aimTimeLimitIcon, extraSwitchTimeLimitIcon;
    int randomGiftNumber = 0;
    RewardGameGift counts;

    void OpenChestGift(int openreward1, int openreward2);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int index, const std::string& text);
};

/// Star preferences set as the older screens' objects are made.
class StarScore final : public Component {
public:
    explicit StarScore(int stars) : stars(stars) {}
    void OnCreate() override;

private:
    int stars;
};

/// Raises the end stars, never lowers them.
class StarScoreEnd final : public Component {
public:
    explicit StarScoreEnd(int stars) : stars(stars) {}
    void OnCreate() override;

private:
    int stars;
};

/// The older win screen's applause.
class menucomplete final : public Component {
public:
    void OnEnable() override;
};

/// The Facebook gift's badge, gone once the gift is received.
class StarCloseFacebook final : public Component {
public:
    Ref<Label> coinText;

    void OnCreate() override;
};

/// The older level start: resets the boosters, shows the level's goal and unlocks the boosters by the player's
/// progress, with their tutorial the first time.
class StarScore0 final : public Component {
public:
    /// Index 1 is the aim booster, 2 the extra switch.
    std::vector<Ref<SceneObject>> boosts, locksBoosts;
    int modeNumber = 0;
    /// By mode.
    std::vector<Art> icons;
    Ref<Label> description;
    Ref<Image> icon;

    StarScore0();

    /// The goal phrase of an older mode, or null for one it doesn't know.
    static const Phrase* GoalOf(int mode);

    void OnCreate() override;
    void OnEnable() override;

private:
    void LoadLevel();
    void Unlock(std::size_t booster);
    void StartTutorial(int step);
};

}  // namespace glimmer::ui::legacy
