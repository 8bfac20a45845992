#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gameplay/balls/ball_color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/text/date_time.h"
#include "shooting/boosters/boost_type.h"

namespace glimmer::shooting {

struct UnlimitedBooster {
    /// Its end, in UTC.
    DateTime Date;
    bool Existed = false;
    BoostType Type = BoostType::AimBoost;
};

/// Buys boosters and puts them to use. The stock itself is in the wallet, and a booster ball leaves it only when
/// thrown.
class BoosterManager final : public Component {
public:
    static inline Ref<BoosterManager> Instance;
    /// The type, the price and the count.
    static inline Event<BoostType, int, int> OnBoosterBought;
    /// Shows a booster bought in a level arriving; the claim flow, which flies it, fills it in.
    static inline std::function<void(BoostType boostType, int count)> showPurchase = [](BoostType, int) {};

    /// A colour ball, fire ball or dynamite is loaded.
    bool boostActivated = false;
    /// The loaded booster was a gift: it can't be cancelled, and throwing it costs nothing.
    bool isPlayOnBoosterActive = false;

    void OnCreate() override;
    void OnStart() override;

    // The stock. The dynamite has none, and throws `std::out_of_range`.

    static int GetBoosterAmount(BoostType boostType);
    static void SetBoosterAmount(BoostType boostType, int count);
    static void AddBoosterAmount(BoostType boostType, int count);
    /// Takes the bar's three counts from their preferences. The buttons follow the wallet by themselves.
    static void ReloadBoosts();
    void DecreaseColorBallBoost(int amount) { Decrease(BoostType::ColorBallBoost, "Colorball", amount); }
    void DecreaseFireBallBoost(int amount) { Decrease(BoostType::FireBallBoost, "Fireball", amount); }

    /// Any type but the extra switch reads as the aim booster.
    static UnlimitedBooster IsUnlimetedBoosterExisted(BoostType type);
    /// Negative once it has run out.
    static int GetUnlimitedBoostersMinutes(BoostType type);
    static void SaveUnlimitedBoosterTimer(int minutes, economy::GiftType giftType);
    static std::string GetFormattedTimeForReward(int minutes, bool isInapp);

    // Buying

    /// False, with nothing changed, if the wallet refuses.
    bool BuyBooster(BoostType boostType, int price, int count);
    /// What every shop calls. Short of coins it opens the coin shop; in a level it loads what was bought.
    bool BuyBoosterSendAnalyticEvents(BoostType boostType, int price, int count);
    static void BuyGems();

    // In a level

    /// The bar's buttons. A second press of the first two takes the ball back.
    void ColorBallBoost() { OnClickPlayOnBoost(BoostType::ColorBallBoost); }
    void FireBallBoost() { OnClickPlayOnBoost(BoostType::FireBallBoost); }
    void FiveBallsBoost();
    /// That one is free.
    static bool IsFirstFiveBallsUse();

    /// Makes room in the main slot, loads the booster's ball and forbids swapping.
    void LoadIntoLauncher(BoostType boostType);
    /// Applies the booster, over whatever is in the main slot.
    void SpendBoost(BoostType boostType);
    /// For continue offers: a free booster replaces the main ball as soon as that is at rest.
    RoutineHandle LockCatapultAndGiveBooster(BoostType boostType);
    /// For the launcher: settles the stock and the bar.
    void OnBallLeftLauncher(gameplay::BallColor color);

private:
    void Decrease(BoostType type, const char* logName, int amount);

    void OnClickPlayOnBoost(BoostType boostType);
    /// Whether a tutorial keeps the press from doing anything.
    static bool PrepareTutorial(int tutorialLevel);
    void TrySpendBoost(BoostType boostType);
    void CancelBoost();
    static void OpenBoostShop(BoostType boostType);
    void StoreBallColor();
    void RestoreBallColor();
    static void SetBoost(BoostType boostType);
    Routine GiveWhenAtRest(BoostType boostType);
    void ForgetLevel();

    /// The ball that made room for the booster.
    std::optional<gameplay::BallColor> backupBall;
};

}  // namespace glimmer::shooting
