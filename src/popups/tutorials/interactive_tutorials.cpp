/*
 * Plays the three tutorials that take place inside a level: aiming, changing the ball and bouncing
 * off the wall. Each is a routine that shows words in a shared container, waits for taps, and then
 * hands the level over to the player. Update notices the taps, and WaitForTap opens and closes the
 * period in which they count. The tutorials work with GameTutorial, which owns the opening step,
 * and raise OnTutorialFinished at their end.
 */
#include "popups/tutorials/interactive_tutorials.h"

#include "gameplay/balls/landing.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "popups/tutorials/aim_demonstration.h"
#include "popups/tutorials/game_tutorial.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using gameplay::GameStatus;
using gameplay::InGameManager;
using shooting::CatapultManager;

constexpr double LeadInSeconds = 0.5, ReadingSeconds = 1;
constexpr float PlayDelay = 0.2f;

bool IsOver(GameStatus status) {
    return status == GameStatus::Win || status == GameStatus::Lose;
}

ClipSet BarClips() {
    // The bar grows from nothing when it comes in, but from 0.8 when its words change, so it never
    // vanishes between two texts.
    return {.clips = {Clip("In", 0.4f).Scale("", {{0, 0}, {0.4f, 1, Ease::OutBack}}),
                      Clip("Change", 0.35f).Scale("", {{0, 0.8f}, {0.35f, 1, Ease::OutBack}})},
            .initial = "In"};
}

/// Dots that run into the wall and off it again. `side` is -1 or 1.
Widget BounceHint(float side) {
    constexpr Vec2 Step{44, 44};
    Widgets parts{Icon("effects/ring", 120).Tinted(Theme::Gold).Add<Pulse>(0.2f)};
    // For side 1 the dots stand at (-66, 66), (-110, 110) and (-154, 154) from the ring, a
    // diagonal leading away from the wall. Side -1 mirrors the horizontal part, and the arrow lies
    // on the other diagonal.
    for (const float i : {1.5f, 2.5f, 3.5f}) {
        parts.push_back(Icon("effects/aim_dot", 30).Tinted(Theme::Gold).Offset(Vec2(-side, 1) * Step * i));
    }
    parts.push_back(
        Icon("icons/arrow", 150).Rotate(side * 135).Offset({-side * 125, -125}).Add<Bob>(Vec2(side * 16, 16), 0.9f));
    return Box(parts).At(Anchor::Bottom, {side * 485, 940}).Hidden();
}

}  // namespace

void LetPlayBegin() {
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, PlayDelay);
}

// The parts start hidden, and each tutorial turns on those it needs. The shade blocks the pointer,
// so the level beneath gets no touches while the words are up.
Widget HardTutorialContainer::Layout() {
    const Widget words = Text(&text, Theme::Body).FontSize(56).Width(684);
    return Box({
                   Solid(Theme::Dim.WithAlpha(0.3f)).Stretch().BlocksPointer().Hidden().Bind(&shade),
                   SpeechBubble(words, {0.22f, 0})
                       .Named("Bar")
                       .Dock(Anchor::Bottom, {0, 600})
                       .Add<Animator>(BarClips())
                       .Hidden()
                       .Bind(&Bar),
                   Tappable(Stack({Text(Phrase("Tap to continue"), Theme::Title).MaxWidth(900).Add<Pulse>()}))
                       .Named("Continue")
                       .At(Anchor::Bottom, {0, 1030})
                       .Hidden()
                       .Bind(&TapToContunie),
                   BounceHint(1).Named("ArrowHolderWall").Bind(&ArrowHolderWall),
                   BounceHint(-1).Named("ArrowHolderWallLeft").Bind(&ArrowHolderWallLeft),
                   Box({Icon("icons/arrow", 150).Rotate(-90).Add<Bob>(Vec2(18, 0), 0.9f)})
                       .Named("ArrowHolderBall")
                       .At(Anchor::Bottom, {235, 340})
                       .Hidden()
                       .Bind(&ArrowHolderBall),
               })
        .Stretch();
}

void HardTutorialContainer::ShowBar(Phrase words) {
    // The words go in first, so the bar doesn't appear with the old ones.
    text->SetPhrase(words);
    shade->SetActive(true);
    Bar->SetActive(true);
}

void HardTutorialContainer::ChangeText(Phrase words) {
    text->SetPhrase(words);
    Bar->Require<Animator>().Play("Change");
}

void HardTutorialContainer::HideBar() {
    shade->SetActive(false);
    Bar->SetActive(false);
}

void HardTutorial::OnCreate() {
    TutorialContainer = Object().Add<HardTutorialContainer>();
    TutorialContainer->Layout().AddTo(Object());
}

void HardTutorial::Update() {
    // Counts the release of the pointer, not the press. Releases before checkClick is set are
    // ignored.
    if (!checkClick || !Input::PointerUp()) return;
    isClicked = true;
    OnTapped();
}

Routine HardTutorial::Introduce(Phrase words) {
    co_await WaitFor::Seconds(LeadInSeconds);
    TutorialContainer->ShowBar(words);
    // The launcher is loaded while the shade still covers the level, so the ball is there but
    // can't be thrown yet.
    CatapultManager::Instance->PopulateCatapultSlots();
    co_await StartRoutine(WaitForTap());
}

Routine HardTutorial::WaitForTap() {
    // Taps don't count during this second, so that an impatient one can't skip the words unread.
    co_await WaitFor::Seconds(ReadingSeconds);
    TutorialContainer->TapToContunie->SetActive(true);
    checkClick = true;
    co_await WaitFor::Until([this] { return isClicked; });
    // Both flags are cleared for the next wait. GameTutorialAim waits twice, and a leftover click
    // would end its second wait at once.
    checkClick = isClicked = false;
    TutorialContainer->TapToContunie->SetActive(false);
}

Routine GameTutorialAim::Run() {
    co_await StartRoutine(Introduce(Phrase("Hold down to aim and shoot bubbles")));
    TutorialContainer->ChangeText(Phrase("Pop the bubbles and save the chicks"));
    co_await StartRoutine(WaitForTap());
    TutorialContainer->HideBar();
    // Start also lets play begin, so LetPlayBegin isn't called here. The opening step stays on
    // until the first throw, when GameTutorial hides itself.
    GameTutorial::Instance->aimDemonstration->Start();
    co_await WaitFor::EndOfFrame();
    OnTutorialFinished.Raise();
}

Routine GameTutorialChangeBall::Run() {
    co_await StartRoutine(Introduce(Phrase("You can change the next bubble by tapping the launcher.")));
    TutorialContainer->HideBar();
    TutorialContainer->ArrowHolderBall->SetActive(true);
    // Reported here and not at the end, so that the opening goes on while the arrow stays for the
    // whole level. GameTutorial takes no report after a win or a loss.
    GameTutorial::Instance->OnEventFinished();
    LetPlayBegin();
    co_await WaitFor::Until([] { return IsOver(InGameManager::Instance->GetCurrentGameState()); });
    TutorialContainer->ArrowHolderBall->SetActive(false);
    OnTutorialFinished.Raise();
}

void GameTutorialSideBounce::OnStart() {
    using gameplay::OnCollisionThrownNormalBall;
    using Self = GameTutorialSideBounce;
    OnCollisionThrownNormalBall::OnThrownNormalBallBouncedFromWall.Subscribe(this, &Self::RetireArrows);
    OnCollisionThrownNormalBall::OnThrownNormalBallTouchedToAnotherBall.Subscribe(this, &Self::ShowArrows);
    gameplay::OnCollisionThrownSpecialBallTopBorder::OnThrownNormalBallTouchedToTop.Subscribe(this, &Self::ShowArrows);
    // The end of the level retires the arrows as well, even if no shot has bounced.
    InGameManager::OnCurrentGameStateChange.Subscribe(this, [this](GameStatus status) {
        if (IsOver(status)) RetireArrows();
    });
}

Routine GameTutorialSideBounce::Run() {
    co_await StartRoutine(Introduce(Phrase("You can reach higher bubbles by bouncing off the wall")));
    Log::Info("2IsClicked: True");
    TutorialContainer->HideBar();
    LetPlayBegin();
    // The arrows wait until the ball has settled in the launcher. If they have been retired by
    // then, ShowArrows leaves them hidden.
    co_await WaitFor::Until([] { return CatapultManager::Instance->IsMainBallAtRest(); });
    ShowArrows();
    GameTutorial::Instance->OnEventFinished();
    OnTutorialFinished.Raise();
}

void GameTutorialSideBounce::OnTapped() {
    Log::Info("CheckClick is true");
}

void GameTutorialSideBounce::ShowArrows() {
    TutorialContainer->ArrowHolderWall->SetActive(!isBallTouchedToAnotherBall);
    TutorialContainer->ArrowHolderWallLeft->SetActive(!isBallTouchedToAnotherBall);
}

// The flag is set by a bounce off the wall or the end of the level, whatever its name says;
// touching another ball just calls ShowArrows. It is never cleared, so the arrows don't return in
// this level.
void GameTutorialSideBounce::RetireArrows() {
    isBallTouchedToAnotherBall = true;
    ShowArrows();
}

}  // namespace glimmer::popups
