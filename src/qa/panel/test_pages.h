#pragma once

#include "qa/panel/panel_pages.h"

namespace glimmer::qa {

/// A page of the panel: the parts that the testers added with `AddToPage`, then its own controls.
Widget PageBody(PanelPage page);

}  // namespace glimmer::qa
