/*
 * Plays the reward, chest and shop animations as routines that move scene objects, wait, and then
 * carry on with the next step. The public `start...` methods launch a routine and return at once,
 * while the routines themselves can be awaited. `CurveMove` does the moving for all of them, and
 * `Show`, `WriteCount` and `Send` accept missing objects, so a scene that lacks a part skips that
 * bit of the show. In the chest flow each gift is credited after its own animation, and the next
 * gift waits for it. Objects are held as `Ref` and tested again after waits, because a scene or
 * popup can destroy them meanwhile.
 */
#include "claim/flights/in_out_manager.h"

#include "claim/flights/older_flights_stage.h"
#include "content/levels/level_system_finder.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/animation/animator.h"
#include "platform/animation/curve.h"
#include "platform/graphics/text_renderer.h"
#include "platform/runtime/time.h"
#include "platform/text/localization.h"
#include "shooting/launcher/level_companions.h"
#include "shooting/launcher/rooster.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::claim {

// `startAnimationChest` fills this by position, so the order of the fields must match the order of
// its arguments.
struct InOutManager::ChestCounts {
    int coins, lifeHours, fireballs, colorBalls, fiveBalls, aims, extraSwitches;
};

namespace {

using economy::GiftManager;
using economy::GiftType;
using ui::PopupManager;
using ui::PopupReferenceHolderGame;
using ui::PopupReferenceHolderMap;
using ui::SceneController;

constexpr float HoldSeconds = 1, BarSeconds = 0.5f, ShortPause = 0.1f;
// The turn is applied once per frame, so its speed follows the frame rate: at 60 frames a second
// it makes 300 degrees a second.
constexpr float SummonGap = 0.15f, HeartGap = 0.2f, TurnPerFrame = -5;
// `UnlimitedHearts` is no amount to fly: it is the life count by which `LiveShop` recognises the
// unlimited offer, which sends one heart.
constexpr int SummonCount = 5, UnlimitedHearts = 99;
constexpr Color GainColor{1, 1, 0};

struct Glide {
    // The object reaches its goal after `arrival` seconds, and the routine ends after `length`. A
    // longer `length` makes it rest there: 0.5 and 0.6 give a rest of 0.1 s. A shorter one would
    // stop it on the way.
    float arrival = 0.5f, length = 0.51f;
    /// Before each placing, with the seconds that have passed.
    std::function<void(SceneObject&, float)> eachFrame;
};

// Takes its arguments by value, because a routine outlives the call that made it and references to
// temporaries would dangle. The goal is a fixed point, so a target that moves later isn't
// followed.
Routine CurveMove(Ref<SceneObject> object, Vec2 to, Glide glide = {}) {
    if (!object) co_return;
    const Vec2 from = object->Position();
    const Curve share{{0, 0}, {glide.arrival, 1}};
    const double start = Time::Scaled();
    for (float elapsed = 0; object && elapsed < glide.length;) {
        // Measured before the placing, so the last pass already has `elapsed` at or beyond
        // `length`. With the default glide that is past the arrival at 0.5 s, and the object isn't
        // left just short of its goal.
        elapsed = static_cast<float>(Time::Scaled() - start);
        if (glide.eachFrame) glide.eachFrame(*object, elapsed);
        object->SetPosition(Lerp(from, to, share.Evaluate(elapsed)));
        co_await WaitFor::EndOfFrame();
    }
}

Routine MoveAndVanish(Ref<SceneObject> icon, Vec2 to, Glide glide) {
    co_await CurveMove(icon, to, std::move(glide));
    // The icon may have gone during the flight, along with its parent or scene.
    if (icon) icon->Destroy();
}

/// A new icon that flies between two objects. Nothing flies if either is missing.
Routine Send(std::string icon, Ref<SceneObject> from, Ref<SceneObject> to, Glide glide) {
    if (!from || !to) co_return;
    SceneObject& object = SceneObject::Instantiate(FlyingIconTemplate(icon), from->Position());
    co_await MoveAndVanish(object, to->Position(), std::move(glide));
}

void Turn(SceneObject& object, float) {
    object.SetLocalRotation(object.LocalRotation() + TurnPerFrame);
}

// Takes off 0.05 per frame until the scale is down to about a half, so a full-sized object needs
// about ten frames.
void Shrink(SceneObject& object, float) {
    if (object.LocalScale().x > 0.5f) object.SetLocalScale(object.LocalScale() - 0.05f);
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void WriteCount(const SceneObject& label, std::string_view child, const std::string& text) {
    if (const SceneObject* count = label.Find(child)) count->Require<TextRenderer>().SetText(text);
}

std::string Plus(int count) {
    return fmt::format("+{}", count);
}

/// Null while the coin shop isn't open. A shop without that part gives `fallback`.
SceneObject* InCoinShop(std::string_view path, SceneObject* fallback) {
    // The two outcomes differ on purpose: null tells the caller that there is no shop to animate
    // in, while `fallback` gives it another place to use when the shop is open but built
    // differently.
    const ui::Popup* shop = PopupReferenceHolderGame::GemsShopOnlyCoinBar();
    if (!shop || !shop->ObjectInScene) return nullptr;
    SceneObject* found = shop->ObjectInScene->Children().back()->Find(path);
    return found ? found : fallback;
}

void CloseBar(const Ref<SceneObject>& bar) {
    // An inactive bar is left alone. The trigger only starts the closing, so a caller that also
    // hides the bar has to wait first.
    Animator* animator = bar && bar->IsActive() ? bar->Get<Animator>() : nullptr;
    if (animator) animator->SetTrigger("CloseBar");
}

void LeaveRewardMap() {
    if (SceneController::IsCurrentSceneMapReward()) InOutManager::OnRewardMapGiftLanded.Raise();
}

void OpenNextLevel() {
    // Only the newest level unlocks another. With 12 as both the open and the last opened level,
    // 13 opens and its data is loaded; with 7 open and 12 the last, nothing changes. The number is
    // set before the load.
    if (StaticPlayerPref::OpenLevel() != StaticPlayerPref::LastOpenedLevel()) return;
    StaticPlayerPref::SetOpenLevel(StaticPlayerPref::LastOpenedLevel() + 1);
    content::LevelSystemFinder::LoadDataFromLocal();
}

Routine OfferLevel() {
    PopupManager& popups = *PopupManager::Instance;
    for (const ui::Popup* gift : {PopupReferenceHolderMap::WelcomeBack(), PopupReferenceHolderMap::UpdateGift()}) {
        // The active popup is asked for again on each pass, since closing the first gift may bring
        // up the second.
        if (gift && popups.ActivePopup() == gift) co_await popups.ClosePopup(gift);
    }
    // Leaves the menu as it is if it is already in front.
    if (popups.ActivePopup() != PopupReferenceHolderMap::MenuPlay())
        popups.OpenPopup(PopupReferenceHolderMap::MenuPlay());
}

struct ChestBooster {
    GiftType type;
    int count;
    Ref<SceneObject> label, icon;
    /// Its place in the bar. Without one the icon is only shown for a moment.
    const char* slot = nullptr;
    // The label moves into the bar together with the icon.
    bool labelJoinsBar = false;
};

// Shows one kind of booster and then credits it. With a slot the icon flies into the bar; without
// one it stays in view for `HoldSeconds`. A kind with a count of 0 ends at once and costs the
// chest no time.
Routine PayBooster(ChestBooster booster, Ref<SceneObject> bar) {
    if (booster.count < 1 || !booster.label) co_return;
    WriteCount(*booster.label, "Count", Plus(booster.count));
    Show(booster.icon, true);
    // Read before the label can move into the bar, or the icon would later be sent back to the bar
    // instead of its own group.
    const Ref<SceneObject> home = booster.label->Parent();
    // Stays null if the bar is missing, the booster names no slot, or the bar has no child of that
    // name. All three take the path without a flight.
    const Ref<SceneObject> slot = bar && booster.slot ? bar->Find(booster.slot) : nullptr;

    if (slot) {
        bar->SetActive(true);
        // Gives the bar time to appear before anything flies into it.
        co_await WaitFor::Seconds(BarSeconds);
        if (booster.labelJoinsBar && booster.label) booster.label->SetParent(bar.Get());
        if (booster.icon) booster.icon->SetParent(bar.Get());
        co_await CurveMove(booster.icon, slot->Position());
    } else {
        co_await WaitFor::Seconds(HoldSeconds);
    }
    AudioManager::PlaySound(GameAudioNames::ChestGiftUI);
    Show(booster.icon, false);
    // Credited after the flight, so the amount changes when the icon has landed.
    GiftManager::Instance->AddGiftData(booster.type, booster.count);
    // Puts the icon back where it came from, ready for the next chest.
    if (slot && booster.icon) booster.icon->SetParent(home.Get());
}

}  // namespace

// Null if the canvas, the bar or the counter is missing. Callers then skip the flight to it but go
// on with the rest.
SceneObject* InOutManager::CoinCounter() const {
    return canvas && starBar ? canvas->Find("Gems/Image/star") : nullptr;
}

Routine InOutManager::ShowCoinGain(int coins) {
    // Null while the coin shop is closed, and then the effect isn't shown at all. `starBar` stands
    // in only for an open shop without its own counter.
    const SceneObject* place = InCoinShop("Gems/Image/Gems", starBar.Get());
    SceneObject* parent = canvas ? canvas->Find("GemsShop/Gems") : nullptr;
    if (!place || !parent) co_return;

    const Ref<SceneObject> effect = SceneObject::Instantiate(CoinGainTemplate(), place->Position(), parent);
    auto& text = effect->Child(1).Require<TextRenderer>();
    text.SetText(Plus(coins));
    text.color = GainColor;
    // Gives the animator a frame to start. Asked right away, it might not be playing yet, and the
    // effect would be destroyed before it was seen.
    co_await WaitFor::NextFrame();
    // The lambda holds its own `Ref`, and a destroyed effect also ends the wait, which could
    // otherwise never finish.
    co_await WaitFor::Until([effect] { return !effect || !effect->Require<Animator>().IsPlaying(); });
    if (effect) effect->Destroy();
}

void InOutManager::startAnimationReward(int str, int, int, int, int, int, int, bool, int, int) {
    StartRoutine(RewardFlight(str));
    // This timer doesn't depend on the flight: the sound and the credit come after `HoldSeconds`
    // even if there is no `starAnim` to show.
    After(HoldSeconds, [this] { giveRewardedStar(); });
}

void InOutManager::giveRewardedStar() {
    AudioManager::PlaySound(GameAudioNames::CoinInOutSound);
    GiftManager::Instance->AddGiftData(GiftType::Coin, 1);
}

Routine InOutManager::RewardFlight(int coins) {
    const Ref<SceneObject> group = starAnim ? starAnim->Parent() : nullptr;
    Show(maskAnim, true);
    // Without coins or a star only the show is left out. The steps below still run, so the mask is
    // lifted and the next level opens.
    if (coins >= 1 && starAnim) {
        // The canvas is centred on the camera.
        starAnim->SetPosition(Object().Position());
        Show(group, true);
        Show(starAnim, true);
        WriteCount(*starAnim, "Count", Plus(coins));
        co_await WaitFor::Seconds(HoldSeconds);
        if (const SceneObject* counter = CoinCounter()) co_await CurveMove(starAnim, counter->Position());
        co_await ShowCoinGain(coins);
        Show(starAnim, false);
    }
    LeaveRewardMap();
    // In the game scene the bar stays open.
    if (!SceneController::IsCurrentSceneGame()) CloseBar(bottomBoosterBar);
    Show(group, false);
    Show(maskAnim, false);
    co_await WaitFor::Seconds(ShortPause);
    OpenNextLevel();
    // The scene is asked for again here, after all the waiting, because the offer belongs to the
    // maps only.
    if (SceneController::IsCurrentSceneMapAny()) co_await OfferLevel();
}

void InOutManager::startAnimationChest(int str, int lfe, int fball, int cball, int fiveBalls, int aim, int extraSwitch,
                                       bool) {
    StartRoutine(ChestFlight({str, lfe, fball, cball, fiveBalls, aim, extraSwitch}));
}

Routine InOutManager::ChestFlight(ChestCounts counts) {
    using enum GiftType;
    Show(maskAnim, true);
    if (counts.coins >= 1 && starAnim) co_await ChestCoins(counts.coins);
    if (counts.lifeHours >= 1 && lifeAnim) co_await ChestLives(counts.lifeHours);
    // The order here is the order on screen. The last two name no slot, so they are held in view
    // and don't fly. The array lives in the routine's frame and thus survives the waits in the
    // loop.
    const ChestBooster boosters[] = {
        {GamePlayBooster_Fireball, counts.fireballs, fireballAnim, chestFireball, "FireBallBoost"},
        {GamePlayBooster_ColorBall, counts.colorBalls, colorballAnim, chestColorball, "ColorBallBoost", true},
        {GamePlayBooster_ExtraFiveBalls, counts.fiveBalls, fiveMovesAnim, chestFiveMoves, "5BallsBoost", true},
        {MenuPlayBooster_AimBoost, counts.aims, aimAnim, chestAim},
        {MenuPlayBooster_ExtraSwitchBall, counts.extraSwitches, extraSwitchAnim, chestExtraSwitch},
    };
    for (const ChestBooster& booster : boosters) co_await PayBooster(booster, bottomBoosterBar);

    LeaveRewardMap();
    CloseBar(bottomBoosterBar);
    Show(maskAnim, false);
    co_await WaitFor::Seconds(ShortPause);
    OpenNextLevel();
    co_await WaitFor::Seconds(BarSeconds);
    // The bar has had 0.6 s since its closing was triggered, 0.1 and then 0.5, so it isn't cut off
    // in the middle of its animation.
    Show(bottomBoosterBar, false);
}

// The caller must have checked `starAnim`, which carries the count. `chestStar`, which flies, may
// be missing.
Routine InOutManager::ChestCoins(int count) {
    WriteCount(*starAnim, "Count", Plus(count));
    Show(chestStar, true);
    if (const SceneObject* counter = CoinCounter()) co_await CurveMove(chestStar, counter->Position());
    AudioManager::PlaySound(GameAudioNames::ChestGift);
    co_await ShowCoinGain(count);
    Show(chestStar, false);
    GiftManager::Instance->AddGiftData(GiftType::Coin, count);
}

Routine InOutManager::ChestLives(int hours) {
    constexpr Vec2 besideTheHeart{0.3f, 0};
    WriteCount(*lifeAnim, "Count (1)", fmt::format("+{0} {1}", hours, Tr("hrs")));
    const Ref<Animator> animator = chestLife ? chestLife->Get<Animator>() : nullptr;
    // A running animator could overwrite the scale and position that `Shrink` and `CurveMove` set
    // in each frame, so it is off until the heart is hidden again.
    if (animator) animator->SetEnabled(false);
    Show(chestLife, true);
    // Without a life bar the heart doesn't fly, but the hours are still credited below.
    if (lifeBar) co_await CurveMove(chestLife, lifeBar->Position() + besideTheHeart, {.eachFrame = Shrink});
    AudioManager::PlaySound(GameAudioNames::ChestGiftUI);
    Show(chestLife, false);
    if (animator) animator->SetEnabled(true);
    economy::LifeManager::Instance->AddHours(hours);
}

Routine InOutManager::boosterBuy(std::string boostType) {
    if (boostType == "+5") {
        if (shooting::Rooster::Instance) shooting::Rooster::Instance->Idle(true);
        if (shooting::CoHeroAnimation::Instance) shooting::CoHeroAnimation::Instance->Idle(true);
    }
    // Any other type gives null: nothing pops up, and only the short pause remains.
    const Ref<SceneObject> pop = boostType == "+5"          ? plusFive
                                 : boostType == "+3"        ? plusThree
                                 : boostType == "Fireball"  ? fireballGame
                                 : boostType == "Colorball" ? colorballGame
                                                            : nullptr;
    if (pop) {
        pop->SetPosition(Object().Position());
        Show(pop, true);
        co_await WaitFor::Seconds(HoldSeconds);
        Show(pop, false);
    }
    co_await WaitFor::Seconds(ShortPause);
}

void InOutManager::shopshow(int str, int, const std::string&) {
    StartRoutine(Celebrate(str));
}

// Sends five coins towards the bar, shows the gain and closes the shop. With no coins it goes
// straight to the closing.
Routine InOutManager::Celebrate(int coins) {
    if (coins > 0) {
        RoutineHandle summon;
        for (int i = 0; i < SummonCount; ++i) {
            if (i > 0) co_await WaitFor::Seconds(SummonGap);
            summon =
                StartRoutine(Send("inoutstar2", InCoinShop("Image/Shops", &Object()), starBar, {0.7f, 0.71f, Turn}));
        }
        // Waiting for the last coin is enough, since all glide equally long and it set off last.
        // It starts after four gaps, at 0.6 s, and takes 0.71 s, so the row is done after about
        // 1.3 s. If the shop is closed, `Send` has no start and ends at once.
        co_await summon;

        co_await StartRoutine(ShowCoinGain(coins));
    }
    PopupManager::Instance->ClosePopup(PopupReferenceHolderGame::GemsShopOnlyCoinBar());
}

// Plays no animation: the sound and the credit happen within the call.
void InOutManager::startAnimationLife(int count) {
    AudioManager::PlaySound(GameAudioNames::CoinInOutSound);
    economy::LifeManager::AddLife(count);
}

// Only the show for a purchase: no lives are credited here.
Routine InOutManager::LiveShop(int lifeCount) {
    const bool unlimited = lifeCount == UnlimitedHearts;
    // Counts other than 2, 5 and the unlimited one send no heart, so the `fivelife` that they fall
    // through to below is never used as a start.
    const int hearts = unlimited ? 1 : lifeCount == 2 || lifeCount == 5 ? lifeCount : 0;
    const Ref<SceneObject> from = unlimited ? unlimitedlife : lifeCount == 2 ? twolife : fivelife;
    for (int i = 0; i < hearts; ++i) {
        const RoutineHandle heart =
            StartRoutine(Send(unlimited ? "HeartIconUnlimited" : "HeartIcon1", from, lifeBar, {.length = 0.6f}));
        if (i + 1 < hearts) {
            co_await WaitFor::Seconds(HeartGap);
        } else {
            // The last heart is awaited so that the popup stays until it has landed. Five hearts
            // start 0.2 s apart, the last at 0.8 s, and each takes 0.6 s, which makes about 1.4 s.
            co_await heart;
        }
    }
    PopupManager::Instance->ClosePopup(PopupReferenceHolderGame::LiveShop());
    co_await WaitFor::Seconds(ShortPause);
}

Routine InOutManager::gameWin(Ref<SceneObject> star) {
    if (!star || !inLevelStarBar) co_return;
    const ui::Popup* complete = PopupReferenceHolderGame::MenuComplete();
    // With the popup open the icon becomes its child; otherwise it gets no parent.
    SceneObject& icon = SceneObject::Instantiate(FlyingIconTemplate("inoutstar"), star->Position(),
                                                 complete ? complete->ObjectInScene.Get() : nullptr);
    // The outer stars start out tilted by 15 degrees to opposite sides, and the icon takes over
    // that angle so that it doesn't jump as it sets off. They are told apart by object name, so
    // renaming them would lose the tilt.
    const float tilt = star->name == "Star1" ? 15.0f : star->name == "Star3" ? -15.0f : 0.0f;
    // The icon shrinks to half its size over the whole 0.5 s, but has finished turning, at 144
    // degrees, after 0.4 s. The curves are stored in the lambda, so they last as long as the glide
    // that holds it.
    const auto tumble = [scale = Curve{{0, 1}, {0.5f, 0.5f}}, angle = Curve{{0, tilt}, {0.25f, 72}, {0.4f, 144}}](
                            SceneObject& object, float elapsed) {
        object.SetLocalScale(scale.Evaluate(elapsed));
        object.SetLocalRotation(angle.Evaluate(elapsed));
    };
    co_await MoveAndVanish(icon, inLevelStarBar->Position(), {.length = 0.5f, .eachFrame = tumble});
}

Routine InOutManager::FBLife(Ref<SceneObject> recieve) {
    // A missing start or life bar ends `Send` at once, and the caller then waits only for the
    // short pause.
    co_await Send("HeartIcon1", recieve, lifeBar, {.length = 0.6f, .eachFrame = Turn});
    co_await WaitFor::Seconds(ShortPause);
}

}  // namespace glimmer::claim
