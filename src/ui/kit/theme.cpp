/*
 * Fills in the looks for the three difficulties: art for panel, ribbon and well, then the title's
 * colour and its outline.
 */
#include "ui/kit/theme.h"

namespace glimmer::ui {

constexpr Theme Theme::Normal{"kit/panel", "kit/ribbon", "kit/well", Color::White(), Color::Hex(0x7d1040)};
constexpr Theme Theme::Hard{"kit/panel_hard", "kit/ribbon_hard", "kit/well_hard", Color::White(), Color::Hex(0x640c1c)};
constexpr Theme Theme::VeryHard{"kit/panel_very_hard", "kit/ribbon_very_hard", "kit/well_very_hard", Gold,
                                Color::Hex(0x140a30)};

}  // namespace glimmer::ui
