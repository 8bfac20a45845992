/*
 * Polls the remaining moves after the frame's updates, rewrites the text only when the number
 * differs from the one shown, and eases the scale back to normal. The starting value of -1 makes
 * the first real count register as a change.
 */
#include "shooting/launcher/moves_counter.h"

#include "gameplay/level/gameplay_data_manager.h"
#include "platform/graphics/text_renderer.h"
#include "platform/runtime/time.h"

namespace glimmer::shooting {
namespace {

constexpr TextStyle Style{.size = 66, .outline = 7, .shadowOffset = {0, -4}, .wrap = false};
constexpr Vec2 Box{120, 90};
constexpr int FewMoves = 5;
constexpr Color Warning = Color::Hex(0xff7a8a);
constexpr float LossSwell = 0.18f, GainSwell = 0.6f, ShrinkPerSecond = 1.5f;

}  // namespace

void MovesCounter::OnCreate() {
    Object().Add<TextRenderer>("", Style, Box);
}

void MovesCounter::LateUpdate() {
    const int moves = gameplay::GameplayDataManager::Instance->RemainingMoves();
    if (moves != shown) {
        swell = moves > shown ? GainSwell : LossSwell;
        shown = moves;
        TextRenderer& text = Object().Require<TextRenderer>();
        text.SetText(std::to_string(moves));
        text.color = moves <= FewMoves ? Warning : Color::White();
    }
    // A loss swells to 1.18 and is gone after 0.12 seconds, a gain to 1.6 and takes 0.4.
    swell = std::max(swell - ShrinkPerSecond * Time::Delta(), 0.0f);
    Object().SetLocalScale(1 + swell);
}

}  // namespace glimmer::shooting
