#pragma once

#include "qa/panel/panel_pages.h"

namespace glimmer::qa {

/// A page of the panel: its own controls, then the parts that the testers added with `AddToPage`.
Widget PageBody(PanelPage page);

}  // namespace glimmer::qa
