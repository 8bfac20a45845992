/*
 * Keeps an ads holder alive across scenes and pays out the reward named by `currentReward`. Its
 * ids and the gem amount come from the LevelEditorBase object, which is looked up by name at each
 * use. Without that object the ids keep their values and no gems are added.
 */
#include "store/legacy/ads_events.h"

#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "gameplay/legacy/level_editor_base.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/image.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {

namespace {

gameplay::LevelEditorBase* LevelEditor() {
    const SceneObject* base = Scenes::Find("LevelEditorBase");
    return base ? base->Get<gameplay::LevelEditorBase>() : nullptr;
}

/// Shows the icon wearing the given face of the list, when the list has it.
void ShowIcon(SceneObject* icon, const std::vector<Art>& sprites, std::size_t face) {
    if (!icon) return;
    if (Image* image = icon->Get<Image>(); image && face < sprites.size()) image->SetSprite(sprites[face]);
    icon->SetActive(true);
}

}  // namespace

void AdsEvents::OnCreate() {
    Object().KeepAcrossScenes();
    // The newest holder takes the slot from an earlier one.
    ClaimSlot(THIS, Duplicate::TakesOver);
}

void AdsEvents::OnStart() {
    if (const gameplay::LevelEditorBase* editor = LevelEditor()) {
        admobUIDAndroid = editor->admobUIDAndroid;
        admobUIDIOS = editor->admobUIDIOS;
    }
}

void AdsEvents::CheckRewardedAds() {
    // In another scene nothing is shown or paid.
    if (!ui::SceneController::IsSceneActive("map")) return;
    const SceneObject* canvas = Scenes::Find("Canvas");
    SceneObject* icon = canvas ? canvas->Find("Reward") : nullptr;
    switch (currentReward) {
        case RewardedAdsType::GetLifes:
            // The face numbers follow the order of `rewardSprites`: 0 is the coin, 1 the heart.
            // The lives are restored even if there is no icon.
            ShowIcon(icon, rewardSprites, 1);
            economy::LifeManager::RestoreLives();
            break;
        case RewardedAdsType::GetGems:
            ShowIcon(icon, rewardSprites, 0);
            if (const gameplay::LevelEditorBase* editor = LevelEditor()) {
                // Added to the balance: 20 gems and a reward of 5 make 25.
                economy::GemManager::SetGems(economy::GemManager::Gems() + editor->rewardedGems);
            }
            break;
        case RewardedAdsType::GetGoOn: break;
    }
}

}  // namespace glimmer::store
