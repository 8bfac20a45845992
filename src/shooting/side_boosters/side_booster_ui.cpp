/*
 * Shows the meter of one colour and handles taps on it: a full meter is spent and its ball sent to
 * the launcher, while one that is not ready opens the shop. `Initialize` needs the level's meters
 * to be set up; after that, `OnProgressChanged` redraws the meter and may bring up the tutorial
 * hand. Using a booster pauses the game until a routine has waited for the character and replaced
 * the main ball. `isUsed` blocks the meter from that tap until the next throw.
 */
#include "shooting/side_boosters/side_booster_ui.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "shooting/boosters/booster_bar.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/side_boosters/side_booster_look.h"
#include "shooting/side_boosters/side_booster_manager.h"
#include "shooting/side_boosters/side_booster_shop_ui.h"
#include "shooting/side_boosters/side_character.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

constexpr float MeterSize = 128;
/// An empty meter still shows its colour.
constexpr float ShadeOpacity = 0.72f;

bool IsState(GameStatus status) {
    return InGameManager::Instance->IsCurrentGameStateThis(status);
}

Widget Sparkle(Color color) {
    const ParticleRecipe sparks{.art = "effects/spark",
                                .rate = 9,
                                .loop = true,
                                .life = {0.5f, 0.9f},
                                .speed = {30, 80},
                                .radius = {55, 70},
                                .size = {26, 50},
                                .colors = {color, Color::White()},
                                .sizeOverLife = {0, 1, 0}};
    return Box({Icon("kit/rays", 300).Tinted(ui::Theme::Gold).Add<ui::Spin>(-50), Box().Add<ParticleSystem>(sparks)});
}

// Takes both colours because they serve different ends: the plain `color` finds the character and
// the look, and `boosterType` is what gets merged into the main ball.
Routine SendBoosterToCatapult(BallColor color, BallColor boosterType) {
    // The pause also makes every meter refuse taps, as `TryUseSideBooster` asks for `Playing`.
    InGameManager::Instance->SetCurrentGameState(GameStatus::Paused);
    Log::Info("SideBooster | {} sending to catapult. Waiting for animation...", boosterType);
    co_await SideCharacterManager::Instance->JumpInSideCharacter(color);

    // A popup that closed meanwhile has resumed play, so a shot may be under way.
    const Ref<CatapultManager> launcher = CatapultManager::Instance;
    while (!launcher->MainCatapultBall()) co_await WaitFor::NextFrame();
    // The main ball's colour is read only now, since the ball may have changed during the
    // animation. If it is a side booster already, the two merge.
    const BallColor kind = SideBoosterManager::GetMergedBoosterType(launcher->MainCatapultBall()->Color, boosterType);
    BallBase& ball = launcher->ReplaceMainBall(kind);
    // A merged ball takes the picture of the booster added last. The lookup has to use `color`,
    // because `SideBoosterLook::Of` throws for a side booster kind.
    ball.BallSR->sprite = SideBoosterLook::Of(color).Ball();
    ShowEffect(Effects::Celebration(SparkColor(color)), ball.Position());
    Log::Info("SideBooster | {} sent to catapult. Animation is over.", kind);

    // Play resumes only if the game is still paused and no popup is open. A state such as `Win`
    // must not be overwritten, and an open popup still needs the pause.
    if (IsState(GameStatus::Paused) && !ui::PopupManager::Instance->ActivePopup()) {
        InGameManager::Instance->SetCurrentGameState(GameStatus::Playing);
    }
    launcher->PopulateCatapultSlots();
    launcher->isBallSwapAllowed = false;
}

}  // namespace

Widget SideBoosterUI::Layout() {
    // The coloured meter lies at the bottom, with a shade over it that is filled from the top.
    // Progress uncovers the colour from below as the shade gets shorter.
    const Widget meter =
        Icon(SideBoosterLook::Of(color).Meter(), MeterSize)
            .With({Icon("field/meter_shade")
                       .Tinted(Color::White().WithAlpha(ShadeOpacity))
                       .Stretch()
                       .Set<Image>([](Image& shade) { shade.fill.method = FillMethod::FromTop; })
                       .Bind(&fillBar),
                   Icon("field/meter_frame").Stretch(),
                   Icon("field/meter_plus").At(Anchor::BottomRight, {-16, 16}).Hidden().Bind(&plusIcon)});
    // The whole stack starts hidden, and `Initialize` shows it only if the level has this booster.
    // The sparkle comes first so that it lies behind the meter.
    return Stack({Sparkle(SparkColor(color)).At(Anchor::Center).Hidden().Bind(&canUsableParticle),
                  ui::Tappable(meter).Named(EnumName(color) + "Meter").OnClick(this, &SideBoosterUI::TryUseSideBooster),
                  ui::TutorialHand().SortAt(SortingLayer::UI, 3).Hidden().Bind(&tutorialObject)})
        .Hidden();
}

SideBooster& SideBoosterUI::Booster() const {
    return SideBoosterManager::Instance->Of(color);
}

void SideBoosterUI::Initialize() {
    Object().SetActive(Booster().IsActive());
    // A meter that the level lacks must stop here: its maximum is 0, and `SetUpVisuals` divides by
    // it.
    if (!Booster().IsActive()) return;
    Booster().OnProgressChanged.Subscribe(this, &SideBoosterUI::SetUpVisuals);
    Booster().OnProgressChanged.Subscribe(this, &SideBoosterUI::OpenSideBoosterTutorial);
    CatapultManager::OnBallThrown.Subscribe(this, &SideBoosterUI::SetIsUsedToFalse);
    // A win takes the hand away and clears the flag, so a spark that lands afterwards cannot bring
    // it back.
    InGameManager::OnCurrentGameStateChange.Subscribe(this, [this](GameStatus status) {
        if (status != GameStatus::Win) return;
        tutorialObject->SetActive(false);
        isTutorialActive = false;
    });
    // `SideBooster::Initialize` raises no event, so the first drawing has to be asked for.
    SetUpVisuals();
}

void SideBoosterUI::SetUpVisuals() {
    const SideBooster& booster = Booster();
    // The shade covers what is still missing: at 3 of 10 its amount is 0.7, which leaves the lower
    // 0.3 of the meter in full colour.
    fillBar->fill.amount =
        1 - static_cast<float>(booster.CurrentProgress()) / static_cast<float>(booster.MaxProgress());
    canUsableParticle->SetActive(booster.IsFull());
    // This only ever hides the plus. After use the meter is empty but its ball still waits in the
    // launcher, so the plus stays away until `SetIsUsedToFalse` sees that ball thrown.
    if (booster.IsFull()) plusIcon->SetActive(false);
}

void SideBoosterUI::TryUseSideBooster() {
    const BallBase* ball = CatapultManager::Instance->MainCatapultBall();
    // With no ball in the launcher even a full meter is not usable. Without this return, such a
    // tap would fall through to the shop.
    if (!ball) return;
    SideBooster& booster = Booster();
    // Only a plain ball or another side booster may be replaced. Any other ball in the main slot
    // keeps its place, and the meter keeps its progress.
    if (!IsState(GameStatus::Playing) ||
        !(PlainBalls.Contains(ball->Color) || SideBoosterBalls.Contains(ball->Color))) {
        Log::Info("SideBooster | GameState is not equal to playing or current ball is not a normal ball!");
    } else if (isUsed) {
        // This case must come before the two below. The meter was emptied by its use, so a second
        // tap would otherwise offer to sell a refill while the ball is still on its way.
        Log::Info("SideBooster | {} is already used right now and you can't buy.", booster.Name());
    } else if (booster.TryUseBooster()) {
        Log::Info("SideBooster | Using {}. Transferring booster to catapult.", booster.Name());
        isUsed = true;
        // The game manager runs the routine, so it is not tied to this meter's own object.
        InGameManager::Instance->StartRoutine(SendBoosterToCatapult(color, booster.BoosterType));
        BoosterBar::DimAllBut(std::nullopt);
        CloseSideBoosterTutorial();
    } else {
        Log::Info("SideBooster | {} is not ready to use. Shop popup will be open.", booster.Name());
        const ui::Popup* shop = ui::PopupReferenceHolderGame::SideBoosterShop();
        // The shop is filled in only if it did open, since `SetVisuals` writes to the widgets of
        // an open popup.
        if (ui::PopupManager::Instance->OpenPopup(shop)) shop->Content<SideBoosterShopUI>()->SetVisuals(color);
    }
}

void SideBoosterUI::SetIsUsedToFalse(BallColor thrown) {
    // Any throw unlocks the meter, whatever the ball was.
    isUsed = false;
    const std::vector<BallColor> parts = SideBoosterManager::SideBoosterContainedBalls(thrown);
    // A merged ball brings the plus back on each meter that had a part in it: a red and blue one
    // does so for red and for blue. A meter that has filled up again meanwhile goes without.
    if (std::ranges::count(parts, Booster().BoosterType) > 0 && !Booster().IsFull()) plusIcon->SetActive(true);
}

void SideBoosterUI::OpenSideBoosterTutorial() {
    const PlayerPrefsEnums shown = Booster().tutorialEnum;
    // The hand appears only at a full meter, while the tutorial is active, and if the stored value
    // is still 0.
    if (!Booster().IsFull() || !isTutorialActive || PlayerPrefsManager::GetPrefValue<int>(shown) != 0) return;
    tutorialObject->SetActive(true);
    // Stored as soon as the hand appears, so it will not come back for this colour even if the
    // player never taps.
    PlayerPrefsManager::SetPrefValue(shown, 1);
}

void SideBoosterUI::CloseSideBoosterTutorial() {
    // If the hand was not showing, the flag stays as it is, so a later fill can still start the
    // tutorial.
    if (!tutorialObject->IsActiveSelf()) return;
    tutorialObject->SetActive(false);
    isTutorialActive = false;
}

}  // namespace glimmer::shooting
