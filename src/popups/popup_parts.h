#pragma once

#include <functional>
#include <string>

#include "platform/widgets/widget.h"

// Pieces that several of the popups around a level are made of.
namespace glimmer::popups {

inline constexpr int StarsPerLevel = 3;

/// A figure that loops `clip`. It takes no room, and stands on its point.
Widget Character(std::string figure, std::string clip, float scale = 1);
/// `dialog`, with `characters` standing on its ribbon. Their offsets count from the ribbon's middle.
Widget WithCast(Widget dialog, Widgets characters);

/// Three empty stars in an arc, each holding what `earned` gives for its index. `side` is that of the middle one.
Widget StarArc(float side, const std::function<Widget(int index)>& earned);

/// "LEVEL 14".
void SetLevelHeader(Label& header, int level);

}  // namespace glimmer::popups
