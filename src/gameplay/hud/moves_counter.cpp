/*
 * Compares the moves left with the number last shown in each late update, and touches the label,
 * its colour and its animations only when they differ.
 */
#include "gameplay/hud/moves_counter.h"

#include "gameplay/grid/field_layers.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/tween.h"
#include "platform/widgets/canvas.h"
#include "ui/kit/kit.h"

namespace glimmer::gameplay {
namespace {

constexpr TextStyle Digits{.size = 66, .outline = 7, .shadowOffset = {0, -4}, .wrap = false};
constexpr int FewMoves = 5;
constexpr Color Warning = Color::Hex(0xff6b7d);
constexpr float SpentSwell = 1.3f, GainedSwell = 2, SwellSeconds = 0.3f;

}  // namespace

void MovesCounter::AddTo(SceneObject& parent) {
    SceneObject& canvas = Canvas::CreateInWorld(parent, SortingLayer::Foreground, DrawOrder::PotFront);
    auto& counter = canvas.Add<MovesCounter>();
    // `Text` fills in `counter.number`. The pulse sits on the box and the swell on the label
    // inside it, so the two act on different objects.
    Box({Text(&counter.number, Digits).Named("Moves").Size(120, 96)}).Add<ui::Pulse>(0.1f, 0.8f).AddTo(canvas);
}

void MovesCounter::LateUpdate() {
    const int moves = GameplayDataManager::Instance->RemainingMoves();
    // `shown` is empty at first, which equals no number, so the first count is written even if it
    // is 0.
    const std::optional<int> before = std::exchange(shown, moves);
    if (before == moves) return;

    // A win counts the moves down too, which is nothing to worry about.
    const bool few = moves <= FewMoves && !InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Win);
    number->SetNumber(moves);
    number->color = few ? Warning : Color::White();
    Object().GetInChildren<ui::Pulse>()->SetEnabled(few);
    // The first number appears without a swell, as there is nothing to compare it with.
    if (!before) return;
    // Moves can change again within the 0.3 seconds of a swell, so the old one is stopped before
    // the next starts. Going from 10 to 9 starts at 1.3, and from 9 to 14 at 2.
    Tween::KillAll(number->Object());
    Tween::Scale(number->Object(), 1, SwellSeconds).From(moves > *before ? GainedSwell : SpentSwell).SetEase(Ease::OutBack);
}

}  // namespace glimmer::gameplay
