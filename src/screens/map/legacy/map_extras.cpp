/*
 * Supports the map with atlas pictures fetched in the background, a multiplier label and a strip
 * of level buttons. A picture request becomes a routine that stores the finished handle and then
 * passes it to the receiver. The label listens to claim flights only while it is enabled, and the
 * strip is painted once at start from the reward map's progress.
 */
#include "screens/map/legacy/map_extras.h"

#include "claim/flights/claim_manager.h"
#include "content/levels/level_system_finder.h"
#include "features/reward_map/reward_map_manager.h"
#include "platform/runtime/log.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace glimmer::ui {

using content::LevelSystemFinder;

void MapBundleManager::OnCreate() {
    ClaimSlot(Instance) ? Object().KeepAcrossScenes() : Object().Destroy();
}

void MapBundleManager::RequestAtlas(std::string atlas, std::string picture, Receiver receive) {
    // A request made while this object is inactive is dropped, and its receiver is never called.
    if (IsActive()) StartRoutine(Load(std::move(atlas), std::move(picture), std::move(receive)));
}

// The strings and the receiver are taken by value because the routine outlives the call that
// started it.
Routine MapBundleManager::Load(std::string atlas, std::string picture, Receiver receive) {
    const ContentHandle load = ContentClient::LoadAsync(atlas, picture);
    co_await load;
    if (!load.Succeeded()) co_return Log::Error("Failed to load the atlas {}: {}", atlas, load.Error());
    // Keyed by both names, so two pictures of one atlas don't replace each other.
    loaded[{atlas, picture}] = load;
    receive(load);
}

void StarText::OnEnable() {
    starText->SetText(fmt::format("+{}", LevelSystemFinder::RewardMultiplier));
    claim::ClaimManager::OnInOutInterpolation.Subscribe(this, [this](claim::InOutName kind, float landed) {
        // Flights of other kinds, reports with nothing landed yet, and a multiplier of 1 leave the
        // label alone.
        if (kind != claim::InOutName::StarFly || landed <= 0 || LevelSystemFinder::RewardMultiplier == 1) return;
        // Showing it again restarts its animation.
        starText->Object().SetActive(false);
        starText->Object().SetActive(true);
    });
}

void StarText::OnDisable() {
    starText->Object().SetActive(false);
    claim::ClaimManager::OnInOutInterpolation.Unsubscribe(this);
}

// Completed changes only the icons and keeps the background's colour.
void InfoLevelButton::Show(InfoLevelState state) {
    if (state == InfoLevelState::InProgress) background->color = inProgressColor;
    if (state == InfoLevelState::Failed) background->color = failedColor;
    completedIcon->SetActive(state == InfoLevelState::Completed);
    failedIcon->SetActive(state == InfoLevelState::Failed);
}

void InfoLevel::OnStart() {
    const int progress = features::RewardMapManager::Instance()->RewardMapData().progress;
    for (int index = 0; index < std::ssize(buttons); ++index) {
        if (index < progress) buttons[index]->Show(InfoLevelState::Completed);
        // With progress 3, buttons 0 to 2 show as completed, button 3 takes the popup's state, and
        // later ones stay untouched. If that state is Completed, button 3 stays untouched too.
        if (index == progress && popupType != InfoLevelState::Completed) buttons[index]->Show(popupType);
    }
}

}  // namespace glimmer::ui
