#pragma once

// All that a screen's layout needs; see docs/screens.md. For .cpp files: a header can get by with declarations.
#include "platform/widgets/canvas.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget.h"
#include "ui/kit/buttons.h"
#include "ui/kit/dialog.h"
#include "ui/kit/fields.h"
#include "ui/kit/indicators.h"
#include "ui/kit/motion.h"
#include "ui/kit/theme.h"
#include "ui/kit/tutorial.h"
