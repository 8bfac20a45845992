/*
 * Draws the lives counter in one of three states: unlimited time, full, or counting down to the
 * next life. A bar picks its own state when enabled and then registers with LifeBarController,
 * which passes LifeManager's events on to the registered bars. Both singletons must therefore
 * exist before a bar is enabled, while disabling copes with a controller that is already gone.
 */
#include "economy/bars/bar_heart.h"

#include <algorithm>

#include "economy/lives/life_manager.h"
#include "economy/lives/life_texts.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

namespace glimmer::economy {

void BarHeart::OnEnable() {
    if (LifeManager::Instance->RemainingUnlimitedTime() > TimeSpan::Zero()) {
        ShowUnlimitedTime();
    } else {
        // Needed ahead of ShowNormalLife, which leaves unlimitedObject as it is.
        CloseUnlimitedLife();
        LivesLookFull() ? ShowSingleLifeFull() : ShowNormalLife();
    }
    LifeBarController::Instance->AddHeartBar(*this);
}

void BarHeart::OnDisable() {
    if (LifeBarController::Instance) LifeBarController::Instance->RemoveHeartBar(*this);
}

void BarHeart::ShowUnlimitedTime() {
    unlimitedObject->SetActive(true);
    ShowPlus(false);
    lifeCountText->SetText({});
    counterText->SetText(UnlimitedTimeText());
}

void BarHeart::ShowSingleLifeFull() {
    counterText->SetPhrase(Phrase("FULL"));
    lifeCountText->SetNumber(LifeManager::SingleLifeCount());
    CloseUnlimitedLife();
    ShowPlus(false);
}

void BarHeart::ShowNormalLife() {
    counterText->SetText(NextLifeText());
    lifeCountText->SetNumber(LifeManager::SingleLifeCount());
    ShowPlus(true);
}

void BarHeart::CloseUnlimitedLife() {
    unlimitedObject->SetActive(false);
}

void BarHeart::ShowPlus(bool shown) {
    if (plusButton) plusButton->SetActive(shown);
}

void LifeBarController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void LifeBarController::OnEnable() {
    LifeManager& lives = *LifeManager::Instance;
    lives.lifeUnlimitedActive.Subscribe(this, [this] { ShowAll(&BarHeart::ShowUnlimitedTime); });
    lives.lifeUnlimitedDeactive.Subscribe(this, [this] {
        ShowAll(&BarHeart::CloseUnlimitedLife);
        ShowCount();
    });
    lives.singleLifeCountOnCountdown.Subscribe(this, [this] { ShowAll(&BarHeart::ShowNormalLife); });
    // A life count that finishes during unlimited time must not overwrite the remaining time on
    // the bars.
    lives.singleLifeCountOnFinished.Subscribe(this, [this] {
        if (!LifeManager::UnlimitedLifeActive()) ShowCount();
    });
}

void LifeBarController::OnDisable() {
    const Ref<LifeManager> lives = LifeManager::Instance;
    if (!lives) return;
    lives->lifeUnlimitedActive.Unsubscribe(this);
    lives->lifeUnlimitedDeactive.Unsubscribe(this);
    lives->singleLifeCountOnCountdown.Unsubscribe(this);
    lives->singleLifeCountOnFinished.Unsubscribe(this);
}

void LifeBarController::AddHeartBar(BarHeart& heart) {
    // Compares by object identity, so a bar that is added twice is still drawn once per event.
    if (std::ranges::count(heartBars, &heart, &Ref<BarHeart>::Get) == 0) heartBars.emplace_back(heart);
}

void LifeBarController::RemoveHeartBar(BarHeart& heart) {
    std::erase(heartBars, &heart);
}

// Walks the list in place, so a show method must not add or remove bars: that would invalidate the
// loop.
void LifeBarController::ShowAll(void (BarHeart::*show)()) {
    for (const Ref<BarHeart>& heart : heartBars) (*heart.*show)();
}

void LifeBarController::ShowCount() {
    ShowAll(LivesLookFull() ? &BarHeart::ShowSingleLifeFull : &BarHeart::ShowNormalLife);
}

void LifeButtonSystem::Update() {
    // Checked on each update instead of through events, so the button needs no subscription to
    // follow the lives.
    PlusButton->Require<Button>().SetInteractable(!LivesLookFull());
}

}  // namespace glimmer::economy
