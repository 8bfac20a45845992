/*
 * Builds a wide bank of cloud and moves it between two parents: a map cell while the last pattern
 * is loaded, and the canvas when it isn't. The manager's two events call Show and Hide. The
 * component sits on an object of its own, so moving the cloud doesn't move the component.
 */
#include "screens/map/unlock/level_unlock_cloud.h"

#include "content/unlock/level_unlock_manager2.h"
#include "platform/runtime/log.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::ui {
namespace {

/// The bank is tiled to either side for wide windows, and plain sky goes on above it for tall ones.
constexpr Vec2 BankSize{1440, 1200}, SkySize{BankSize.x * 5, 3000};
constexpr Color Sky = Color::Hex(0x8f7be8);

Widget CloudBank() {
    // The centre is at (1200 + 3000) / 2 - 8 = 2092, so the sky's lower edge lies at 592, 8 units
    // below the bank's top at 600, and no gap shows between them.
    Widgets parts{Solid(Sky).Size(SkySize.x, SkySize.y).At(Anchor::Center, {0, (BankSize.y + SkySize.y) / 2 - 8})};
    for (int tile = -2; tile <= 2; ++tile) {
        // Tiles stand 1438 apart, 2 less than their width, so neighbours overlap at the seams.
        parts.push_back(Icon("map/cloud_bank").At(Anchor::Center, {tile * (BankSize.x - 2), 0}));
    }
    parts.push_back(Icon("kit/cloud", 420).At(Anchor::Center, {-400, -420}).Add<Bob>(Vec2(34, 0), 7.0f));
    parts.push_back(Icon("kit/cloud", 340).At(Anchor::Center, {430, -380}).Add<Bob>(Vec2(-28, 0), 5.0f));
    parts.push_back(Column({Icon("icons/calendar", 190).Add<Bob>(),
                            Text(Phrase("New levels are on their way!"), Theme::Title).Width(640)})
                        .At(Anchor::Center, {0, 40}));
    return Box(parts).SortAt(SortingLayer::Foreground, 1);
}

}  // namespace

LevelUnlockCloud& LevelUnlockCloud::AddTo(SceneObject& canvas) {
    auto& cloud = canvas.AddChild("LevelUnlockCloud").Add<LevelUnlockCloud>();
    cloud.canvas = canvas;
    cloud.rect = canvas.AddChild("Cloud", OffScreen);
    CloudBank().AddTo(*cloud.rect);
    return cloud;
}

void LevelUnlockCloud::Show() {
    const int firstLocked = content::LevelUnlockManager2::Instance->UnlockedLevel() + 1;
    const Ref<MapLevel> button = MapRecyclingManager::Instance->GetLevelButton(firstLocked).Data();
    if (!button) return;
    // Under the button's parent the cloud scrolls along with the map. The position is relative to
    // that parent, so it is set after the move.
    rect->SetParent(button->Object().Parent(), false);
    rect->SetLocalPosition({0, button->Object().LocalPosition().y + cloudOffsetY});
}

void LevelUnlockCloud::Hide() {
    Log::Info("Hide the Cloud");
    // The cell it hung on may be reused for another pattern, so the cloud has to leave it.
    rect->SetParent(canvas.Get(), false);
    rect->SetLocalPosition(OffScreen);
}

void LevelUnlockCloud::ToggleMapSlideUp(bool canSlideUp) {
    MapRecyclingManager::Instance->ToggleSlidingUp(canSlideUp);
}

void LevelUnlockCloud::OnEnable() {
    // A newer cloud replaces the one that holds the slot.
    ClaimSlot(Instance, Duplicate::TakesOver);
    MapRecyclingManager::OnLastPatternIsLoaded.Subscribe(this, &LevelUnlockCloud::Show);
    MapRecyclingManager::OnLastPatternIsUnLoaded.Subscribe(this, &LevelUnlockCloud::Hide);
}

void LevelUnlockCloud::OnDisable() {
    ReleaseSlot(Instance);
    MapRecyclingManager::OnLastPatternIsLoaded.Unsubscribe(this);
    MapRecyclingManager::OnLastPatternIsUnLoaded.Unsubscribe(this);
}

}  // namespace glimmer::ui
