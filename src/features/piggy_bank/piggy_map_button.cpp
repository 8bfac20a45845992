/*
 * Draws the piggy bank's button on the map, with the current bank's look, its fill and the time
 * left. On enabling, it shows the bar without the stars of the last win, and the manager's
 * UpdateUI refreshes it, for instance after those stars have flown in. The timer under the bar is
 * a component of its own that reads the manager directly.
 */
#include "features/piggy_bank/piggy_map_button.h"

#include "claim/flights/claim_manager.h"
#include "features/piggy_bank/piggy.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "platform/graphics/particle_system.h"
#include "platform/text/localization.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::features {

using namespace ui;

Widget PiggyMapButton::Face() {
    return Stack({}).Named("PiggyBank").Prepare([](SceneObject& object) {
        // The component is added to the very object that then receives its layout, so both live
        // and go together.
        object.Add<PiggyMapButton>().Layout().AddTo(object);
    });
}

Widget PiggyMapButton::Layout() {
    const ParticleRecipe sparkles{.art = "effects/spark",
                                  .rate = 7,
                                  .loop = true,
                                  .life = 0.8f,
                                  .radius = {40, 95},
                                  .size = {36, 64},
                                  .colors = {Theme::Gold},
                                  .sizeOverLife = {0, 1, 0}};
    // The first bank's body is just a starting picture. UpdateProgressBarrWithDowngrade replaces
    // it with the current bank's on enabling.
    return Tappable(Column({Icon(PiggyStage::OfBank(0).body)
                                .Size(170, 140)
                                .Bind(&body)
                                .With({Icon("rewards/piggy_wing_front").Stretch().Hidden().Bind(&wing),
                                       Icon("rewards/piggy_glasses").Stretch().Hidden().Bind(&glasses),
                                       Icon("rewards/piggy_star").Stretch().Hidden().Bind(&badge),
                                       Box().Add<ParticleSystem>(sparkles).Hidden().Bind(&claimReadyParticles)}),
                            ProgressBar({}, BarColor::Gold).Scale(0.8f).Bind(&progressBar),
                            Text("", Theme::LightNote).FontSize(32).OneLine().Add<PiggyTimer>()},
                           -10))
        .Named("OpenPiggyBank")
        .Width(180)
        .Add<ButtonListeners>(Buttons::Button_PiggyBank_OpenPopup);
}

void PiggyMapButton::OnEnable() {
    PiggyBankManager& bank = *PiggyBankManager::Instance;
    // Gives the claim manager the body as this button's object, if that manager exists yet.
    if (claim::ClaimManager::Instance) claim::ClaimManager::Instance->piggyMapButton = body->Object();
    bank.UpdateUI.Subscribe(this, &PiggyMapButton::UpdateProgressBar);
    // With 50 stars held and 20 of them just won, the bar starts at 30, so that the gain does not
    // show before the flight.
    UpdateProgressBarrWithDowngrade(bank.IncreasedProgressAmount);
}

void PiggyMapButton::OnDisable() {
    if (PiggyBankManager::Instance) PiggyBankManager::Instance->UpdateUI.Unsubscribe(this);
}

void PiggyMapButton::UpdateProgressBarrWithDowngrade(int pending) {
    const PiggyBankManager& bank = *PiggyBankManager::Instance;
    // At least 1, so that a bank with no hard reward does not divide by zero.
    const int held = bank.CurrentProgress() - pending, capacity = std::max(bank.currentBank.HardReward(), 1);
    const PiggyStage& stage = PiggyStage::OfBank(bank.CurrentLevel());
    body->SetSprite(stage.body);
    body->color = stage.tint;
    wing->SetActive(stage.Wings);
    glasses->SetActive(stage.Glasses);
    badge->SetActive(stage.Star);
    progressBar->AnimateTo(static_cast<float>(held) / static_cast<float>(capacity));
    // Compares the reduced amount, so with a gain pending the sparkles can wait too: 100 of 100
    // with 20 on their way counts as 80.
    claimReadyParticles->SetActive(held >= capacity);
}

void PiggyTimer::UpdateTimer() {
    Object().GetInChildren<Label>()->SetText(PiggyBankManager::Instance->GetFormattedRemainingTime());
}

Routine PiggyTimer::CountDown() {
    // Ticks once a second from a freshly read remaining time and ends for good when none is left.
    while (PiggyBankManager::Instance->CalculateRemainingTime() > TimeSpan()) {
        UpdateTimer();
        co_await WaitFor::Seconds(1);
    }
    // The last tick falls within the last second, which reads as a clock still running.
    Object().GetInChildren<Label>()->SetPhrase(Phrase("Time is over"));
}

}  // namespace glimmer::features
