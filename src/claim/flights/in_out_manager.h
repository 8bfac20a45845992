#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::claim {

/// The older flights, which move icons that stand in the scene. None reports its end, and any object may be missing.
class InOutManager final : public Component {
public:
    /// The one enabled last.
    static inline Ref<InOutManager> instance;
    /// A reward or chest flight has ended on the reward map, whose gift panel then leads back to the map.
    static inline Event<> OnRewardMapGiftLanded;

    /// The window queue waits for it.
    bool hasDailyInOutAnimFinished = true;

    Ref<SceneObject> maskAnim, starBar, lifeBar, inLevelStarBar;
    /// Each has its label in the child "Count" (lives: "Count (1)"). A chest skips a kind that has none, credit and
    /// all.
    Ref<SceneObject> starAnim, lifeAnim, fireballAnim, colorballAnim, fiveMovesAnim, aimAnim, extraSwitchAnim;
    /// The icons of the older chest popup.
    Ref<SceneObject> chestStar, chestLife, chestFireball, chestColorball, chestFiveMoves, chestAim, chestExtraSwitch;
    Ref<SceneObject> plusFive, plusThree, fireballGame, colorballGame;
    /// Where the hearts of `LiveShop` start.
    Ref<SceneObject> unlimitedlife, twolife, fivelife;
    /// Has the slots "FireBallBoost", "ColorBallBoost" and "5BallsBoost", and an animator with the trigger "CloseBar".
    Ref<SceneObject> bottomBoosterBar;
    /// The root of the paths "Gems/Image/star" and "GemsShop/Gems".
    Ref<SceneObject> canvas;

    /// Shows `str` coins, and credits one coin a second later. The other counts are not used.
    void startAnimationReward(int str, int lfe = 0, int fball = 0, int cball = 0, int fiveball = 0, int aim = 0,
                              int extraswitch = 0, bool minutes = false, int unlimitedAim = 0, int unlimitedExtra = 0);
    void giveRewardedStar();
    /// Credits each kind as it lands. `lfe` is hours of unlimited lives.
    void startAnimationChest(int str, int lfe, int fball, int cball, int fiveBalls, int aim, int extraSwitch,
                             bool openMenuPlay = false);
    /// Shows "+5", "+3", "Fireball" or "Colorball" for a second. Start it on `instance`.
    Routine boosterBuy(std::string boostType);
    /// Celebrates `str` bought coins, and closes the coin shop.
    void shopshow(int str, int lfe = 0, const std::string& n = {});
    bool HasDailyInOutAnimFinished() const { return hasDailyInOutAnimFinished; }

    void startAnimationLife(int count);
    /// For 2 or 5 lives, or 99 for unlimited ones.
    Routine LiveShop(int lifeCount);
    Routine gameWin(Ref<SceneObject> star);
    Routine FBLife(Ref<SceneObject> recieve);

    void OnEnable() override { ClaimSlot(instance, Duplicate::TakesOver); }

private:
    struct ChestCounts;

    Routine RewardFlight(int coins);
    Routine ChestFlight(ChestCounts counts);
    Routine ChestCoins(int count);
    Routine ChestLives(int hours);
    Routine Celebrate(int coins);
    Routine ShowCoinGain(int coins);
    SceneObject* CoinCounter() const;
};

/// Plays the celebration from a test control.
class inouttest final : public Component {
public:
    void test1() { InOutManager::instance->shopshow(1, 99, "Medium"); }
};

}  // namespace glimmer::claim
