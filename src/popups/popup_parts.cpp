/*
 * Builds shared pieces of the level popups: animated figures, a cast above a dialog, an arc of
 * stars and the level header.
 */
#include "popups/popup_parts.h"

#include <fmt/format.h>

#include "platform/animation/figure.h"

namespace glimmer::popups {

Widget Character(std::string figure, std::string clip, float scale) {
    return Box().Named(figure).Scale(scale).Add<Figure>(figure).Set<Figure>(
        [clip](Figure& character) { character.PlayLoop(clip); });
}

Widget WithCast(Widget dialog, Widgets characters) {
    constexpr float castHeight = 220, ribbonTop = -16;
    // The dialog moves by half the cast's height, 110 units, to balance the figures that stand
    // above it.
    return dialog.With({Box(std::move(characters)).Named("Cast").At(Anchor::Top, {0, ribbonTop})})
        .Offset({0, -castHeight / 2});
}

Widget StarArc(float side, const std::function<Widget(int)>& earned) {
    constexpr float outerScale = 0.8f, spread = 0.88f, drop = 0.14f, tilt = 14;
    Widgets stars;
    for (int index = 0; index < StarsPerLevel; ++index) {
        // Runs -1, 0, 1 from left to right. With a side of 100, the first star is 80 wide, sits at
        // (-88, -14) and turns by 14; the last mirrors it at (88, -14) with -14.
        const float way = static_cast<float>(index - 1);
        stars.push_back(Icon("icons/star_empty", way == 0 ? side : side * outerScale)
                            .At(Anchor::Center, Vec2(way * spread, -std::abs(way) * drop) * side)
                            .Rotate(-way * tilt)
                            .With({earned(index).Stretch()}));
    }
    return Box(stars).Named("Stars").FillWidth().Height(side);
}

void SetLevelHeader(Label& header, int level) {
    // The label gets a function instead of finished text, so the translation is looked up when the
    // label asks for it.
    header.SetSource([level] { return fmt::format("{} {}", Tr("LEVEL"), level); });
}

}  // namespace glimmer::popups
