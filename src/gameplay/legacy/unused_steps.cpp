/*
 * Holds two turn steps: one logs a finished mission in a single error line, the other shows an
 * effect on the popup canvas and hides it again.
 */
#include "gameplay/legacy/unused_steps.h"

#include "gameplay/missions/mission_manager.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/tweens/tween_sequence.h"

namespace glimmer::gameplay {

void TickCageCLE::Run() {
    constexpr std::size_t Cheers = 13;
    if (MissionManager::Instance->CheckIfMissionIsFinished())
        Log::Error(Join(std::vector<std::string>(Cheers, "WE WON"), " "));
}

Routine TickCelebrationAnimation::Tick() {
    const Ref<SceneObject> effect = ui::PopupManager::Instance->canvas->AddChild(CelebrationTemplate);
    effect->SetActive(true);
    // The wait is read from the effect's own first sequence, so a longer animation needs no change
    // here.
    co_await WaitFor::Seconds(effect->Require<ui::TweenSequence>().GetSequenceDuration(0));
    effect->SetActive(false);
}

}  // namespace glimmer::gameplay
