/*
 * Builds one booster's button and keeps its lock, plus, count and free tag in step with the
 * player's level and the wallet. `Layout` binds the parts that the other methods switch on and
 * off, so it has to come first. Enabling and starting settle the lock as well as the count, while
 * a wallet update refreshes the count, plus and tag alone.
 */
#include "shooting/boosters/in_game_boost_icon.h"

#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/widgets/canvas.h"
#include "shooting/boosters/booster_look.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::shooting {

Widget InGameBoostIcon::Layout() {
    constexpr Vec2 Corner{-4, -26};
    Widgets parts{BarButtonPicture(BoosterIcon(boostType)).Bind(&boosterImage),
                  BarButtonPicture("icons/lock").Scale(0.8f).Bind(&lockImage),
                  Icon("kit/plus", 58).At(Anchor::TopRight, Corner).Bind(&plusObject),
                  ui::Badge(&badgeBoostCount).At(Anchor::TopRight, Corner).Scale(0.9f).Bind(&countTextRoot)};
    if (boostType == BoostType::FiveBallsBoost) {
        parts.push_back(ui::Tag(Phrase("FREE")).MaxWidth(260).At(Anchor::Top, {0, 6}).Scale(0.7f).Bind(&ExtraFiveFree));
    }
    return ui::Tappable(Stack({Icon("kit/round_cream", BarButtonSize).With(parts).Opacity(1).Bind(&face)}));
}

void InGameBoostIcon::OnEnable() {
    BoosterLockOrUnlock();
}

void InGameBoostIcon::OnStart() {
    BoosterLockOrUnlock();
    economy::GiftManager::Instance->OnDisplayValuesUpdated.Subscribe(this, [this](const auto&) { UpdateBoostCount(); });
}

bool InGameBoostIcon::IsUnlocked() const {
    const int level = BoosterUnlocks::LevelOf(boostType);
    // Either level is enough. If a booster unlocks at 10, a player whose last opened level is 12
    // keeps it while playing level 4.
    return StaticPlayerPref::OpenLevel() >= level || StaticPlayerPref::LastOpenedLevel() >= level;
}

void InGameBoostIcon::BoosterLockOrUnlock() {
    boosterImage->SetActive(IsUnlocked());
    lockImage->SetActive(!IsUnlocked());
    Object().Require<Button>().SetInteractable(IsUnlocked());
    UpdateBoostCount();
}

void InGameBoostIcon::UpdateBoostCount() {
    const int stock = BoosterManager::GetBoosterAmount(boostType);
    const bool isFree = ExtraFiveFree && BoosterManager::IsFirstFiveBallsUse();
    if (ExtraFiveFree) ExtraFiveFree->SetActive(IsUnlocked() && isFree);
    // At most one of the tag, the plus and the badge shows. An unused free turn wins even with 3
    // in stock; after it, 0 gives the plus and 3 gives the badge. A locked button shows none of
    // them.
    plusObject->SetActive(IsUnlocked() && !isFree && stock <= 0);
    countTextRoot->SetActive(IsUnlocked() && !isFree && stock > 0);
    badgeBoostCount->SetNumber(stock);
}

void InGameBoostIcon::SetDimmed(bool dimmed) {
    face->Require<WidgetGroup>().alpha = dimmed ? DimmedOpacity : 1;
}

}  // namespace glimmer::shooting
