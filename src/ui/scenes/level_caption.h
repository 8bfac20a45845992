#pragma once

#include <string_view>

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::ui {

/// Names `level` while a new player goes from level to level; hides the label otherwise, and on the way to a map whose
/// name contains `mapWord`.
void UpdateLevelCaption(Label& label, std::string_view mapWord, int level);

}  // namespace glimmer::ui
