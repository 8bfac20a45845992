/*
 * Builds the tile that toggles a pre-level booster and keeps its badge, plus sign, tick and timer
 * in step with the stock and the selection. The component caches neither of these: a refresh asks
 * BoosterManager and BoostVariables again. Enabling, starting, the end of the countdown and a
 * click that does not open the shop all lead to SetMenuPlayBoosterState, which redraws the counter
 * and then the tick. A running unlimited period takes precedence over both the stock and the
 * player's choice.
 */
#include "shooting/boosters/menu_play_boost_icon.h"

#include "foundation/time/network_time_manager.h"
#include "shooting/boosters/boost_shop_map.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::shooting {
namespace {

using namespace ui;

constexpr float TileSize = 200, PictureSize = 150;

Widget Tile() {
    return Box().Background("kit/cell").Size(TileSize, TileSize);
}

/// A dark strip across the tile's lower edge.
Widget Footer(Caption caption) {
    return Stack({Text(std::move(caption), Theme::LightNote).FontSize(34).OneLine()})
        .Background("kit/pill")
        .Size(TileSize, 56)
        .Padding({16, 0})
        .At(Anchor::Bottom, {0, 6});
}

DateTime NetworkNow() {
    return NetworkTimeManager::Instance()->UtcNow();
}

}  // namespace

Widget BoosterToggle(BoostType type) {
    // The component is added first and then lays itself out on the same object, so the references
    // that Layout binds belong to the component that was just added.
    return Box().Named(EnumName(type)).Prepare([type](SceneObject& object) {
        object.Add<MenuPlayBoostIcon>(type).Layout().BuildOn(object);
    });
}

Widget LockedBoosterToggle(int level) {
    return Tile().Named("Locked").With(
        {Icon("icons/lock", 120).At(Anchor::Center, {0, 12}), Footer({Phrase("Level {0}"), level})});
}

Widget MenuPlayBoostIcon::Layout() {
    constexpr Vec2 Corner{-18, -18};
    return Tappable(Tile().With({
                        Icon("kit/cell_selected").Stretch().Bind(&selectedBox),
                        Icon(BoosterIcon(boostType), PictureSize).At(Anchor::Center, {0, 4}),
                        Badge(&boostCount).Bind(&countBadge),
                        Icon("kit/plus", 72).At(Anchor::TopRight, Corner).Bind(&plusObject),
                        Box({Icon("icons/infinity", 84).At(Anchor::TopRight, Corner), Footer(&timerTxt)})
                            .Stretch()
                            .Bind(&timeLimitedObject),
                        Icon("icons/tick", 84).At(Anchor::TopLeft, {18, -18}).Bind(&tickObject),
                    }))
        .OnClick(this, &MenuPlayBoostIcon::BuyBoost)
        .Bind(&useBooster);
}

void MenuPlayBoostIcon::OnStart() {
    // The reset comes before the drawing, so that the tick shows the selection as the reset leaves
    // it.
    BoostVariables::ResetMenuPlayBoosters();
    SetVisuals();
}

void MenuPlayBoostIcon::SetVisuals() {
    SetMenuPlayBoosterState(BoosterManager::IsUnlimetedBoosterExisted(boostType).Existed);
    TryShowTimerWithInfiniteSign();
}

// `isUnlimited` decides only the tick and the selected frame. The counter asks the manager for
// itself.
void MenuPlayBoostIcon::SetMenuPlayBoosterState(bool isUnlimited) {
    BoostCounterController();
    const bool isSelected = isUnlimited || BoostVariables::IsSelected(boostType);
    tickObject->SetActive(isSelected);
    selectedBox->SetActive(isSelected);
}

void MenuPlayBoostIcon::BoostCounterController() {
    const bool isUnlimited = BoosterManager::IsUnlimetedBoosterExisted(boostType).Existed;
    const int stock = BoosterManager::GetBoosterAmount(boostType);
    boostCount->SetNumber(stock);
    // Exactly one of the three objects is active: the timer while unlimited, otherwise the badge
    // for a stock of 3, say, or the plus for a stock of 0.
    countBadge->SetActive(!isUnlimited && stock > 0);
    plusObject->SetActive(!isUnlimited && stock <= 0);
    timeLimitedObject->SetActive(isUnlimited);
}

void MenuPlayBoostIcon::TryShowTimerWithInfiniteSign() {
    // SetVisuals can run again while a countdown is going, and without the stop two routines would
    // write to the same label.
    countdown.Stop();
    const UnlimitedBooster unlimited = BoosterManager::IsUnlimetedBoosterExisted(boostType);
    if (unlimited.Existed) countdown = StartRoutine(BoostUnlimitedTextUpdate(unlimited.Date));
}

Routine MenuPlayBoostIcon::BoostUnlimitedTextUpdate(DateTime end) {
    while (NetworkNow() < end) {
        // The remaining time is worked out from the network clock on every pass, so late wake-ups
        // do not add up to a drift.
        UpdateUnlimitedCount(end - NetworkNow());
        co_await WaitFor::Seconds(1);
    }
    SetMenuPlayBoosterState(false);
}

void MenuPlayBoostIcon::UpdateUnlimitedCount(TimeSpan span) {
    // The hours appear only from one hour up: 59 minutes and 5 seconds give "59:05", while 1 hour,
    // 2 minutes and 3 seconds give "01:02:03".
    const std::string hours = span.TotalHours() >= 1 ? fmt::format("{:02}:", span.Hours()) : "";
    timerTxt->SetText(fmt::format("{}{:02}:{:02}", hours, span.Minutes(), span.Seconds()));
}

void MenuPlayBoostIcon::BuyBoost() {
    // An unlimited booster cannot be switched off by a click, which merely redraws it as selected.
    // With a stock the click flips the selection and leaves the amount as it is.
    if (BoosterManager::IsUnlimetedBoosterExisted(boostType).Existed) return SetMenuPlayBoosterState(true);
    if (BoosterManager::GetBoosterAmount(boostType) <= 0) return OpenBoostShop();
    BoostVariables::Select(boostType, !BoostVariables::IsSelected(boostType));
    SetMenuPlayBoosterState(false);
}

void MenuPlayBoostIcon::OpenBoostShop() const {
    const Popup* shop = SceneController::IsCurrentSceneGame()        ? PopupReferenceHolderGame::BoostShopSingle()
                        : SceneController::IsCurrentSceneMapReward() ? PopupReferenceHolderRewardMap::BoostShopSingle()
                                                                     : PopupReferenceHolderMap::BoostShopSingle();
    // The shop's content learns the booster only if the popup did open.
    if (PopupManager::Instance->OpenPopup(shop)) shop->Content<BoostShopMap>()->SetBoost(boostType);
}

}  // namespace glimmer::shooting
