#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// The bonus pack's card with its countdown. The lottery offer's starts the countdown; the continue popup's
/// (`isPlayOn2`) carries it on.
Widget PlayOnBanner(bool isPlayOn2);

}  // namespace glimmer::popups
