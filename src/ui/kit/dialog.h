#pragma once

#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

namespace glimmer::ui {

struct DialogOptions {
    Theme theme = Theme::Normal;
    bool closable = true;
    /// For a popup that hides, disables or listens to its close button.
    Ref<Button>* close = nullptr;
    /// The body gets 140 less.
    float width = Theme::DialogWidth;
};

/// A panel under a ribbon, as tall as the column of its `body`. It shrinks as a whole if the screen is too small.
Widget Dialog(Caption title, Widgets body, const DialogOptions& options = {});
/// A page that covers the screen, such as the shop: a bar with the title and the close button, and `body` under it.
Widget Page(Caption title, Widgets body, const DialogOptions& options = {});
/// The title band alone, for celebrations with no panel.
Widget Ribbon(Caption title, const Theme& theme = Theme::Normal);

/// A sunken row across a dialog.
Widget Well(Widgets row, const Theme& theme = Theme::Normal);
/// A raised column: "kit/card", "kit/card_blue", "kit/card_gold" or "kit/card_violet".
Widget Card(Widgets column, Art art = "kit/card");
Widget Divider();
/// A scrolling column, as tall as its rows up to `maxHeight`; without that, up to half a screen in a dialog and all
/// that is left of a page. `content` is where to add rows later.
Widget List(Widgets rows, float maxHeight = Unlimited, Ref<SceneObject>* content = nullptr);

/// Text on cream.
Widget Heading(Caption caption);
Widget Paragraph(Caption caption);
Widget Note(Caption caption);

}  // namespace glimmer::ui
